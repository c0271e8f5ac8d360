// UIImage (a sprite) and UIRawImage (a texture region) in the UI.
#pragma once

#include "engine/sprite.hpp"
#include "engine/ui_graphic.hpp"

namespace engine {

/// A sprite stretched over its RectTransform; with no sprite, a plain rectangle in its colour.
class UIImage : public UIGraphic {
  public:
    /// The sprite, or nullptr for a plain colour.
    [[nodiscard]] const Sprite* sprite() const { return sprite_; }
    /// Sets the sprite (not owned).
    void setSprite(const Sprite* sprite) { sprite_ = sprite; }

  private:
    const Sprite* sprite_ = nullptr;
};

/// Normalised texture coordinates (0..1).
struct UVRect {
    float x = 0.f;
    float y = 0.f;
    float w = 1.f;
    float h = 1.f;
};

/// A region of a whole texture (by atlas or texture id) over its RectTransform.
class UIRawImage : public UIGraphic {
  public:
    /// Texture id (back-end defined; -1 = none).
    [[nodiscard]] int texture() const { return texture_; }
    /// Sets the texture id.
    void setTexture(int texture) { texture_ = texture; }
    /// Region of the texture drawn.
    [[nodiscard]] UVRect uvRect() const { return uv_; }
    /// Sets the region.
    void setUVRect(UVRect uv) { uv_ = uv; }

  private:
    int texture_ = -1;
    UVRect uv_{};
};

}  // namespace engine
