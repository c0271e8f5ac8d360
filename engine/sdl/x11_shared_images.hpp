// Images in memory shared with the X server (MIT-SHM), which the X11 present sends a frame's parts from.
#pragma once

#if ASTRO_HAVE_X11_SHM

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <memory>

#include "engine/letterbox.hpp"

namespace engine::sdl {

/// Two images as wide as the window surface and a quarter of its height, in memory the X server has
/// attached too. A frame's parts are copied from the surface into one of them, stacked from its top, and the
/// server reads them from there, so the pixels never cross the socket; a part that no longer fits is left to
/// the caller. Nothing waits for the server to have read them (its completion event, like any reply, would
/// be allocated by libxcb): the two images take turns, so a part is written over two frames after it was
/// sent, not one, and the requests are flushed at once.
class X11SharedImages {
  public:
    ~X11SharedImages();
    X11SharedImages(const X11SharedImages&) = delete;
    X11SharedImages& operator=(const X11SharedImages&) = delete;

    /// Images for a surface of `width` x `height` and `window`, or nullptr when the server has no MIT-SHM,
    /// cannot attach this process's memory (a display on another machine) or lays its images out otherwise
    /// than a 32-bit surface. Makes a round trip to the server, at start only.
    static std::unique_ptr<X11SharedImages> create(Display* display, ::Window window, Visual* visual,
                                                   int depth, int width, int height);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    /// Copies `part` of the surface's `pixels` (`pitch` bytes a row, this size) into this frame's image and
    /// asks the server to show it in the window; false when the image has no room left for it.
    bool send(GC gc, const void* pixels, int pitch, PixelBox part);
    /// Every part of the frame is sent: the next frame writes into the other image.
    void flip() {
        current_ ^= 1;
        used_ = 0;
    }

  private:
    struct Segment {
        XShmSegmentInfo info{};
        XImage* image = nullptr;
        bool attached = false;
    };
    X11SharedImages(Display* display, ::Window window) : display_(display), window_(window) {}
    bool make(Segment& segment, Visual* visual, int depth);
    void drop(Segment& segment);

    Display* display_;
    ::Window window_;
    int width_ = 0;
    int height_ = 0;
    int rows_ = 0;  // of each image
    int used_ = 0;  // rows of this frame's image taken
    Segment segments_[2];
    int current_ = 0;
};

}  // namespace engine::sdl

#endif
