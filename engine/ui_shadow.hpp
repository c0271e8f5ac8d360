// UIShadow: a drop shadow drawn behind its object's graphic.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

/// Draws the object's graphic again, offset by `distance` (canvas units, y up) in the shadow colour.
class UIShadow : public Component {
  public:
    [[nodiscard]] UiPart uiPart() const override { return UiPart::Shadow; }
    /// Offset of the shadow.
    [[nodiscard]] Vec2 distance() const { return distance_; }
    /// Sets the offset.
    void setDistance(Vec2 distance) { distance_ = distance; }
    /// Shadow colour.
    [[nodiscard]] Color color() const { return color_; }
    /// Sets the shadow colour.
    void setColor(Color color) { color_ = color; }
    /// When true the shadow's alpha is multiplied by the graphic's alpha.
    [[nodiscard]] bool useGraphicAlpha() const { return useGraphicAlpha_; }
    /// Sets whether the graphic's alpha applies.
    void setUseGraphicAlpha(bool use) { useGraphicAlpha_ = use; }

  private:
    Vec2 distance_{1.f, -1.f};
    Color color_{0.f, 0.f, 0.f, 0.5f};
    bool useGraphicAlpha_ = true;
};

}  // namespace engine
