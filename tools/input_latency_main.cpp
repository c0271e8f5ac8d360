// astrobrick-latency: the time from a pointer move to the bat changing on screen, as the display shows it.
//
//   astrobrick-latency [-n SAMPLES] [-t TITLE] [-b FROM:TO] [-d DRAG_SECONDS]
//
// Finds the window named TITLE ("Astrobrick") on $DISPLAY, holds the left button down in it through XTest,
// then SAMPLES times (30) moves the pointer across and reads the bat's rows back from the server (XGetImage)
// until they differ from before the move. FROM:TO are those rows as fractions of the window's height (the bat
// of a level in play at 540 x 864). Moves come at random moments, so they fall anywhere in the game's frame.
// Prints one line per sample, then "latency ms: median M p90 P max X (N samples, T timed out)". With -d it
// then drags the pointer to and fro for that many seconds, a move every 8 ms (a 125 Hz mouse), so that the
// caller can measure what a moving pointer costs. Exits 1 when the window is not found or no move showed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tools/x11_find_window.hpp"

namespace {

struct Options {
    int samples = 30;
    std::string title = "Astrobrick";
    double bandFrom = 0.83;
    double bandTo = 0.86;
    double dragSeconds = 0.0;
};

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void sleepMs(double ms) {
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(ms * 1e3)));
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "-n") {
            o.samples = std::atoi(v);
        } else if (a == "-t") {
            o.title = v;
        } else if (a == "-b") {
            if (std::sscanf(v, "%lf:%lf", &o.bandFrom, &o.bandTo) != 2) return false;
        } else if (a == "-d") {
            o.dragSeconds = std::atof(v);
        } else {
            return false;
        }
    }
    return o.samples > 0 && o.bandFrom >= 0.0 && o.bandFrom < o.bandTo && o.bandTo <= 1.0;
}

// The band's pixels, or empty when the server refuses (the window unmapped or off the screen).
std::vector<unsigned long> readBand(Display* display, ::Window window, int width, int y, int rows) {
    XImage* image = XGetImage(display, window, 0, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(rows), AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    if (image == nullptr) return pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        for (int x = 0; x < width; ++x) pixels.push_back(XGetPixel(image, x, r));
    }
    XDestroyImage(image);
    return pixels;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs("usage: astrobrick-latency [-n SAMPLES] [-t TITLE] [-b FROM:TO] [-d DRAG_SECONDS]\n",
                   stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("astrobrick-latency: no X display\n", stderr);
        return 1;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fputs("astrobrick-latency: the X server has no XTest\n", stderr);
        return 1;
    }
    ::Window window = 0;
    for (int tries = 0; tries < 100 && window == 0; ++tries) {
        window = astro_tools::FindWindow(display, DefaultRootWindow(display), options.title);
        if (window == 0) sleepMs(100);
    }
    XWindowAttributes attributes{};
    if (window == 0 || XGetWindowAttributes(display, window, &attributes) == 0) {
        std::fprintf(stderr, "astrobrick-latency: no window named \"%s\"\n", options.title.c_str());
        return 1;
    }
    int rootX = 0, rootY = 0;
    ::Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rootX, &rootY, &child);
    const int width = attributes.width;
    const int height = attributes.height;
    const int bandY = static_cast<int>(options.bandFrom * height);
    const int bandRows = std::max(1, static_cast<int>(options.bandTo * height) - bandY);
    const int pointerY = rootY + bandY + bandRows / 2;
    const int left = rootX + width * 3 / 10;
    const int right = rootX + width * 7 / 10;

    XTestFakeMotionEvent(display, -1, left, pointerY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    sleepMs(500);

    std::mt19937 random(12345);
    std::uniform_real_distribution<double> pause(60.0, 110.0);
    std::vector<double> latencies;
    int timedOut = 0;
    bool atLeft = true;
    for (int i = 0; i < options.samples; ++i) {
        sleepMs(pause(random));
        const std::vector<unsigned long> before = readBand(display, window, width, bandY, bandRows);
        atLeft = !atLeft;
        const double t0 = nowMs();
        XTestFakeMotionEvent(display, -1, atLeft ? left : right, pointerY, CurrentTime);
        XFlush(display);
        double shown = -1.0;
        while (nowMs() - t0 < 250.0) {
            const std::vector<unsigned long> now = readBand(display, window, width, bandY, bandRows);
            if (!now.empty() && now != before) {
                shown = nowMs() - t0;
                break;
            }
        }
        if (shown < 0.0) {
            ++timedOut;
            std::printf("sample %d: no change within 250 ms\n", i + 1);
        } else {
            latencies.push_back(shown);
            std::printf("sample %d: %.2f ms\n", i + 1, shown);
        }
    }
    if (options.dragSeconds > 0.0) {
        const double start = nowMs();
        for (int step = 0; nowMs() - start < options.dragSeconds * 1e3; ++step) {
            const int x = left + (right - left) * (step % 50) / 50;
            XTestFakeMotionEvent(display, -1, x, pointerY, CurrentTime);
            XFlush(display);
            sleepMs(8.0);
        }
    }
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    if (latencies.empty()) {
        std::puts("latency ms: no move showed");
        return 1;
    }
    std::printf("latency ms: median %.2f p90 %.2f max %.2f (%zu samples, %d timed out)\n",
                percentile(latencies, 0.5), percentile(latencies, 0.9),
                *std::max_element(latencies.begin(), latencies.end()), latencies.size(), timedOut);
    return 0;
}
