// astro-make-icons: writes the application icon in every hicolor size, run by the build.
//   astro-make-icons NAME OUTDIR   writes OUTDIR/SIZExSIZE/apps/NAME.png
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/icon/app_icon.hpp"
#include "visuals/art/png.hpp"

// Paints the icon once per listed size and writes each as a PNG into its own folder under the
// given root, returning 2 for a wrong argument count and 1 at the first size that cannot be
// written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: astro-make-icons NAME OUTDIR\n");
        return 2;
    }
    const std::string name = argv[1];
    const std::filesystem::path root = argv[2];
    for (int size : icon::kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = root / folder / "apps";
        std::error_code ec;
        // The error code form does not throw on a filesystem error; a folder that could not be
        // made shows up as a failed write below.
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
