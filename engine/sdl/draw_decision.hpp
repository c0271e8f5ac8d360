// Draw decision: whether a frame draws, from what is known to have moved or else from a signature of it.
#pragma once

#include "engine/sdl/scene_renderer.hpp"

namespace engine::sdl {

/// A frame that would show what is on screen is neither drawn nor presented. In play something moves in
/// nearly every frame, and signing the whole picture to find that out costs as much as a part of drawing
/// it: a frame in which a physics step moved a body draws without being signed.
class DrawDecision {
  public:
    using Signature = SceneRenderer::Signature;
    /// Sparkles that play on by themselves over a still scene (a ball waiting under a tip) are drawn this
    /// often: they still twinkle, and the loop can drop to its idle rate.
    static constexpr double kParticleOnlyPeriod = 0.1;

    struct Verdict {
        bool draw = false;          ///< draw and present this frame
        bool sceneChanged = false;  ///< more than sparkles changed (the loop stays at its full rate)
    };

    /// True when the frame has to be signed to be decided: nothing forces it and nothing is known to move.
    [[nodiscard]] static bool needsSignature(bool forced, bool moved) { return !forced && !moved; }
    /// Decides a frame at `elapsed` seconds. `forced`: it must draw (the window may have lost its pixels, a
    /// screenshot is due); `moved`: something is known to have moved since the last frame; `signature`: the
    /// frame's, read only when needsSignature().
    Verdict decide(bool forced, bool moved, double elapsed, const Signature& signature);
    /// The frame just decided was drawn and presented.
    void drawn(double elapsed);

  private:
    Signature shown_;          // what is on screen, when shownKnown_
    bool shownKnown_ = false;  // false after a frame drawn without a signature
    Signature pending_;        // the frame just decided
    bool pendingKnown_ = false;
    double lastDrawn_ = -1.0;
};

}  // namespace engine::sdl
