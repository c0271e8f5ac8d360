// astro-make-icons: writes the application icon in every hicolor size, run by the build.
//   astro-make-icons NAME OUTDIR            writes OUTDIR/SIZExSIZE/apps/NAME.png in every hicolor size
//   astro-make-icons NAME OUTDIR SIZE...    in those sizes instead (the browser build's 192 and 512)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/icon/app_icon.hpp"
#include "visuals/art/png.hpp"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: astro-make-icons NAME OUTDIR [SIZE...]\n");
        return 2;
    }
    const std::string name = argv[1];
    const std::filesystem::path root = argv[2];
    std::vector<int> sizes(std::begin(icon::kIconSizes), std::end(icon::kIconSizes));
    if (argc > 3) sizes.clear();
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || size < 16 || size > 1024) {
            std::fprintf(stderr, "astro-make-icons: \"%s\" is not a size; give pixels from 16 to 1024\n",
                         argv[i]);
            return 2;
        }
        sizes.push_back(static_cast<int>(size));
    }
    for (int size : sizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = root / folder / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::filesystem::path file = dir / (name + ".png");
        if (!art::WritePng(icon::PaintAppIcon(size), file.string())) {
            std::fprintf(stderr, "astro-make-icons: cannot write %s; check the folder can be written\n",
                         file.c_str());
            return 1;
        }
    }
    return 0;
}
