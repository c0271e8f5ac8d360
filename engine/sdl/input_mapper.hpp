// Input mapping: SDL mouse, touch, key, gamepad and window events turned into the engine's per-frame input
// state.
#pragma once

#include <cstdint>

#include "engine/input.hpp"
#include "engine/sdl/gamepad.hpp"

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
/// pointer; further fingers are ignored until the first one lifts. Keys and pads: Left/Right, A/D, the
/// D-pad and the left stick steer; Space, Up and pad A launch and fire; Enter, Space and pad A press the
/// focused control; arrows, Tab and the D-pad move the focus; Escape and pad B are the back key; P and
/// Start pause; M mutes. Unplugging the pad in use counts as a lost focus.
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
    /// The game controllers open now.
    [[nodiscard]] const Gamepads& pads() const { return pads_; }

  private:
    void press(InputState& input, Vec2 at) const;
    void release(InputState& input, Vec2 at) const;
    void key(const SDL_Event& event, InputState& input, WindowSignals& signals);
    void pad(const PadEdges& edges, InputState& input);
    void letGo(InputState& input);
    void refreshHeld(InputState& input);

    // Which keys hold steering, action and press, one bit per key, so two keys for one control can
    // be held together and the control goes up only when the last of them does.
    uint32_t leftKeys_ = 0;
    uint32_t rightKeys_ = 0;
    uint32_t actionKeys_ = 0;
    uint32_t confirmKeys_ = 0;
    float lastKeySteer_ = 0.f;  // the steering key pressed last wins while both sides are held
    Gamepads pads_;

    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float drawableW_ = 1.f;
    float drawableH_ = 1.f;
    int64_t finger_ = 0;
    bool fingerActive_ = false;
};

}  // namespace engine::sdl
