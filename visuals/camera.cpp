// CCamera: aspect fitting of the scene camera.
#include "visuals/camera.hpp"

#include "engine/world.hpp"

engine::ViewportRect CCamera::FitViewport(int nWidth, int nHeight) {
    // A screen with no width has no aspect to fit; keep the full screen instead of dividing by zero.
    if (nWidth <= 0 || nHeight <= 0) return {};
    const float r = static_cast<float>(nHeight) / static_cast<float>(nWidth);
    if (r > ASPECT) {
        const float h = ASPECT / r;
        return {0.f, (1.f - h) / 2.f, 1.f, h};
    }
    const float w = r / ASPECT;
    return {(1.f - w) / 2.f, 0.f, w, 1.f};
}

void CCamera::awake() {
    if (!camera) return;
    const engine::Vec2 screen = world().screenSize();
    camera->setViewport(FitViewport(static_cast<int>(screen.x), static_cast<int>(screen.y)));
}
