// UISlider: clamping and change notification.
#include "engine/ui_slider.hpp"

#include <cmath>
#include <utility>

namespace engine {

float UISlider::clampToRange(float v) const {
    // NaN would fail both comparisons below and pass through, so the current value stands in.
    if (std::isnan(v)) return value_;
    return v < min_ ? min_ : (v > max_ ? max_ : v);
}

void UISlider::setValue(float value) {
    const float v = clampToRange(value);
    // Stored before notifying, so a callback setting the same value again ends here.
    if (v == value_) return;
    value_ = v;
    if (onChanged_) onChanged_(value_);
}

void UISlider::setValueWithoutNotify(float value) {
    value_ = clampToRange(value);
}

float UISlider::normalizedValue() const {
    // An empty range yields 0 instead of dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f;
}

void UISlider::setNormalizedValue(float t) {
    setValue(min_ + (max_ - min_) * t);
}

void UISlider::setRange(float minValue, float maxValue) {
    if (minValue > maxValue) std::swap(minValue, maxValue);
    min_ = minValue;
    max_ = maxValue;
    // Narrowing 0..10 to 0..5 turns a value of 8 into 5.
    value_ = clampToRange(value_);
}

}  // namespace engine
