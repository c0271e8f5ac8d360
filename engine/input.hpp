// Input state for one frame, filled by the back end (or a bot or test) before World::frame.
#pragma once

#include "engine/math.hpp"

namespace engine {

/// A focus move asked for by a key or a pad.
enum class FocusMove { None, Up, Down, Left, Right, Next, Previous };

/// The kind of control the player used last.
enum class InputDevice { Pointer, Keyboard, Pad };

/// What the player did this frame. Screen positions are pixels with the origin at the top left, y down.
struct InputState {
    /// The primary pointer button (mouse button or touch) is down.
    bool pointerHeld = false;
    /// It went down during this frame.
    bool pointerPressed = false;
    /// It went up during this frame.
    bool pointerReleased = false;
    /// Pointer position in screen pixels.
    Vec2 pointerScreen{};
    /// Mouse wheel notches turned during this frame (positive: away from the player, to see higher up).
    float wheel = 0.f;
    /// The back key (Escape, pad B) went up during this frame.
    bool backReleased = false;
    /// The window asked to close.
    bool quitRequested = false;

    // ---- Keys and pads ----

    /// Steering held on keys, D-pad or stick: −1 full left ... +1 full right, 0 for none.
    float steer = 0.f;
    /// The launch and fire control (Space, Up, pad A) is down.
    bool actionHeld = false;
    /// It went down during this frame.
    bool actionPressed = false;
    /// It went up during this frame.
    bool actionReleased = false;
    /// The press control of the focused button (Enter, Space, pad A) is down.
    bool confirmHeld = false;
    /// It went down during this frame.
    bool confirmPressed = false;
    /// The pause key (P, pad Start) went up during this frame.
    bool pauseReleased = false;
    /// The mute key (M) went down during this frame.
    bool muteToggled = false;
    /// A focus move asked for during this frame (arrows, Tab, D-pad; key repeat included).
    FocusMove focusMove = FocusMove::None;
    /// A key or a pad control was used during this frame (the focus highlight shows again).
    bool keyUsed = false;
    /// What the player pressed last (kept across frames): the words of the controls follow it.
    InputDevice lastDevice = InputDevice::Pointer;

    /// Clears the per-frame edges (pressed, released, wheel, back, key edges) and keeps held state and
    /// position.
    void clearEdges() {
        pointerPressed = false;
        pointerReleased = false;
        wheel = 0.f;
        backReleased = false;
        actionPressed = false;
        actionReleased = false;
        confirmPressed = false;
        pauseReleased = false;
        muteToggled = false;
        focusMove = FocusMove::None;
        keyUsed = false;
    }
};

}  // namespace engine
