// UIScrollView: the content's range, dragging with a rubber band past the ends, fling and soft stop.
#include "engine/ui_scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {

// How strongly the content resists being pulled past an end: the further, the less it follows, and it
// never goes a whole window beyond.
constexpr float kStretch = 0.55f;

float rubberBand(float over, float window) {
    if (window <= 0.f) return 0.f;
    const float d = (1.f - 1.f / (std::fabs(over) * kStretch / window + 1.f)) * window;
    return std::copysign(d, over);
}

// The pull that rubberBand turns into `shown` (so that a grab past an end does not jump).
float unrubberBand(float shown, float window) {
    if (window <= 0.f) return 0.f;
    const float d = std::min(std::fabs(shown), window * 0.999f);
    return std::copysign(d / (kStretch * (1.f - d / window)), shown);
}

// A critically damped spring towards `target` that reaches it in about `smoothTime` seconds and carries
// `velocity` in and out (the usual closed-form approximation, stable for any dt).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

// Below this the content counts as resting (canvas units per second, and units from an end).
constexpr float kRestSpeed = 1.f;
constexpr float kRestDistance = 0.5f;

}  // namespace

void UIScrollView::awake() {
    world().ui().addScrollView(*this);
}

void UIScrollView::onDestroy() {
    world().ui().removeScrollView(*this);
}

void UIScrollView::onDisable() {
    dragging_ = false;
    velocity_ = 0.f;
}

void UIScrollView::setContent(GameObject* content) {
    content_ = ObjectHandle(content);
    dragging_ = false;
    velocity_ = 0.f;
}

bool UIScrollView::extent(Extent& out) const {
    const GameObject* content = content_.get();
    if (!content) return false;
    const auto* window = gameObject().getComponent<RectTransform>();
    const auto* rect = content->getComponent<RectTransform>();
    if (!window || !rect) return false;
    out.window = window->canvasRect();
    out.content = rect->canvasRect();
    const float range = out.content.h - out.window.h;
    if (range > 0.f) {
        out.low = out.window.y - range;
        out.high = out.window.y;
    } else {
        // Shorter than the window: it rests against the top.
        out.low = out.high = out.window.top() - out.content.h;
    }
    return true;
}

void UIScrollView::moveContent(float dy) const {
    if (dy == 0.f) return;
    if (GameObject* content = content_.get()) content->setPosition(content->position() + Vec2{0.f, dy});
}

float UIScrollView::verticalNormalizedPosition() const {
    Extent e;
    if (!extent(e) || e.high <= e.low) return vertical_;
    return std::clamp((e.high - e.content.y) / (e.high - e.low), 0.f, 1.f);
}

void UIScrollView::setVerticalNormalizedPosition(float position) {
    if (std::isnan(position)) return;
    vertical_ = std::clamp(position, 0.f, 1.f);
    velocity_ = 0.f;
    Extent e;
    if (!extent(e)) return;
    const float target = e.high - vertical_ * (e.high - e.low);
    moveContent(target - e.content.y);
    // A drag in progress carries on from here rather than snapping back to where it was.
    if (dragging_) grabContent_ += target - e.content.y;
}

void UIScrollView::beginDrag(float pointerY) {
    Extent e;
    if (!extent(e)) return;
    const float bottom = e.content.y;
    float raw = bottom;
    if (bottom < e.low) raw = e.low + unrubberBand(bottom - e.low, e.window.h);
    if (bottom > e.high) raw = e.high + unrubberBand(bottom - e.high, e.window.h);
    grabPointer_ = pointerY;
    grabContent_ = raw;
    velocity_ = 0.f;
    dragging_ = true;
}

void UIScrollView::dragTo(float pointerY, float dt) {
    Extent e;
    if (!dragging_ || !extent(e)) return;
    const float raw = grabContent_ + (pointerY - grabPointer_);
    float shown = raw;
    if (raw < e.low) shown = e.low + rubberBand(raw - e.low, e.window.h);
    if (raw > e.high) shown = e.high + rubberBand(raw - e.high, e.window.h);
    moveContent(shown - e.content.y);
    if (dt > 0.f) {
        // Smoothed over the last few frames, so the release carries the drag's recent speed.
        const float now = (shown - e.content.y) / dt;
        velocity_ = lerp(velocity_, now, std::min(dt * 10.f, 1.f));
    }
}

void UIScrollView::endDrag() {
    dragging_ = false;
}

void UIScrollView::scrollWheel(float notches) {
    Extent e;
    if (!extent(e)) return;
    const float target = std::clamp(e.content.y - notches * wheelStep_, e.low, e.high);
    velocity_ = 0.f;
    moveContent(target - e.content.y);
}

void UIScrollView::step(float dt) {
    Extent e;
    if (dragging_ || dt <= 0.f || !extent(e)) return;
    const float bottom = e.content.y;
    const float end = std::clamp(bottom, e.low, e.high);
    if (bottom != end) {
        // Past an end: a spring pulls it back, absorbing whatever speed carried it there.
        float next = smoothDamp(bottom, end, velocity_, elasticity_, dt);
        if (std::fabs(next - end) < kRestDistance && std::fabs(velocity_) < kRestSpeed * 10.f) {
            next = end;
            velocity_ = 0.f;
        }
        moveContent(next - bottom);
        return;
    }
    if (velocity_ == 0.f) return;
    velocity_ *= std::pow(deceleration_, dt);
    if (std::fabs(velocity_) < kRestSpeed) {
        velocity_ = 0.f;
        return;
    }
    moveContent(velocity_ * dt);
}

}  // namespace engine
