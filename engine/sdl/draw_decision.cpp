// Draw decision.
#include "engine/sdl/draw_decision.hpp"

namespace engine::sdl {

DrawDecision::Verdict DrawDecision::decide(bool forced, bool moved, double elapsed,
                                           const Signature& signature) {
    if (!needsSignature(forced, moved)) {
        // No signature was taken for this frame, so none may be kept as known. drawn() copies this
        // flag, and the next signed frame then counts as changed.
        pendingKnown_ = false;
        return {true, true};
    }
    pending_ = signature;
    pendingKnown_ = true;
    const bool sceneChanged = !shownKnown_ || signature.scene != shown_.scene;
    // The millisecond of slack lets a frame 0.0995 s after the last draw count as a full 0.1 s
    // period.
    const bool sparkles =
        signature.particles != shown_.particles && elapsed - lastDrawn_ >= kParticleOnlyPeriod - 0.001;
    return {sceneChanged || sparkles, sceneChanged};
}

void DrawDecision::drawn(double elapsed) {
    shown_ = pending_;
    shownKnown_ = pendingKnown_;
    lastDrawn_ = elapsed;
}

}  // namespace engine::sdl
