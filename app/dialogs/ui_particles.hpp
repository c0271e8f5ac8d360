// CUiParticles: shows the particles of the effect on its object as UI images, over the dialog they burst on.
#pragma once

#include <vector>

#include "engine/component.hpp"

namespace engine {
class ParticleEffect;
class RectTransform;
class UIImage;
struct Sprite;
}  // namespace engine

/// The window draws particle effects in the play field's world, under the UI; an effect that lives on the UI
/// canvas needs its particles drawn in canvas units and in the UI's order, which this does. The effect
/// should emit in local space (worldSpace off) with sizes and speeds in canvas units.
class CUiParticles : public engine::Component {
  public:
    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::ParticleEffect* effect = nullptr;  ///< the effect whose particles are shown
    const engine::Sprite* sprite = nullptr;    ///< the picture of one particle (a plain square without)

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    /// Makes one image per particle the effect can hold, all invisible.
    void awake() override;
    /// Moves, sizes and tints an image per live particle and hides the rest.
    void update() override;

    /// One particle's picture.
    struct Slot {
        engine::UIImage* image;
        engine::RectTransform* rect;
    };
    /// The pictures, in particle order.
    [[nodiscard]] const std::vector<Slot>& Slots() const { return slots_; }

  private:
    std::vector<Slot> slots_;
};
