// Shared-memory images for the X11 present.
#include "engine/sdl/x11_shared_images.hpp"

#if ASTRO_HAVE_X11_SHM

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>

namespace engine::sdl {

namespace {

int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

std::unique_ptr<X11SharedImages> X11SharedImages::create(Display* display, ::Window window, Visual* visual,
                                                         int depth, int width, int height) {
    int major = 0, minor = 0;
    Bool pixmaps = False;
    if (width <= 0 || height <= 0 || XShmQueryVersion(display, &major, &minor, &pixmaps) == False ||
        pixmaps == False || XShmPixmapFormat(display) != ZPixmap) {
        return nullptr;
    }
    std::unique_ptr<X11SharedImages> images(new X11SharedImages(display, window));
    images->width_ = width;
    images->height_ = height;
    // A frame of play sends a few small parts; a whole frame goes by the socket.
    images->rows_ = std::max(1, height / 4);
    for (Segment& segment : images->segments_) {
        if (!images->make(segment, visual, depth, width, images->rows_)) return nullptr;
    }
    if (!images->makeMarker(visual, depth)) return nullptr;
    // The server attaches the memory when it reads the request, and a server on another machine refuses
    // then: a one-pixel read through the first image tells, with the refusal kept from Xlib's handler
    // (which would end the process).
    const Pixmap probe = XCreatePixmap(display, window, 1, 1, static_cast<unsigned>(depth));
    XErrorHandler previous = XSetErrorHandler(ignoreXError);
    const Segment& first = images->segments_[0];
    XImage one = *first.image;
    one.width = 1;
    one.height = 1;
    const bool readable = XShmGetImage(display, probe, &one, 0, 0, AllPlanes) != False;
    XSync(display, False);
    XSetErrorHandler(previous);
    XFreePixmap(display, probe);
    if (!readable) return nullptr;
    return images;
}

bool X11SharedImages::make(Segment& segment, Visual* visual, int depth, int width, int rows) {
    segment.image = XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
                                    &segment.info, static_cast<unsigned>(width), static_cast<unsigned>(rows));
    if (segment.image == nullptr) return false;
    // The surface's pixels are copied row by row as they are: the server's image must hold 32 bits each.
    if (segment.image->bits_per_pixel != 32) return false;
    const size_t bytes = static_cast<size_t>(segment.image->bytes_per_line) * static_cast<size_t>(rows);
    segment.info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment.info.shmid < 0) return false;
    segment.info.shmaddr = static_cast<char*>(shmat(segment.info.shmid, nullptr, 0));
    if (segment.info.shmaddr == reinterpret_cast<char*>(-1)) {
        segment.info.shmaddr = nullptr;
        shmctl(segment.info.shmid, IPC_RMID, nullptr);
        return false;
    }
    segment.image->data = segment.info.shmaddr;
    segment.info.readOnly = False;  // the probe in create() has the server write into it
    segment.attached = XShmAttach(display_, &segment.info) != False;
    XSync(display_, False);
    // Marked for removal at once: it goes when both sides have let go of it, even after a crash.
    shmctl(segment.info.shmid, IPC_RMID, nullptr);
    return segment.attached;
}

bool X11SharedImages::makeMarker(Visual* visual, int depth) {
    if (!make(marker_, visual, depth, 1, 1)) return false;
    markerPixmap_ = XShmCreatePixmap(display_, window_, marker_.info.shmaddr, &marker_.info, 1, 1,
                                     static_cast<unsigned>(depth));
    if (markerPixmap_ == 0) return false;
    markerGc_ = XCreateGC(display_, markerPixmap_, 0, nullptr);
    markMask_ = depth >= 32 ? ~0u : (1u << depth) - 1u;
    return markerGc_ != nullptr;
}

bool X11SharedImages::reached(uint32_t mark) const {
    // The server writes the pixel from its own process: read it as such, before the image is written.
    auto* pixel = reinterpret_cast<uint32_t*>(marker_.info.shmaddr);
    const uint32_t shown = std::atomic_ref<uint32_t>(*pixel).load(std::memory_order_acquire) & markMask_;
    // Frame numbers wrap at the pixel's bits (77 hours at 60 frames a second at depth 24).
    return ((shown - mark) & markMask_) <= markMask_ / 2;
}

void X11SharedImages::flip() {
    if (used_ > 0) {
        frames_ = (frames_ + 1) & markMask_;
        if (frames_ == 0) frames_ = 1;  // 0 is an image never sent
        XSetForeground(display_, markerGc_, frames_);
        XFillRectangle(display_, markerPixmap_, markerGc_, 0, 0, 1, 1);
        segments_[current_].mark = frames_;
    }
    current_ ^= 1;
    used_ = 0;
    busy_ = false;
}

void X11SharedImages::drop(Segment& segment) {
    if (segment.attached) {
        XShmDetach(display_, &segment.info);
        XSync(display_, False);
    }
    if (segment.image != nullptr) {
        segment.image->data = nullptr;
        XDestroyImage(segment.image);
    }
    if (segment.info.shmaddr != nullptr) shmdt(segment.info.shmaddr);
    segment = Segment{};
}

X11SharedImages::~X11SharedImages() {
    if (markerGc_ != nullptr) XFreeGC(display_, markerGc_);
    if (markerPixmap_ != 0) XFreePixmap(display_, markerPixmap_);
    drop(marker_);
    for (Segment& segment : segments_) drop(segment);
}

bool X11SharedImages::send(GC gc, const void* pixels, int pitch, PixelBox part) {
    const int x0 = std::max(part.x, 0);
    const int y0 = std::max(part.y, 0);
    const int x1 = std::min(part.x + part.w, width_);
    const int y1 = std::min(part.y + part.h, height_);
    if (x0 >= x1 || y0 >= y1) return true;
    Segment& segment = segments_[current_];
    if (used_ == 0 && segment.mark != 0 && !reached(segment.mark)) busy_ = true;
    if (busy_ || y1 - y0 > rows_ - used_) return false;
    const int stride = segment.image->bytes_per_line;
    const auto rowBytes = static_cast<size_t>(x1 - x0) * 4;
    for (int y = y0; y < y1; ++y) {
        std::memcpy(segment.info.shmaddr + static_cast<std::ptrdiff_t>(used_ + y - y0) * stride + x0 * 4,
                    static_cast<const char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch + x0 * 4,
                    rowBytes);
    }
    XShmPutImage(display_, window_, gc, segment.image, x0, used_, x0, y0, static_cast<unsigned>(x1 - x0),
                 static_cast<unsigned>(y1 - y0), False);
    used_ += y1 - y0;
    return true;
}

}  // namespace engine::sdl

#endif
