// Ease curves as pure functions of normalised time, in one named table.
#pragma once

#include <span>
#include <string_view>

namespace engine {

/// The ease curves tweens can use.
enum class Ease { Linear, InCirc, InBack, OutBack, InExpo, OutExpo };

/// One curve: its enumerator, name and function f(t) with f(0) = 0 and f(1) = 1.
struct EaseCurve {
    Ease ease;
    std::string_view name;
    float (*fn)(float t);
};

/// Every curve, in enumeration order.
std::span<const EaseCurve> easeCurves();
/// The curve's value at t (t clamped to 0..1).
float applyEase(Ease ease, float t);

}  // namespace engine
