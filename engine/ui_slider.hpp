// UISlider: a value between a minimum and a maximum, changed by dragging, with a change callback.
#pragma once

#include <functional>

#include "engine/component.hpp"

namespace engine {

/// A horizontal slider (0..1 unless the range is changed).
class UISlider : public Component {
  public:
    /// Current value.
    [[nodiscard]] float value() const { return value_; }
    /// Sets the value (clamped to the range); runs the change callback when it changed.
    void setValue(float value);
    /// Sets the value without the callback (used when loading settings into a dialog).
    void setValueWithoutNotify(float value);
    /// Value mapped to 0..1 over the range.
    [[nodiscard]] float normalizedValue() const;
    /// Sets the value from 0..1 over the range (with the callback).
    void setNormalizedValue(float t);
    /// Lower end of the range.
    [[nodiscard]] float minValue() const { return min_; }
    /// Upper end of the range.
    [[nodiscard]] float maxValue() const { return max_; }
    /// Sets the range (swapped when reversed) and clamps the value into it without the callback.
    void setRange(float minValue, float maxValue);
    /// Callback with the new value after each change.
    void setOnValueChanged(std::function<void(float)> fn) { onChanged_ = std::move(fn); }

  private:
    float clampToRange(float v) const;

    float min_ = 0.f;
    float max_ = 1.f;
    float value_ = 0.f;
    std::function<void(float)> onChanged_;
};

}  // namespace engine
