// Input mapping: SDL mouse, touch, key and window events turned into the engine's per-frame input state.
#pragma once

#include <cstdint>

#include "engine/input.hpp"

union SDL_Event;

namespace engine::sdl {

/// What an event means to the program besides the input state.
struct WindowSignals {
    /// The window lost keyboard focus or was minimised: the game should pause.
    bool focusLost = false;
    /// F11 (or Alt+Enter): switch fullscreen.
    bool toggleFullscreen = false;
    /// The drawable size may have changed.
    bool resized = false;
    /// The window or the system asked to quit.
    bool quit = false;
};

/// Maps events to InputState in drawable pixels (origin top left, y down), the space the camera's
/// screen-to-world conversion reads. The left mouse button and the first finger down are the primary
/// pointer; further fingers are ignored until the first one lifts.
class InputMapper {
  public:
    /// Sets the drawable pixels per window point (high-density displays) and the drawable size (touch
    /// positions arrive normalised to the window).
    void setDrawable(float pixelsPerPointX, float pixelsPerPointY, int drawableWidth, int drawableHeight);
    /// Clears the edges of the previous frame; call before polling this frame's events.
    void beginFrame(InputState& input) const { input.clearEdges(); }
    /// Applies one event to `input` and reports what else it means.
    WindowSignals handle(const SDL_Event& event, InputState& input);
    /// True while a finger (not the mouse) is the primary pointer.
    [[nodiscard]] bool fingerDown() const { return fingerActive_; }

  private:
    void press(InputState& input, Vec2 at) const;
    void release(InputState& input, Vec2 at) const;

    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float drawableW_ = 1.f;
    float drawableH_ = 1.f;
    int64_t finger_ = 0;
    bool fingerActive_ = false;
};

}  // namespace engine::sdl
