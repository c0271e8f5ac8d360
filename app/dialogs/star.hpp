// CStar: one star of a dialog, empty or full, with the burst it plays when it is won.
#pragma once

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class ParticleEffect;
class UIImage;
struct Sprite;
}  // namespace engine

class CStar : public engine::Component {
  public:
    /// Seconds from the burst to the full star.
    static constexpr float FILL_DELAY = 0.6f;

    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::UIImage* image = nullptr;              ///< shows the star
    engine::ParticleEffect* pickupStar = nullptr;  ///< the burst played when the star is won
    const engine::Sprite* sprite0 = nullptr;       ///< empty star
    const engine::Sprite* sprite1 = nullptr;       ///< full star
    bool _sprite = false;                          ///< full star shown

    // ---- Properties ---------------------------------------------------------------------------------------
    /// True while the full star shows.
    [[nodiscard]] bool sprite() const { return _sprite; }
    /// Shows the full (true) or the empty star; nothing when it already shows.
    void SetSprite(bool value);
    /// Any value starts the win animation.
    void animate(bool value);

    // ---- Operations ---------------------------------------------------------------------------------------
    /// Stops the star's sequences and starts the win animation: empty, burst, full FILL_DELAY later.
    void StartAnimation();
    /// What the scene editor does when the component is attached: the "Default" layer, the image of its own
    /// object, and the first effect at or under the child named "PickupStar".
    void Reset();

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    /// Every opening of its dialog starts from the empty star.
    void onEnable() override;

  private:
    engine::Sequence CoAnimate();
};
