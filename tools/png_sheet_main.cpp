// astro-png-sheet: lays PNG pictures of one size side by side in rows, e.g. the screenshot sheet of the
// languages, each shrunk to a given width where a sheet of full-size shots would be too heavy to read.
//   astro-png-sheet OUT.png COLUMNS [--tile-width W] IN.png...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "visuals/art/png.hpp"
#include "visuals/art/resample.hpp"

// Reads all the pictures into memory, then draws them one after another into a single sheet, left
// to right and top to bottom. The first picture sets the size the others must have, and the cell
// size follows from it. Nothing is written until every input has been read and checked, so a bad
// one leaves no sheet.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: astro-png-sheet OUT.png COLUMNS [--tile-width W] IN.png...\n");
        return 2;
    }
    const int columns = std::atoi(argv[2]);
    // atoi gives 0 for text that is no number, so this catches that too.
    if (columns < 1) {
        std::fprintf(stderr, "astro-png-sheet: COLUMNS must be 1 or more, not \"%s\"\n", argv[2]);
        return 2;
    }
    int first = 3, tileWidth = 0;
    if (std::string(argv[3]) == "--tile-width") {
        tileWidth = argc > 4 ? std::atoi(argv[4]) : 0;
        if (tileWidth < 1) {
            std::fprintf(stderr, "astro-png-sheet: --tile-width needs a width of 1 or more pixels\n");
            return 2;
        }
        first = 5;
    }
    // Also keeps `pictures[0]` below valid.
    if (first >= argc) {
        std::fprintf(stderr, "astro-png-sheet: no pictures given\n");
        return 2;
    }
    std::vector<art::Image> pictures;
    for (int i = first; i < argc; ++i) {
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
    const int sw = pictures[0].width, sh = pictures[0].height;
    // A tile is never enlarged; a greater width keeps the full size.
    const int w = tileWidth > 0 && tileWidth < sw ? tileWidth : sw;
    // Adding half the divisor rounds to nearest: 1280 x 720 at width 300 gives 169.
    const int h = w == sw ? sh : (sh * w + sw / 2) / sw;
    // Rounds up: 7 pictures in 3 columns need 3 rows.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    art::Image sheet(w * columns, h * rows);
    for (size_t k = 0; k < pictures.size(); ++k) {
        const int x0 = static_cast<int>(k) % columns * w, y0 = static_cast<int>(k) / columns * h;
        art::Downsample(pictures[k], 0, 0, sw, sh, sheet, x0, y0, w, h);
    }
    if (!art::WritePng(sheet, argv[1])) {
        std::fprintf(stderr, "astro-png-sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
