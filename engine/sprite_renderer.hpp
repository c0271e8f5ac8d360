// SpriteRenderer: what the back end draws for a world-space object.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/sprite.hpp"

namespace engine {

/// Draws a sprite at its object's world position and lossy scale, tinted by a colour. Drawn only while
/// the component is active and enabled and has a sprite; lower `order` draws first.
class SpriteRenderer : public Component {
  public:
    /// The sprite drawn, or nullptr for nothing.
    [[nodiscard]] const Sprite* sprite() const { return sprite_; }
    /// Sets the sprite (not owned).
    void setSprite(const Sprite* sprite) { sprite_ = sprite; }
    /// Tint colour (RGBA).
    [[nodiscard]] Color color() const { return color_; }
    /// Sets the tint colour.
    void setColor(Color color) { color_ = color; }
    /// Draw order among sprites (lower first).
    [[nodiscard]] int order() const { return order_; }
    /// Sets the draw order.
    void setOrder(int order) { order_ = order; }
    /// Mirrored horizontally.
    [[nodiscard]] bool flipX() const { return flipX_; }
    /// Sets the horizontal mirroring.
    void setFlipX(bool flip) { flipX_ = flip; }

  private:
    const Sprite* sprite_ = nullptr;
    Color color_{};
    int order_ = 0;
    bool flipX_ = false;
};

}  // namespace engine
