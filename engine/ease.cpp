// Ease curves (the usual Penner forms; back curves overshoot by the classic 1.70158).
#include "engine/ease.hpp"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kBack = 1.70158f;

float linear(float t) {
    return t;
}
float inCirc(float t) {
    // Needs t within -1..1, or the root is NaN; applyEase clamps before calling.
    return 1.f - std::sqrt(1.f - t * t);
}
float inBack(float t) {
    // Dips below 0 before rising: at t = 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((kBack + 1.f) * t - kBack);
}
float outBack(float t) {
    // Mirrors inBack from the end point, so t = 0.5 gives about 1.088, above the target.
    const float u = t - 1.f;
    return u * u * ((kBack + 1.f) * u + kBack) + 1.f;
}
float inExpo(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly
    // 0.
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}
float outExpo(float t) {
    return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
}

// applyEase indexes this table by enumerator value, so the rows must keep the order of Ease.
constexpr std::array<EaseCurve, 6> kCurves{{
    {Ease::Linear, "Linear", &linear},
    {Ease::InCirc, "InCirc", &inCirc},
    {Ease::InBack, "InBack", &inBack},
    {Ease::OutBack, "OutBack", &outBack},
    {Ease::InExpo, "InExpo", &inExpo},
    {Ease::OutExpo, "OutExpo", &outExpo},
}};

}  // namespace

std::span<const EaseCurve> easeCurves() {
    return kCurves;
}

float applyEase(Ease ease, float t) {
    const float clamped = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    const auto index = static_cast<size_t>(ease);
    // A value outside the enumeration falls back to linear.
    if (index >= kCurves.size()) return clamped;
    return kCurves[index].fn(clamped);
}

}  // namespace engine
