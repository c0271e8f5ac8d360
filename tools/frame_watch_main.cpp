// astro-frame-watch: every picture a window shows, read from the X server from the moment it appears.
//
//   astro-frame-watch OUT_DIR SECONDS [-t TITLE]
//
// Waits up to 20 seconds for the window named TITLE ("Astrobrick") on $DISPLAY, then until the window is gone
// (or SECONDS have passed) reads its pixels back from the server (XGetImage) as fast as the server answers,
// and writes each picture that
// differs from the one read before it as OUT_DIR/frame-NNNN.ppm (binary PPM: quick to write, so a frame
// shown for a few milliseconds is not missed while the last one is saved). Prints "frames: READS reads,
// DISTINCT pictures". Exits 1 when the window never appears or no picture could be read, 2 on a bad command
// line.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tools/x11_find_window.hpp"

namespace {

int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One channel of the visual scaled to 8 bits.
struct Channel {
    unsigned long mask;
    int shift;
    int bits;
    explicit Channel(unsigned long m) : mask(m), shift(m ? std::countr_zero(m) : 0), bits(std::popcount(m)) {}
    [[nodiscard]] unsigned char of(unsigned long pixel) const {
        const unsigned long value = (pixel & mask) >> shift;
        const unsigned long top = bits > 0 ? (1ul << bits) - 1 : 1;
        return static_cast<unsigned char>((value * 255 + top / 2) / top);
    }
};

bool writePpm(const std::string& path, XImage& image, const XWindowAttributes& attributes) {
    const Channel red(attributes.visual->red_mask), green(attributes.visual->green_mask),
        blue(attributes.visual->blue_mask);
    std::vector<unsigned char> rgb(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
    size_t i = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned long p = XGetPixel(&image, x, y);
            rgb[i++] = red.of(p);
            rgb[i++] = green.of(p);
            rgb[i++] = blue.of(p);
        }
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", image.width, image.height);
    const bool written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    std::string title = "Astrobrick";
    if (argc == 5 && std::string(argv[3]) == "-t") title = argv[4];
    const double seconds = argc >= 3 ? std::atof(argv[2]) : 0.0;
    if ((argc != 3 && argc != 5) || seconds <= 0.0) {
        std::fputs("usage: astro-frame-watch OUT_DIR SECONDS [-t TITLE]\n", stderr);
        return 2;
    }
    const std::string out = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("astro-frame-watch: no X display (is DISPLAY set?)\n", stderr);
        return 1;
    }
    // An unmapped window cannot be read; Xlib's own handler would end the watch.
    XSetErrorHandler(ignoreXError);
    ::Window window = 0;
    for (int tries = 0; tries < 4000 && window == 0; ++tries) {
        window = astro_tools::FindWindow(display, DefaultRootWindow(display), title);
        if (window == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (window == 0) {
        std::fprintf(stderr, "astro-frame-watch: no window named \"%s\" appeared within 20 seconds\n",
                     title.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<char> last;
    int reads = 0, distinct = 0;
    while (secondsSince(start) < seconds) {
        XWindowAttributes attributes{};
        // The program closed its window: the last picture read is the last it showed.
        if (XGetWindowAttributes(display, window, &attributes) == 0) break;
        if (attributes.visual == nullptr || attributes.map_state != IsViewable || attributes.width <= 0 ||
            attributes.height <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image == nullptr) continue;
        ++reads;
        const size_t bytes = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height);
        if (last.size() != bytes || std::memcmp(last.data(), image->data, bytes) != 0) {
            last.assign(image->data, image->data + bytes);
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%04d.ppm", ++distinct);
            if (!writePpm(out + name, *image, attributes)) {
                std::fprintf(stderr, "astro-frame-watch: cannot write %s%s\n", out.c_str(), name);
                XDestroyImage(image);
                return 1;
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    std::printf("frames: %d reads, %d pictures\n", reads, distinct);
    return distinct > 0 ? 0 : 1;
}
