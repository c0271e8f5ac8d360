// Raster: the polygon distance and the ready-made shapes built on the generic filler.
#include "visuals/art/raster.hpp"

#include <limits>

namespace art {

// Keeps the smallest squared distance to an edge and takes the sign from an even-odd count of
// crossings. No points means infinitely far outside, so nothing gets filled.
float SdPolygon(float px, float py, std::span<const Vec2> v) {
    if (v.empty()) return std::numeric_limits<float>::max();
    float dx = px - v[0].x, dy = py - v[0].y;
    float d = dx * dx + dy * dy;
    float s = 1.0f;
    // j trails i and starts at the last point, which brings in the closing edge.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = px - v[i].x, wy = py - v[i].y;
        const float len2 = ex * ex + ey * ey;
        // Two equal neighbouring points give an edge of length zero; h = 0 then measures to the
        // point itself instead of dividing by zero.
        const float h = len2 > 0.0f ? Saturate((wx * ex + wy * ey) / len2) : 0.0f;
        const float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        // Winding test: flip the sign each time a horizontal ray crosses an edge.
        const bool c1 = py >= v[i].y, c2 = py<v[j].y, c3 = ex * wy> ey * wx;
        // One comparison includes its end and the other does not, so a corner level with the point
        // is not counted twice. For (5, 5) in a square 0 .. 10 only the right edge flips the sign,
        // giving -5.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

void FillRoundRect(Canvas& c, float x, float y, float w, float h, float r, Colour col) {
    const float cx = x + w * 0.5f, cy = y + h * 0.5f, hw = w * 0.5f, hh = h * 0.5f;
    FillSolid(
        c, x, y, x + w, y + h, [=](float px, float py) { return SdRoundRect(px, py, cx, cy, hw, hh, r); },
        col);
}

void FillCircle(Canvas& c, float cx, float cy, float r, Colour col) {
    FillSolid(
        c, cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return SdCircle(px, py, cx, cy, r); },
        col);
}

void DrawLine(Canvas& c, Vec2 a, Vec2 b, float width, Colour col) {
    const float hw = width * 0.5f;
    // The bounds grow by half the width to hold the round caps. If a equals b, the result is a
    // disc.
    FillSolid(
        c, std::min(a.x, b.x) - hw, std::min(a.y, b.y) - hw, std::max(a.x, b.x) + hw, std::max(a.y, b.y) + hw,
        [=](float px, float py) { return DistSegment(px, py, a, b) - hw; }, col);
}

void DrawPolyline(Canvas& c, std::span<const Vec2> pts, float width, Colour col) {
    if (pts.size() < 2) return;
    const float hw = width * 0.5f;
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : pts) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // One pass over the union so that joints are not blended twice.
    FillSolid(
        c, x0 - hw, y0 - hw, x1 + hw, y1 + hw,
        [=](float px, float py) {
            float d = std::numeric_limits<float>::max();
            // The nearest segment decides, which merges the pieces into one shape. pts is only a
            // view, so the points must outlive the call.
            for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, DistSegment(px, py, pts[i - 1], pts[i]));
            return d - hw;
        },
        col);
}

void FillPolygon(Canvas& c, std::span<const Vec2> pts, Colour col) {
    // Fewer than three points enclose no area.
    if (pts.size() < 3) return;
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : pts) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    FillSolid(
        c, x0, y0, x1, y1, [=](float px, float py) { return SdPolygon(px, py, pts); }, col);
}

void DrawRing(Canvas& c, float cx, float cy, float r, float width, Colour col) {
    const float hw = width * 0.5f;
    // The absolute distance to the circle turns it into a band: r = 10 and width = 4 fill radii 8
    // to 12.
    FillSolid(
        c, cx - r - hw, cy - r - hw, cx + r + hw, cy + r + hw,
        [=](float px, float py) { return std::fabs(SdCircle(px, py, cx, cy, r)) - hw; }, col);
}

void FillGlow(Canvas& c, float cx, float cy, float r, Colour col) {
    Fill(
        c, cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return SdCircle(px, py, cx, cy, r); },
        [=](float px, float py) {
            // The square makes the fade steep near the centre and soft at the rim: halfway out, a
            // quarter of the colour's own alpha is left.
            const float t = 1.0f - Saturate(Length(px - cx, py - cy) / r);
            return WithAlpha(col, col.a * t * t);
        });
}

}  // namespace art
