// Shading: the rim light comes from the numeric gradient of the shape's distance, so any rounded shape bevels
// the same way.
#include "visuals/art/shading.hpp"

#include <cmath>
#include <numbers>

namespace art {

namespace {
// Computes lit colours pixel by pixel from geometry. PaintShape fills any signed distance and
// relights the band near its edge by the slope of that distance, and PaintSlab hands it a rounded
// rectangle. PaintGloss blends a white band over what is already painted, so it belongs after the
// body. The star, sphere and steel functions touch no canvas and return points or colours for a
// caller's own fill.
constexpr float kLightX = -0.55f, kLightY = -0.835f;  // towards the top-left, normalised
const Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void PaintShape(Canvas& c, float x0, float y0, float x1, float y1, const Shape& sdf, const SlabStyle& st,
                const Surface& surface) {
    // In the rim the distance is evaluated six times per pixel: once by Fill, once for the depth
    // and four times for the slope, so a slow sdf is costly here.
    Fill(c, x0, y0, x1, y1, sdf, [&](float px, float py) {
        Colour col = surface(px, py);
        const float depth = -sdf(px, py);
        if (depth < st.bevel) {
            const float gx = sdf(px + 0.5f, py) - sdf(px - 0.5f, py);
            const float gy = sdf(px, py + 0.5f) - sdf(px, py - 0.5f);
            const float len = Length(gx, gy);
            // The result runs from about -1 to 1: a top edge, with normal (0, -1), gets 0.835 and
            // a bottom edge -0.835. A point without slope gets no light instead of a division by
            // zero.
            const float light =
                len > 0.0f ? (gx * kLightX + gy * kLightY) / len : 0.0f;  // outward normal . light
            float e = 1.0f - Saturate(depth / st.bevel);
            // Smoothing e makes the rim run into the flat surface without a visible crease at
            // depth st.bevel.
            e = e * e * (3.0f - 2.0f * e);
            const float k = e * light * st.strength;
            // Positive k moves towards white at the same alpha, negative k darkens: at the default
            // strength of 0.55 a bottom edge gets the factor 1 - 0.835 * 0.55, about 0.54.
            col = k > 0.0f ? Mix(col, WithAlpha(kWhite, col.a), k) : Shade(col, 1.0f + k);
            // This test sits inside the bevel test, so an outline wider than the bevel is cut off
            // at the bevel's width.
            if (depth < st.outline) {
                const float t = 1.0f - Saturate(depth / st.outline);
                col = Mix(col, Shade(col, st.outlineDarken), t);
                // A translucent surface still gets a firm edge: alpha 0.2 becomes 0.85 at t = 1
                // and 0.525 at t = 0.5.
                col.a = std::max(col.a, 0.85f * t + col.a * (1.0f - t));
            }
        }
        return col;
    });
}

void PaintSlab(Canvas& c, float x, float y, float w, float h, const SlabStyle& st, const Surface& surface) {
    const float cx = x + w * 0.5f, cy = y + h * 0.5f, hw = w * 0.5f, hh = h * 0.5f, r = st.radius;
    PaintShape(
        c, x, y, x + w, y + h, [=](float px, float py) { return SdRoundRect(px, py, cx, cy, hw, hh, r); }, st,
        surface);
}

void PaintGloss(Canvas& c, float x, float y, float w, float h, float radius, float alpha, float depth) {
    // The band stays off the rim, by at least 2 pixels at the sides: h = 100 gives 8 at the sides
    // and 5.6 at the top.
    const float inset = std::max(2.0f, h * 0.08f);
    const float gx = x + inset, gy = y + inset * 0.7f, gw = w - 2.0f * inset, gh = h * depth;
    const float cx = gx + gw * 0.5f, cy = gy + gh * 0.5f;
    Fill(
        c, gx, gy, gx + gw, gy + gh,
        [=](float px, float py) { return SdRoundRect(px, py, cx, cy, gw * 0.5f, gh * 0.5f, radius); },
        [=](float, float py) {
            const float t = Saturate((py - gy) / gh);
            return WithAlpha(kWhite, alpha * (1.0f - t) * (1.0f - t));
        });
}

std::array<Vec2, 10> StarPoints(float cx, float cy, float r) {
    std::array<Vec2, 10> pts{};
    for (size_t i = 0; i < pts.size(); ++i) {
        // With y pointing down, -90 degrees is straight up; even corners are the tips and odd ones
        // the notches, 36 degrees apart.
        const float a = (-90.0f + 36.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
        const float rr = (i % 2 == 0) ? r : r * 0.45f;
        pts[i] = {cx + std::cos(a) * rr, cy + std::sin(a) * rr};
    }
    return pts;
}

Colour SphereShade(Colour base, float nx, float ny) {
    const float r2 = nx * nx + ny * ny;
    // Pixels on the anti-aliased edge can lie just outside the unit disc; the clamp gives them nz
    // = 0 instead of the root of a negative number.
    const float nz = std::sqrt(std::max(0.0f, 1.0f - r2));
    const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
    Colour col = Shade(base, 0.28f + 0.85f * diffuse);
    // Reflected light from below keeps the shadow side from going flat.
    const float bounce = Saturate(ny) * Saturate(1.0f - nz) * 0.5f;
    // Only the lower half, where ny is positive, receives this, up to half the mix at the very
    // bottom.
    col = Mix(col, Shade(base, 1.3f), bounce);
    // Specular highlight: half vector between light and viewer.
    const float hx = lx, hy = ly, hz = lz + 1.0f, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    // The viewer looks along z, so adding 1 to lz and dividing by hl gives the unit half vector;
    // the power of 40 keeps the highlight small.
    const float specular = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 40.0f);
    col = Mix(col, kWhite, Saturate(specular * 1.1f));
    // Dark rim so the ball reads against any brick.
    col = Shade(col, 1.0f - 0.35f * SmoothStep(0.82f, 1.0f, std::sqrt(r2)));
    return WithAlpha(col, base.a);
}

Colour Steel(float t) {
    const Colour top = Rgb(236, 240, 246), mid = Rgb(150, 158, 172), low = Rgb(92, 98, 112),
                 bottom = Rgb(170, 176, 188);
    if (t < 0.18f) return Mix(top, Rgb(250, 252, 255), t / 0.18f * 0.5f);
    if (t < 0.55f) return Mix(top, mid, (t - 0.18f) / 0.37f);
    // Each band divides by its own width, so its mix runs from 0 to 1: t = 0.7 lies halfway
    // between mid and low.
    if (t < 0.85f) return Mix(mid, low, (t - 0.55f) / 0.3f);
    return Mix(low, bottom, (t - 0.85f) / 0.15f);
}

}  // namespace art
