// Art scale.
#include "visuals/content/art_scale.hpp"

#include <algorithm>

#include "engine/letterbox.hpp"
#include "visuals/camera.hpp"

namespace content {

namespace {

constexpr float kFieldHeight = 22.4f;  // the camera's view, twice its orthographic size
// The art book paints between these densities; beyond them sprites are scaled after all.
constexpr float kLowest = 8.0f, kHighest = 800.0f;

}  // namespace

ArtScale ArtScaleFor(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const engine::ViewportRect v = CCamera::FitViewport(width, height);
    const engine::PixelBox box = engine::viewportPixels(v.x, v.y, v.w, v.h, width, height);
    ArtScale s;
    s.pixelsPerUnit = std::clamp(static_cast<float>(box.h) / kFieldHeight, kLowest, kHighest);
    s.backdropWidth = std::max(box.w, 1);
    s.backdropHeight = std::max(box.h, 1);
    return s;
}

}  // namespace content
