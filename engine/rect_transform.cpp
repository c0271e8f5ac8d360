// RectTransform: its rectangle on the canvas.
#include "engine/rect_transform.hpp"

#include <cmath>

#include "engine/game_object.hpp"

namespace engine {

CanvasRect RectTransform::canvasRect() const {
    const GameObject& object = gameObject();
    const Vec2 size = size_ * object.lossyScale();
    const Vec2 pos = object.position();
    const float left = pos.x - pivot_.x * size.x;
    const float bottom = pos.y - pivot_.y * size.y;
    // A mirrored element covers the same ground; keep the corner at the lower left.
    return {std::fmin(left, left + size.x), std::fmin(bottom, bottom + size.y), std::fabs(size.x),
            std::fabs(size.y)};
}

}  // namespace engine
