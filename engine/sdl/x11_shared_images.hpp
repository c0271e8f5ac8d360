// Images in memory shared with the X server (MIT-SHM), which the X11 present sends a frame's parts from.
#pragma once

#if ASTRO_HAVE_X11_SHM

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <memory>

#include "engine/letterbox.hpp"

namespace engine::sdl {

/// Two images as wide as the window surface and a quarter of its height, in memory the X server has
/// attached too. A frame's parts are copied from the surface into one of them, stacked from its top, and the
/// server reads them from there, so the pixels never cross the socket; a part that no longer fits is left to
/// the caller. The two images take turns, and an image is written again only once the server has read what
/// it was last sent: after each frame's puts the server is asked to fill a pixel of a one-pixel pixmap, also
/// in shared memory, with the frame's number, and requests are done in order, so that pixel tells how far
/// the server has got without a reply or an event (which libxcb would allocate) and without waiting. A
/// server that is behind (a busy machine) gets the frame's parts through the socket instead: the image it
/// has yet to read must not change under it, or the window keeps the wrong pixels until they are drawn again.
class X11SharedImages {
  public:
    ~X11SharedImages();
    X11SharedImages(const X11SharedImages&) = delete;
    X11SharedImages& operator=(const X11SharedImages&) = delete;

    /// Images for a surface of `width` x `height` and `window`, or nullptr when the server has no MIT-SHM
    /// or no shared pixmaps (the pixel that tells how far it has read), cannot attach this process's memory
    /// (a display on another machine) or lays its images out otherwise than a 32-bit surface. Makes a round
    /// trip to the server, at start only.
    static std::unique_ptr<X11SharedImages> create(Display* display, ::Window window, Visual* visual,
                                                   int depth, int width, int height);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    /// Copies `part` of the surface's `pixels` (`pitch` bytes a row, this size) into this frame's image and
    /// asks the server to show it in the window; false when the image has no room left for it, or the
    /// server has not yet read what this image was sent two frames ago.
    bool send(GC gc, const void* pixels, int pitch, PixelBox part);
    /// Every part of the frame is sent: marks how far the server has to read before this frame's image is
    /// written again; the next frame writes into the other image.
    void flip();

  private:
    struct Segment {
        XShmSegmentInfo info{};
        XImage* image = nullptr;
        bool attached = false;
        uint32_t mark = 0;  // the frame's number the server writes once it has read this image's parts
    };
    X11SharedImages(Display* display, ::Window window) : display_(display), window_(window) {}
    bool make(Segment& segment, Visual* visual, int depth, int width, int rows);
    bool makeMarker(Visual* visual, int depth);
    void drop(Segment& segment);
    // True when the server has done the requests up to the frame numbered `mark`.
    [[nodiscard]] bool reached(uint32_t mark) const;

    Display* display_;
    ::Window window_;
    int width_ = 0;
    int height_ = 0;
    int rows_ = 0;  // of each image
    int used_ = 0;  // rows of this frame's image taken
    Segment segments_[2];
    int current_ = 0;
    bool busy_ = false;  // this frame's image is still the server's to read
    // The one-pixel pixmap the server writes the number of each frame it has read into.
    Segment marker_;
    Pixmap markerPixmap_ = 0;
    GC markerGc_ = nullptr;
    uint32_t frames_ = 0;    // frames whose parts went through the images, numbered from 1
    uint32_t markMask_ = 0;  // the bits of a pixel the marker holds
};

}  // namespace engine::sdl

#endif
