// SDL start-up and shut-down: the video, event and font subsystems, held for the program's life.
#pragma once

#include <string>

namespace engine::sdl {

/// Initialises SDL (video, events, timer) and SDL_ttf once; shuts both down on destruction.
class SdlSystem {
  public:
    SdlSystem() = default;
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    // ---- Start-up ----

    /// Starts SDL and SDL_ttf; false with `error` set when either fails. Touches are kept apart from the
    /// mouse so that a finger is never counted twice.
    bool init(std::string& error);
    /// True after a successful init().
    [[nodiscard]] bool ready() const { return sdl_ && ttf_; }
    /// False when SDL found no display and fell back to a driver that shows nothing (offscreen, dummy)
    /// without SDL_VIDEODRIVER asking for it: a window there would play unseen.
    [[nodiscard]] static bool onDisplay();

  private:
    bool sdl_ = false;
    bool ttf_ = false;
};

}  // namespace engine::sdl
