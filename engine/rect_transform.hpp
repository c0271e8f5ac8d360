// RectTransform: the size and pivot of a UI element, in canvas units, at its object's position.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

/// An axis-aligned rectangle in canvas units (centre origin, y up): `x`, `y` its bottom-left corner.
struct CanvasRect {
    float x = 0.f;
    float y = 0.f;
    float w = 0.f;
    float h = 0.f;

    /// Top edge.
    [[nodiscard]] float top() const { return y + h; }
    /// Right edge.
    [[nodiscard]] float right() const { return x + w; }
    /// True when `p` lies inside or on the border.
    [[nodiscard]] bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

/// Rectangle of a UI element: centred on its object's position shifted by the pivot, scaled by the object's
/// lossy scale. A UI object's world position is its canvas position.
class RectTransform : public Component {
  public:
    [[nodiscard]] UiPart uiPart() const override { return UiPart::Rect; }
    /// Width and height in canvas units.
    [[nodiscard]] Vec2 size() const { return size_; }
    /// Sets the size.
    void setSize(Vec2 size) { size_ = size; }
    /// Pivot in 0..1 of the rectangle (0.5, 0.5 = centre), the point that sits at the object's position.
    [[nodiscard]] Vec2 pivot() const { return pivot_; }
    /// Sets the pivot.
    void setPivot(Vec2 pivot) { pivot_ = pivot; }
    /// Where the rectangle is now on the canvas (a negative scale still gives a positive width and height).
    [[nodiscard]] CanvasRect canvasRect() const;

  private:
    Vec2 size_{100.f, 100.f};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
