// Raster: an anti-aliased shape filler over signed distance functions, drawing into a region of an Image.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "visuals/art/image.hpp"

namespace art {

// ---- Geometry -------------------------------------------------------------------------------------------

/// A point or vector in canvas pixels (x right, y down).
struct Vec2 {
    float x = 0.0f, y = 0.0f;
};

/// Length of (x, y); plain square root, the inputs are always small.
inline float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

/// Clamp to 0..1.
inline float Saturate(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

/// Hermite smooth step of v between edges e0 and e1.
inline float SmoothStep(float e0, float e1, float v) {
    const float t = Saturate((v - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

/// Signed distance to a rectangle centred on (cx, cy) with half sizes (hw, hh) and corner radius r.
inline float SdRoundRect(float px, float py, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(px - cx) - (hw - r);
    const float qy = std::fabs(py - cy) - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

/// Signed distance to a circle.
inline float SdCircle(float px, float py, float cx, float cy, float r) {
    return Length(px - cx, py - cy) - r;
}

/// Approximate signed distance to an axis-aligned ellipse (exact on the axes, good enough for filling).
inline float SdEllipse(float px, float py, float cx, float cy, float rx, float ry) {
    const float nx = (px - cx) / rx, ny = (py - cy) / ry;
    return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
}

/// Unsigned distance to the segment a-b.
inline float DistSegment(float px, float py, Vec2 a, Vec2 b) {
    const float bax = b.x - a.x, bay = b.y - a.y;
    const float pax = px - a.x, pay = py - a.y;
    const float len2 = bax * bax + bay * bay;
    const float h = len2 > 0.0f ? Saturate((pax * bax + pay * bay) / len2) : 0.0f;
    return Length(pax - bax * h, pay - bay * h);
}

/// Signed distance to a simple polygon (any winding, convex or not).
float SdPolygon(float px, float py, std::span<const Vec2> pts);

// ---- Canvas ---------------------------------------------------------------------------------------------

/// A drawing window onto a region of an image; coordinates are local pixels, (0, 0) its top-left corner.
struct Canvas {
    Image* image = nullptr;
    int ox = 0, oy = 0;  ///< region origin in the image
    int w = 0, h = 0;    ///< region size

    /// A canvas covering the whole image.
    static Canvas Of(Image& img) { return Canvas{&img, 0, 0, img.width, img.height}; }

    /// Source-over blend of c with extra coverage k (0..1) at local pixel (x, y); no bounds check.
    void Blend(int x, int y, Colour c, float k) {
        uint32_t& p = image->at(ox + x, oy + y);
        const float sa = c.a * k;
        if (sa >= 0.999f) {
            p = Pack(WithAlpha(c, 1.0f));
            return;
        }
        if (sa <= 0.0f) return;
        const Colour d = Unpack(p);
        const float da = d.a * (1.0f - sa);
        const float oa = sa + da;
        const float inv = 1.0f / oa;
        p = Pack(Colour{(c.r * sa + d.r * da) * inv, (c.g * sa + d.g * da) * inv, (c.b * sa + d.b * da) * inv,
                        oa});
    }

    /// Replaces the pixel at (x, y); no bounds check.
    void Set(int x, int y, Colour c) { image->at(ox + x, oy + y) = Pack(c); }
    /// Reads the pixel at (x, y); no bounds check.
    Colour Get(int x, int y) const { return Unpack(image->at(ox + x, oy + y)); }
};

/// Fills the shape sdf(x, y) < 0 inside the bounds (x0, y0)-(x1, y1), anti-aliased over one pixel, with the
/// colour paint(x, y). Both are called at pixel centres.
template <class Sdf, class Paint>
void Fill(Canvas& c, float x0, float y0, float x1, float y1, Sdf&& sdf, Paint&& paint) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(c.w, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(c.h, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = ix0; x < ix1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float k = Saturate(0.5f - sdf(px, py));
            if (k <= 0.0f) continue;
            c.Blend(x, y, paint(px, py), k);
        }
    }
}

/// Fills the whole canvas with paint(x, y), blended by the paint's own alpha.
template <class Paint>
void FillAll(Canvas& c, Paint&& paint) {
    for (int y = 0; y < c.h; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = 0; x < c.w; ++x) c.Blend(x, y, paint(static_cast<float>(x) + 0.5f, py), 1.0f);
    }
}

/// Fills with one colour.
template <class Sdf>
void FillSolid(Canvas& c, float x0, float y0, float x1, float y1, Sdf&& sdf, Colour col) {
    Fill(c, x0, y0, x1, y1, sdf, [col](float, float) { return col; });
}

// ---- Ready-made shapes ------------------------------------------------------------------------------------

/// A rounded rectangle given by its top-left corner and size.
void FillRoundRect(Canvas& c, float x, float y, float w, float h, float r, Colour col);
/// A filled circle.
void FillCircle(Canvas& c, float cx, float cy, float r, Colour col);
/// A line of the given width with round caps.
void DrawLine(Canvas& c, Vec2 a, Vec2 b, float width, Colour col);
/// A connected line through the points, round joints.
void DrawPolyline(Canvas& c, std::span<const Vec2> pts, float width, Colour col);
/// A filled polygon.
void FillPolygon(Canvas& c, std::span<const Vec2> pts, Colour col);
/// A ring (circle outline) of the given line width.
void DrawRing(Canvas& c, float cx, float cy, float r, float width, Colour col);
/// A soft radial glow: colour at the centre fading to nothing at radius r.
void FillGlow(Canvas& c, float cx, float cy, float r, Colour col);

}  // namespace art
