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
    /// The back key (Escape) went up during this frame.
    bool backReleased = false;
    /// The window asked to close.
    bool quitRequested = false;

    /// Clears the per-frame edges (pressed, released, back) and keeps held state and position.
    void clearEdges() {
        pointerPressed = false;
        pointerReleased = false;
        backReleased = false;
    }
};

}  // namespace engine
