// Camera: the orthographic view of the play field and the conversions between screen and world.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

/// Normalised screen rectangle (0..1), origin at the bottom left of the screen.
struct ViewportRect {
    float x = 0.f;
    float y = 0.f;
    float w = 1.f;
    float h = 1.f;
    friend bool operator==(const ViewportRect&, const ViewportRect&) = default;
};

/// An orthographic camera centred on its object's world position. The world's screen size (pixels) is
/// the one the back end sets; screen pixels have their origin at the top left, y down.
class Camera : public Component {
  public:
    /// Half the visible height in world units.
    [[nodiscard]] float orthographicSize() const { return orthographicSize_; }
    /// Sets the half height (values <= 0 are ignored).
    void setOrthographicSize(float halfHeight) {
        if (halfHeight > 0.f) orthographicSize_ = halfHeight;
    }
    /// The part of the screen this camera draws into.
    [[nodiscard]] ViewportRect viewport() const { return viewport_; }
    /// Sets the viewport (width and height below 1e-4 are raised to it).
    void setViewport(ViewportRect rect);
    /// Background colour the back end clears the viewport with.
    [[nodiscard]] Color backgroundColor() const { return background_; }
    /// Sets the background colour.
    void setBackgroundColor(Color color) { background_ = color; }

    /// Visible width / height of the viewport in pixels.
    [[nodiscard]] float aspect() const;
    /// World point under a screen pixel (points outside the viewport extrapolate).
    [[nodiscard]] Vec2 screenToWorld(Vec2 screenPx) const;
    /// Screen pixel of a world point.
    [[nodiscard]] Vec2 worldToScreen(Vec2 world) const;

    void awake() override;
    void onDestroy() override;

  private:
    float orthographicSize_ = 11.2f;
    ViewportRect viewport_{};
    Color background_{0.f, 0.f, 0.f, 1.f};
};

}  // namespace engine
