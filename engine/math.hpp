// Small value types shared by the whole engine: 2D vectors, RGBA colours and interpolation.
#pragma once

#include <cmath>

namespace engine {

// ---- Vectors ----

/// A 2D vector in world units (x right, y up) or pixels, depending on use.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    /// Euclidean length.
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    /// Unit vector in the same direction; the zero vector when the length is 1e-5 or less.
    [[nodiscard]] Vec2 normalized() const {
        const float len = length();
        if (len <= 1e-5f) return {};
        return {x / len, y / len};
    }

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    /// Component-wise product (used to apply a scale).
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    /// Component-wise quotient.
    friend constexpr Vec2 operator/(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }
    constexpr Vec2& operator+=(Vec2 b) {
        x += b.x;
        y += b.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 b) {
        x -= b.x;
        y -= b.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

/// Dot product.
constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// ---- Colours ----

/// Linear RGBA colour with components in 0..1; opaque white by default.
struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    friend constexpr bool operator==(const Color& x, const Color& y) = default;
};

// ---- Interpolation ----

/// a + (b - a) * t, not clamped.
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Component-wise lerp of two vectors.
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
/// Component-wise lerp of two colours.
constexpr Color lerp(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
/// v limited to lo..hi.
constexpr float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace engine
