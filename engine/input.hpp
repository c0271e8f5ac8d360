// Input state for one frame, filled by the back end (or a bot or test) before World::frame.
#pragma once

#include "engine/math.hpp"

namespace engine {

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
    /// The back key (Escape) went up during this frame.
    bool backReleased = false;
    /// The window asked to close.
    bool quitRequested = false;

    /// Clears the per-frame edges (pressed, released, wheel, back) and keeps held state and position.
    void clearEdges() {
        pointerPressed = false;
        pointerReleased = false;
        wheel = 0.f;
        backReleased = false;
    }
};

}  // namespace engine
