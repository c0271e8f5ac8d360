// astro-png-sheet: lays PNG pictures of one size side by side in rows, e.g. the screenshot sheet of the
// languages.   astro-png-sheet OUT.png COLUMNS IN.png...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "visuals/art/png.hpp"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: astro-png-sheet OUT.png COLUMNS IN.png...\n");
        return 2;
    }
    const int columns = std::atoi(argv[2]);
    if (columns < 1) {
        std::fprintf(stderr, "astro-png-sheet: COLUMNS must be 1 or more, not \"%s\"\n", argv[2]);
        return 2;
    }
    std::vector<art::Image> pictures;
    for (int i = 3; i < argc; ++i) {
        art::Image image;
        std::string error;
        if (!art::ReadPng(argv[i], image, error)) {
            std::fprintf(stderr, "astro-png-sheet: %s: %s\n", argv[i], error.c_str());
            return 1;
        }
        if (!pictures.empty() && (image.width != pictures[0].width || image.height != pictures[0].height)) {
            std::fprintf(stderr,
                         "astro-png-sheet: %s is %d x %d, the first is %d x %d; give pictures of one size\n",
                         argv[i], image.width, image.height, pictures[0].width, pictures[0].height);
            return 1;
        }
        pictures.push_back(std::move(image));
    }
    const int w = pictures[0].width, h = pictures[0].height;
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    art::Image sheet(w * columns, h * rows);
    for (size_t k = 0; k < pictures.size(); ++k) {
        const int x0 = static_cast<int>(k) % columns * w, y0 = static_cast<int>(k) / columns * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                sheet.rgba[static_cast<size_t>(y0 + y) * static_cast<size_t>(sheet.width) +
                           static_cast<size_t>(x0 + x)] =
                    pictures[k]
                        .rgba[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    }
    if (!art::WritePng(sheet, argv[1])) {
        std::fprintf(stderr, "astro-png-sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
