// Showing a software-drawn window on X11 without waiting for the display server.
#include "engine/sdl/x11_present.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <cstring>

#if ASTRO_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace engine::sdl {

size_t rowBands(std::span<const PixelBox> parts, int height, std::span<RowBand> out) {
    size_t n = 0;
    for (const PixelBox& part : parts) {
        const int top = std::max(part.y, 0);
        const int bottom = std::min(part.y + part.h, height);
        if (part.w <= 0 || top >= bottom || out.empty()) continue;
        // The first band that reaches down to this part's top or below it.
        size_t i = 0;
        while (i < n && out[i].y + out[i].h < top) ++i;
        if (i < n && out[i].y <= bottom) {
            // Joins band i, and with it every later band it now reaches.
            const int y0 = std::min(out[i].y, top);
            int y1 = std::max(out[i].y + out[i].h, bottom);
            size_t j = i + 1;
            for (; j < n && out[j].y <= y1; ++j) y1 = std::max(y1, out[j].y + out[j].h);
            out[i] = {y0, y1 - y0};
            std::copy(out.begin() + static_cast<std::ptrdiff_t>(j), out.begin() + static_cast<std::ptrdiff_t>(n),
                      out.begin() + static_cast<std::ptrdiff_t>(i + 1));
            n -= j - i - 1;
        } else if (n < out.size()) {
            std::copy_backward(out.begin() + static_cast<std::ptrdiff_t>(i),
                               out.begin() + static_cast<std::ptrdiff_t>(n),
                               out.begin() + static_cast<std::ptrdiff_t>(n + 1));
            out[i] = {top, bottom - top};
            ++n;
        } else {
            // No room for another band: the nearer neighbour grows to hold the part. It lies apart from both
            // neighbours, so the grown band still keeps apart from the other one.
            size_t k = i == n ? n - 1 : i;
            if (i > 0 && i < n && top - (out[i - 1].y + out[i - 1].h) < out[i].y - bottom) k = i - 1;
            const int y0 = std::min(out[k].y, top);
            const int y1 = std::max(out[k].y + out[k].h, bottom);
            out[k] = {y0, y1 - y0};
        }
    }
    return n;
}

#if ASTRO_HAVE_X11

struct X11Present::Link {
    SDL_Window* sdlWindow = nullptr;
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    // An image header over the window surface's own pixels, made again when SDL makes a new surface.
    XImage* image = nullptr;
    const void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;

    ~Link() {
        dropImage();
        if (gc != nullptr) XFreeGC(display, gc);
    }

    void dropImage() {
        if (image == nullptr) return;
        image->data = nullptr;  // the pixels are SDL's
        XDestroyImage(image);
        image = nullptr;
        pixels = nullptr;
    }

    // The header for this surface; false when the server's image of that depth is laid out otherwise.
    bool fit(SDL_Surface* surface) {
        if (image != nullptr && pixels == surface->pixels && width == surface->w && height == surface->h &&
            pitch == surface->pitch) {
            return true;
        }
        dropImage();
        image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                             static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                             static_cast<unsigned>(surface->h), 32, surface->pitch);
        if (image == nullptr) return false;
        // The surface holds pixels in this machine's byte order; Xlib swaps them when the server's differs.
        image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
        if (image->bits_per_pixel != surface->format->BitsPerPixel || image->bytes_per_line != surface->pitch) {
            dropImage();
            return false;
        }
        pixels = surface->pixels;
        width = surface->w;
        height = surface->h;
        pitch = surface->pitch;
        return true;
    }
};

X11Present::X11Present(std::unique_ptr<Link> link) : link_(std::move(link)) {}

X11Present::~X11Present() = default;

std::unique_ptr<X11Present> X11Present::attach(SDL_Window* window, std::string& why) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        why = "the window is not on X11";
        return nullptr;
    }
    auto link = std::make_unique<Link>();
    link->sdlWindow = window;
    link->display = info.info.x11.display;
    link->window = info.info.x11.window;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(link->display, link->window, &attributes) == 0) {
        why = "X11 does not describe the window";
        return nullptr;
    }
    link->visual = attributes.visual;
    link->depth = attributes.depth;
    link->gc = XCreateGC(link->display, link->window, 0, nullptr);
    if (link->gc == nullptr) {
        why = "X11 gives no graphics context for the window";
        return nullptr;
    }
    return std::unique_ptr<X11Present>(new X11Present(std::move(link)));
}

bool X11Present::present(std::span<const PixelBox> parts) {
    Link& link = *link_;
    SDL_Surface* surface = SDL_GetWindowSurface(link.sdlWindow);
    if (surface == nullptr || !link.fit(surface)) return false;
    // A frame's parts are a few dozen at most; past this many bands, neighbours are sent together.
    std::array<RowBand, 16> bands{};
    size_t count = 1;
    bands[0] = {0, link.height};
    if (!parts.empty()) count = rowBands(parts, link.height, bands);
    for (size_t i = 0; i < count; ++i) {
        XPutImage(link.display, link.window, link.gc, link.image, 0, bands[i].y, 0, bands[i].y,
                  static_cast<unsigned>(link.width), static_cast<unsigned>(bands[i].h));
    }
    XFlush(link.display);
    return true;
}

#else

struct X11Present::Link {};

X11Present::X11Present(std::unique_ptr<Link> link) : link_(std::move(link)) {}

X11Present::~X11Present() = default;

std::unique_ptr<X11Present> X11Present::attach(SDL_Window*, std::string& why) {
    why = "built without X11";
    return nullptr;
}

bool X11Present::present(std::span<const PixelBox>) {
    return false;
}

#endif

}  // namespace engine::sdl
