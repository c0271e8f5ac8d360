// RectTransform: the size and pivot of a UI element, in canvas units, at its object's position.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

/// Rectangle of a UI element: centred on its object's position shifted by the pivot, scaled by the object's
/// lossy scale. The back end maps canvas units to pixels.
class RectTransform : public Component {
  public:
    /// Width and height in canvas units.
    [[nodiscard]] Vec2 size() const { return size_; }
    /// Sets the size.
    void setSize(Vec2 size) { size_ = size; }
    /// Pivot in 0..1 of the rectangle (0.5, 0.5 = centre), the point that sits at the object's position.
    [[nodiscard]] Vec2 pivot() const { return pivot_; }
    /// Sets the pivot.
    void setPivot(Vec2 pivot) { pivot_ = pivot; }

  private:
    Vec2 size_{100.f, 100.f};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
