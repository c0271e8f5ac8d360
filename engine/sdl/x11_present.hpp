// Showing a software-drawn window on X11 without waiting for the display server: the parts drawn sent with
// XPutImage.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/letterbox.hpp"

struct SDL_Window;

namespace engine::sdl {

/// Sends the window surface of SDL's software renderer to its X11 window itself. SDL's own present waits
/// for the server's reply every frame (XSync), and libxcb allocates every reply; XPutImage copies the pixels
/// into the request, so nothing has to be waited for and nothing is allocated. (libxcb still asks the server
/// for one reply every 65,536 requests, to keep its count of them, which allocates 3 once in that while.)
class X11Present {
  public:
    ~X11Present();
    X11Present(const X11Present&) = delete;
    X11Present& operator=(const X11Present&) = delete;

    /// Ready to present `window`; nullptr with `why` set when the window is not on X11.
    static std::unique_ptr<X11Present> attach(SDL_Window* window, std::string& why);

    /// Sends `parts` of the window surface (all of it when `parts` is empty) and flushes the requests.
    /// False when the surface cannot be sent this way (its pixels are not laid out as the server's image);
    /// the caller then presents through SDL.
    bool present(std::span<const PixelBox> parts);

  private:
    struct Link;
    explicit X11Present(std::unique_ptr<Link> link);
    std::unique_ptr<Link> link_;
};

}  // namespace engine::sdl
