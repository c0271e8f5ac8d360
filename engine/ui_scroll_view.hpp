// UIScrollView: a vertically scrolling window onto a taller content object.
#pragma once

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/rect_transform.hpp"

namespace engine {

class GameObject;

/// Shows part of `content` (an object with a RectTransform, usually a child) through its own
/// RectTransform, which clips whatever lies under it. The content moves only vertically: dragged by the
/// pointer, flung on with deceleration after the release, pulled back softly when it is dragged or flung
/// past an end, and stepped by the mouse wheel. The UI system drives it on the real frame time, so it
/// moves while the game clock is paused. The content's position is the truth: the vertical normalised
/// position (0 = bottom of the content in view, 1 = top) is read from it and setting it moves it.
class UIScrollView : public Component {
  public:
    [[nodiscard]] UiPart uiPart() const override { return UiPart::ScrollView; }
    // ---- Position ----

    /// Vertical normalised position, 0..1 (an end while the content is pulled past it). Without a content
    /// taller than the window, the value last set.
    [[nodiscard]] float verticalNormalizedPosition() const;
    /// Moves the content to that position at once (clamped to 0..1; NaN is ignored) and stops its motion.
    void setVerticalNormalizedPosition(float position);
    /// The scrolled content object, or nullptr (also once it is destroyed).
    [[nodiscard]] GameObject* content() const { return content_.get(); }
    /// Sets the content object.
    void setContent(GameObject* content);

    // ---- Motion ----

    /// Vertical speed of the content in canvas units per second (up is positive).
    [[nodiscard]] float velocity() const { return velocity_; }
    /// True between the start of a drag and the release.
    [[nodiscard]] bool dragging() const { return dragging_; }
    /// Seconds the soft stop takes to pull the content back (default 0.1).
    [[nodiscard]] float elasticity() const { return elasticity_; }
    /// Sets the pull-back time (at least 0.01 s).
    void setElasticity(float seconds) { elasticity_ = seconds > 0.01f ? seconds : 0.01f; }
    /// Fraction of the fling speed left after one second (default 0.135; 0 stops at the release).
    [[nodiscard]] float decelerationRate() const { return deceleration_; }
    /// Sets the fraction (clamped to 0..1).
    void setDecelerationRate(float rate) { deceleration_ = rate < 0.f ? 0.f : (rate > 1.f ? 1.f : rate); }
    /// Canvas units one wheel notch moves the content (default 120).
    [[nodiscard]] float wheelStep() const { return wheelStep_; }
    /// Sets the wheel step.
    void setWheelStep(float units) { wheelStep_ = units; }

    // ---- Driven by the UI system (canvas units, real seconds) ----

    /// A fling stops where it is (a press caught the content).
    void stopMotion() { velocity_ = 0.f; }
    /// The pointer took hold of the content at canvas height `pointerY`; a fling stops.
    void beginDrag(float pointerY);
    /// The pointer is at `pointerY` after `dt` seconds; past an end the content follows ever less.
    void dragTo(float pointerY, float dt);
    /// The pointer let go: the content keeps its speed and decelerates.
    void endDrag();
    /// Moves the content by `notches` of the wheel (positive: towards the top), stopping at the ends.
    void scrollWheel(float notches);
    /// One frame of fling and soft stop; nothing while dragged.
    void step(float dt);

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    /// The window, the content and the range the content's bottom edge may rest in.
    struct Extent {
        CanvasRect window;
        CanvasRect content;
        float low;   // content bottom when the top of the content is in view
        float high;  // content bottom when the bottom is in view
    };
    [[nodiscard]] bool extent(Extent& out) const;
    void moveContent(float dy) const;

    ObjectHandle content_;
    float vertical_ = 0.f;
    float velocity_ = 0.f;
    float elasticity_ = 0.1f;
    float deceleration_ = 0.135f;
    float wheelStep_ = 120.f;
    float grabPointer_ = 0.f;  // pointer height at the grab
    float grabContent_ = 0.f;  // content bottom the grab corresponds to, as if nothing held it back
    bool dragging_ = false;
};

}  // namespace engine
