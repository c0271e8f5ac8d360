// astro-recompress-png: rewrites PNG files through the game's own writer, e.g. the committed screenshots.
//   astro-recompress-png FILE...   each file is replaced only by a fully written, smaller version
#include <cstdio>
#include <filesystem>
#include <string>

#include "visuals/art/png.hpp"

// Reads each named PNG, writes it to a temporary file beside it and renames that over the original
// if it came out smaller, so the original stays in place until the last step. A file that fails is
// counted and the loop goes on to the next. The exit status is 2 without arguments, 1 if a file
// failed and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: astro-recompress-png FILE...\n");
        return 2;
    }
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        art::Image image;
        std::string error;
        if (!art::ReadPng(path, image, error)) {
            std::fprintf(stderr, "astro-recompress-png: %s: %s; left as it was\n", path.c_str(),
                         error.c_str());
            ++failed;
            continue;
        }
        // Kept in the same directory so that the final rename does not have to cross file systems.
        const std::string temporary = path + ".tmp";
        std::error_code ec;
        const auto before = std::filesystem::file_size(path, ec);
        if (!art::WritePng(image, temporary)) {
            // Clears away whatever part of the file was written.
            std::filesystem::remove(temporary, ec);
            std::fprintf(stderr, "astro-recompress-png: cannot write %s; left as it was\n",
                         temporary.c_str());
            ++failed;
            continue;
        }
        const auto after = std::filesystem::file_size(temporary, ec);
        // An equal size also keeps the original, and this does not count as a failure.
        if (ec || after >= before) {
            std::filesystem::remove(temporary, ec);
            std::printf("%s: %ju bytes, kept (rewritten it would not be smaller)\n", path.c_str(),
                        static_cast<uintmax_t>(before));
            continue;
        }
        std::filesystem::rename(temporary, path, ec);
        if (ec) {
            std::fprintf(stderr, "astro-recompress-png: cannot replace %s: %s\n", path.c_str(),
                         ec.message().c_str());
            ++failed;
            continue;
        }
        std::printf("%s: %ju -> %ju bytes\n", path.c_str(), static_cast<uintmax_t>(before),
                    static_cast<uintmax_t>(after));
    }
    return failed == 0 ? 0 : 1;
}
