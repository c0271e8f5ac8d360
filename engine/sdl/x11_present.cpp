// Showing a software-drawn window on X11 without waiting for the display server.
#include "engine/sdl/x11_present.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if ASTRO_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "engine/sdl/x11_shared_images.hpp"
#endif

namespace engine::sdl {

#if ASTRO_HAVE_X11

// A part narrower than the window is copied row by row into Xlib's output buffer (16 KB unless
// XLIBBUFFERSIZE says otherwise) when it fits the room left there, else into a scratch buffer that Xlib
// grows, allocating, whenever a part needs more than it holds. The scratch buffer is grown to kStripBytes
// once, and parts go in strips of at most that. A part as wide as the window goes straight from the surface.
constexpr int kStripBytes = 64 * 1024;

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
    bool scratchGrown = false;  // Xlib's scratch buffer holds a strip (see kStripBytes)
#if ASTRO_HAVE_X11_SHM
    // Where the server can read this process's memory, the parts go through images shared with it;
    // made once for each size of the surface.
    std::unique_ptr<X11SharedImages> shared;
    int sharedTriedW = 0;
    int sharedTriedH = 0;
#endif

    ~Link() {
#if ASTRO_HAVE_X11_SHM
        shared.reset();
#endif
        dropImage();
        if (gc != nullptr) XFreeGC(display, gc);
    }

    // Sends a part through the shared images (made when the surface has a new size); false when it has to
    // go by the socket.
    bool sendShared(PixelBox part) {
#if ASTRO_HAVE_X11_SHM
        if (sharedTriedW != width || sharedTriedH != height) {
            sharedTriedW = width;
            sharedTriedH = height;
            shared.reset();
            // Shared pixels are read as they lie: only a server of this machine's byte order shows them.
            const int order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
            if (ImageByteOrder(display) == order) {
                shared = X11SharedImages::create(display, window, visual, depth, width, height);
            }
        }
        return shared && shared->send(gc, pixels, pitch, part);
#else
        (void)part;
        return false;
#endif
    }

    // The frame's parts are all sent.
    void endFrame() {
#if ASTRO_HAVE_X11_SHM
        if (shared) shared->flip();
#endif
    }

    void dropImage() {
        if (image == nullptr) return;
        image->data = nullptr;  // the pixels are SDL's
        XDestroyImage(image);
        image = nullptr;
        pixels = nullptr;
    }

    // Sends a part of the surface, cut to it.
    void send(PixelBox r) const {
        const int x0 = std::max(r.x, 0);
        const int y0 = std::max(r.y, 0);
        const int x1 = std::min(r.x + r.w, width);
        const int y1 = std::min(r.y + r.h, height);
        if (x0 >= x1 || y0 >= y1) return;
        const int partWidth = x1 - x0;
        const int rowBytes = partWidth * (image->bits_per_pixel / 8);
        const int rows = partWidth == width ? y1 - y0 : std::max(1, kStripBytes / std::max(rowBytes, 1));
        for (int y = y0; y < y1; y += rows) {
            XPutImage(display, window, gc, image, x0, y, x0, y, static_cast<unsigned>(partWidth),
                      static_cast<unsigned>(std::min(rows, y1 - y)));
        }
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
        // The channels must sit where the visual has them too: a 30-bit visual takes 32-bit pixels of the
        // same pitch, but 10 bits a channel.
        const SDL_PixelFormat& f = *surface->format;
        if (image->bits_per_pixel != f.BitsPerPixel || image->bytes_per_line != surface->pitch ||
            visual->red_mask != f.Rmask || visual->green_mask != f.Gmask || visual->blue_mask != f.Bmask) {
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
    if (!link.scratchGrown && link.width > 1) {
        // One piece at least a strip's size, a column short of the window's width so that Xlib copies it:
        // the scratch buffer reaches its size now rather than in the middle of play. It sends what the
        // surface holds, which is this frame.
        const int rowBytes = (link.width - 1) * (link.image->bits_per_pixel / 8);
        const int rows = std::min((kStripBytes + rowBytes - 1) / rowBytes, link.height);
        XPutImage(link.display, link.window, link.gc, link.image, 0, 0, 0, 0,
                  static_cast<unsigned>(link.width - 1), static_cast<unsigned>(rows));
        link.scratchGrown = true;
    }
    const PixelBox whole{0, 0, link.width, link.height};
    for (const PixelBox& part : parts.empty() ? std::span<const PixelBox>(&whole, 1) : parts) {
        if (!link.sendShared(part)) link.send(part);
    }
    link.endFrame();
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
