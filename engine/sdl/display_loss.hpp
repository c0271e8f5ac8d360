// A display server that goes away: the last words of the game before the process ends.
#pragma once

#include <functional>

struct SDL_Window;

namespace engine::sdl {

/// While it lives, a lost connection to the window's X server runs `lastWords` (save, close files) and ends
/// the process with the status it returns. Xlib would otherwise end the process at once, from inside
/// whichever call found the connection gone, with nothing saved. Does nothing off X11.
class DisplayLossGuard {
  public:
    DisplayLossGuard(SDL_Window* window, std::function<int()> lastWords);
    ~DisplayLossGuard();
    DisplayLossGuard(const DisplayLossGuard&) = delete;
    DisplayLossGuard& operator=(const DisplayLossGuard&) = delete;

    /// Called by Xlib's exit handler: says so in one line, runs the last words and exits.
    [[noreturn]] void lost();

  private:
    [[maybe_unused]] void* display_ = nullptr;  // set on X11 only
    std::function<int()> lastWords_;
};

}  // namespace engine::sdl
