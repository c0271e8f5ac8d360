// CCamera: fits the scene camera's viewport to the portrait play field with equal bars.
#pragma once

#include "engine/camera.hpp"
#include "engine/component.hpp"

/// At creation, sets `camera`'s viewport so that a 1.6 height : width field fills the screen's width or
/// height with equal bars on the other axis.
class CCamera : public engine::Component {
  public:
    /// Height : width of the play field.
    static constexpr float ASPECT = 1.6f;

    /// The scene camera, set in the scene; nothing happens when it is not set.
    engine::Camera* camera = nullptr;

    /// Fits the viewport once, from the world's screen size.
    void awake() override;
    /// The viewport for a screen of `nWidth` x `nHeight` pixels (normalised, origin bottom left).
    static engine::ViewportRect FitViewport(int nWidth, int nHeight);
};
