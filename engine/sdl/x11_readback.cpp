// Comparing the X server's pixels of a window with what was drawn, channel by channel.
#include "engine/sdl/x11_readback.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <bit>

#if ASTRO_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace engine::sdl {

#if ASTRO_HAVE_X11

namespace {

int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// One channel of the visual: where its bits are and how many.
struct Channel {
    unsigned long mask = 0;
    int shift = 0;
    int bits = 0;
    explicit Channel(unsigned long m) : mask(m), shift(m ? std::countr_zero(m) : 0), bits(std::popcount(m)) {}
    // True when the server's value holds the drawn 8-bit value at the coarser of the two precisions. A
    // channel finer than 8 bits (depth 30) may have been drawn finer too, by GL, and read back rounded: one
    // step either way is the same colour.
    [[nodiscard]] bool holds(unsigned long shown, uint32_t drawn8) const {
        const unsigned long value = (shown & mask) >> shift;
        if (bits <= 8) return value == (drawn8 >> (8 - bits));
        const unsigned long top = (1ul << bits) - 1;
        const auto server8 = static_cast<long>((value * 255 + top / 2) / top);
        const long step = server8 - static_cast<long>(drawn8);
        return step >= -1 && step <= 1;
    }
};

}  // namespace

long x11DifferingPixels(SDL_Window* window, const std::vector<uint32_t>& rgba, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return -1;
    Display* display = info.info.x11.display;
    const ::Window xWindow = info.info.x11.window;
    // Everything sent has arrived once the server answered.
    XSync(display, False);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, xWindow, &attributes) == 0 || attributes.visual == nullptr) return -1;
    // Only what the window holds (without a window manager, a window made fullscreen keeps its size).
    const int w = std::min(width, attributes.width);
    const int h = std::min(height, attributes.height);
    if (w <= 0 || h <= 0) return -1;
    // An unmapped window, or one partly off the screen, cannot be read: the server refuses, and Xlib's
    // default handler would end the process.
    XErrorHandler previous = XSetErrorHandler(ignoreXError);
    XImage* shown = XGetImage(display, xWindow, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                              AllPlanes, ZPixmap);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (shown == nullptr) return -1;
    const Channel red(attributes.visual->red_mask);
    const Channel green(attributes.visual->green_mask);
    const Channel blue(attributes.visual->blue_mask);
    long differing = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t p =
                rgba[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            const unsigned long s = XGetPixel(shown, x, y);
            if (!red.holds(s, p & 0xFF) || !green.holds(s, (p >> 8) & 0xFF) ||
                !blue.holds(s, (p >> 16) & 0xFF))
                ++differing;
        }
    }
    XDestroyImage(shown);
    return differing;
}

#else

long x11DifferingPixels(SDL_Window*, const std::vector<uint32_t>&, int, int) {
    return -1;
}

#endif

}  // namespace engine::sdl
