// Showing a software-drawn window on X11 without waiting for the display server: its changed rows sent
// with XPutImage.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "engine/letterbox.hpp"

struct SDL_Window;

namespace engine::sdl {

/// A run of whole rows, `h` rows from row `y` down.
struct RowBand {
    int y = 0;
    int h = 0;
    bool operator==(const RowBand&) const = default;
};

/// The rows of a picture `height` rows high that `parts` reach, as disjoint bands from the top down
/// (touching ones joined, parts cut to the picture). At most `out.size()` bands are written: past that the
/// last one grows to hold the rest. Returns how many were written.
size_t rowBands(std::span<const PixelBox> parts, int height, std::span<RowBand> out);

/// Sends the window surface of SDL's software renderer to its X11 window itself. SDL's own present waits
/// for the server's reply every frame (XSync), and libxcb allocates every reply; XPutImage copies the pixels
/// into the request, so nothing has to be waited for and nothing is allocated. Whole rows are sent, since
/// rows that span the picture go straight from the surface to the socket.
class X11Present {
  public:
    ~X11Present();
    X11Present(const X11Present&) = delete;
    X11Present& operator=(const X11Present&) = delete;

    /// Ready to present `window`; nullptr with `why` set when the window is not on X11.
    static std::unique_ptr<X11Present> attach(SDL_Window* window, std::string& why);

    /// Sends the rows of the window surface that `parts` reach (every row when `parts` is empty) and flushes
    /// the request. False when the surface cannot be sent this way (its pixels are not laid out as the
    /// server's image); the caller then presents through SDL.
    bool present(std::span<const PixelBox> parts);

  private:
    struct Link;
    explicit X11Present(std::unique_ptr<Link> link);
    std::unique_ptr<Link> link_;
};

}  // namespace engine::sdl
