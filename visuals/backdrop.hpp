// CBackdrop: the picture behind the play field, switched between two images.
#pragma once

#include <cstdint>

#include "engine/component.hpp"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

class CBackdrop : public engine::Component {
  public:
    engine::SpriteRenderer* spriteRenderer = nullptr;  ///< draws the backdrop
    const engine::Sprite* sprite0 = nullptr;           ///< image 0
    const engine::Sprite* sprite1 = nullptr;           ///< image 1
    int32_t _image = 0;                                ///< the image last selected

    /// The image last selected.
    [[nodiscard]] int32_t image() const { return _image; }
    /// Selects image 0 or 1; another number is remembered but shows nothing new; nothing when unchanged.
    void SetImage(int32_t value);
};
