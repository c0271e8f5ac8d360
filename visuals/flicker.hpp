// CFlicker: fades its scene object out once, over the first second after the scene starts.
#pragma once

#include "engine/component.hpp"

namespace engine {
class SpriteRenderer;
}  // namespace engine

class CFlicker : public engine::Component {
  public:
    engine::SpriteRenderer* spriteRenderer = nullptr;  ///< the object's own renderer, found at start

    /// Length of the fade.
    static constexpr float FADE_SECONDS = 1.0f;

    /// Finds the renderer and fades the object's alpha from its current value to 0.
    void start() override;
};
