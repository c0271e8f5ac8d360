// CSlide: the tweens of one sliding panel, so that a new slide replaces the one still on its way.
#pragma once

#include "engine/ease.hpp"
#include "engine/math.hpp"
#include "engine/tween.hpp"

namespace engine {
class GameObject;
}  // namespace engine

/// Without it an opening still on its way lands after a closing has begun: its completion stops the game
/// clock for good when it pauses, and the panel comes back. And a closing that ends after a new opening
/// hides the panel again. Message panels and dialogs each keep one.
class CSlide {
  public:
    /// Cancels the move (and its side tween) still pending or running; their completions never run.
    void Cancel();
    /// Cancels the previous slide, places `object` at `from` (world position) and moves its local position
    /// to `to` over fSpeed seconds after fDelay, with the ease. The caller adds the completion.
    engine::Tween Start(engine::GameObject& object, engine::Vec2 from, engine::Vec2 to, float fSpeed,
                        float fDelay, engine::Ease ease);
    /// Keeps a tween that belongs to the slide (a shadow fade), cancelled with it.
    void Attach(engine::Tween tween) { side_ = tween; }
    /// True while the move is pending or running.
    [[nodiscard]] bool Moving() const { return move_.alive(); }

  private:
    engine::Tween move_;
    engine::Tween side_;
};
