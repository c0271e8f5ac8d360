// Camera conversions between screen pixels (top-left origin) and world units through the viewport.
#include "engine/camera.hpp"

#include <vector>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

// The world keeps a list of cameras so that mainCamera() does not have to search every component.
void Camera::awake() {
    world().cameras_.push_back(this);
}

void Camera::onDestroy() {
    std::erase(world().cameras_, this);
}

void Camera::setViewport(ViewportRect rect) {
    constexpr float kMin = 1e-4f;
    rect.w = rect.w < kMin ? kMin : rect.w;
    rect.h = rect.h < kMin ? kMin : rect.h;
    viewport_ = rect;
}

float Camera::aspect() const {
    const Vec2 screen = world().screenSize();
    const float w = viewport_.w * screen.x;
    const float h = viewport_.h * screen.y;
    return h > 0.f ? w / h : 1.f;
}

Vec2 Camera::screenToWorld(Vec2 screenPx) const {
    const Vec2 screen = world().screenSize();
    if (screen.x <= 0.f || screen.y <= 0.f) return gameObject().position();
    const float nx = screenPx.x / screen.x;
    const float ny = 1.f - screenPx.y / screen.y;  // to bottom-up
    const float vx = (nx - viewport_.x) / viewport_.w;
    const float vy = (ny - viewport_.y) / viewport_.h;
    const Vec2 centre = gameObject().position();
    return {centre.x + (vx * 2.f - 1.f) * orthographicSize_ * aspect(),
            centre.y + (vy * 2.f - 1.f) * orthographicSize_};
}

Vec2 Camera::worldToScreen(Vec2 point) const {
    const Vec2 screen = world().screenSize();
    const Vec2 centre = gameObject().position();
    const float vx = ((point.x - centre.x) / (orthographicSize_ * aspect()) + 1.f) * 0.5f;
    const float vy = ((point.y - centre.y) / orthographicSize_ + 1.f) * 0.5f;
    const float nx = viewport_.x + vx * viewport_.w;
    const float ny = viewport_.y + vy * viewport_.h;
    return {nx * screen.x, (1.f - ny) * screen.y};
}

}  // namespace engine
