// Glyphs: each character is a few polylines in a box one unit high; drawn as round-capped strokes, dark rim
// first, so a multiplied tint colours the white and leaves the rim dark.
#include "visuals/art/glyphs.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace art {

namespace {

using Stroke = std::vector<Vec2>;

// Turns text into outlined strokes on a canvas. BuildFont describes characters as polylines in
// units of the text height, with y growing downwards, and Find serves them from a table built on
// first use. MeasureText and DrawText walk the text with the same advance rule, half a unit for a
// character without a glyph, and both count Margin on each side; they have to change together or
// measured and drawn widths drift apart. DrawText scales the strokes to pixels, then colours each
// pixel by its distance to the nearest one.
struct Glyph {
    float width = 0.0f;
    std::vector<Stroke> strokes;
};

// Points along an ellipse arc; angles in degrees, 0 = right, 90 = down (y grows downwards).
void Arc(Stroke& s, float cx, float cy, float rx, float ry, float a0, float a1) {
    // About one step per 12 degrees, but at least 3 so short arcs still bend: a full circle gets
    // 30 steps and 31 points. When a1 is below a0 the arc runs the other way round.
    const int steps = std::max(3, static_cast<int>(std::fabs(a1 - a0) / 12.0f));
    for (int i = 0; i <= steps; ++i) {
        const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) *
                        std::numbers::pi_v<float> / 180.0f;
        // Appended to whatever the stroke already holds, so a straight segment joins the previous
        // point to the start of the arc.
        s.push_back(Vec2{cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

Stroke ArcStroke(float cx, float cy, float rx, float ry, float a0, float a1) {
    Stroke s;
    Arc(s, cx, cy, rx, ry, a0, a1);
    return s;
}

std::array<Glyph, 128> BuildFont() {
    std::array<Glyph, 128> f{};
    f['0'] = {0.6f, {ArcStroke(0.3f, 0.5f, 0.25f, 0.47f, 0.0f, 360.0f)}};
    f['1'] = {0.45f, {{{0.08f, 0.22f}, {0.3f, 0.02f}, {0.3f, 0.98f}}}};
    {
        // Angles may run past 360 to keep a sweep in one piece: from 195 over the top at 270 to
        // 378, which is 18 degrees below the right-hand side.
        Stroke s = ArcStroke(0.3f, 0.29f, 0.24f, 0.26f, 195.0f, 378.0f);
        s.push_back({0.05f, 0.98f});
        s.push_back({0.57f, 0.98f});
        f['2'] = {0.6f, {s}};
    }
    {
        Stroke s = ArcStroke(0.3f, 0.27f, 0.23f, 0.25f, 200.0f, 450.0f);
        // The upper bowl ends at its bottom, (0.3, 0.52), and this one starts at its top, (0.3,
        // 0.50), so the two join at the waist without a visible jump.
        Arc(s, 0.3f, 0.74f, 0.26f, 0.24f, 270.0f, 520.0f);
        f['3'] = {0.6f, {s}};
    }
    f['4'] = {0.6f, {{{0.44f, 0.98f}, {0.44f, 0.02f}, {0.03f, 0.68f}, {0.58f, 0.68f}}}};
    {
        Stroke s = {{0.53f, 0.02f}, {0.13f, 0.02f}, {0.09f, 0.47f}};
        Arc(s, 0.3f, 0.69f, 0.26f, 0.29f, 222.0f, 520.0f);
        f['5'] = {0.6f, {s}};
    }
    // The tail ends at x = 0.06, which is also the left edge of the loop (0.31 - 0.25), so the two
    // strokes merge there.
    f['6'] = {0.6f,
              {ArcStroke(0.33f, 0.62f, 0.27f, 0.6f, 292.0f, 180.0f),
               ArcStroke(0.31f, 0.71f, 0.25f, 0.27f, 0.0f, 360.0f)}};
    f['7'] = {0.6f, {{{0.04f, 0.02f}, {0.56f, 0.02f}, {0.22f, 0.98f}}}};
    f['8'] = {0.6f,
              {ArcStroke(0.3f, 0.26f, 0.21f, 0.24f, 0.0f, 360.0f),
               ArcStroke(0.3f, 0.73f, 0.26f, 0.25f, 0.0f, 360.0f)}};
    f['9'] = {0.6f,
              {ArcStroke(0.29f, 0.29f, 0.25f, 0.27f, 0.0f, 360.0f),
               ArcStroke(0.27f, 0.38f, 0.27f, 0.6f, 0.0f, 112.0f)}};
    f['x'] = {0.55f, {{{0.05f, 0.38f}, {0.5f, 0.98f}}, {{0.5f, 0.38f}, {0.05f, 0.98f}}}};
    f['L'] = {0.55f, {{{0.08f, 0.02f}, {0.08f, 0.98f}, {0.52f, 0.98f}}}};
    {
        Stroke upper = {{0.08f, 0.5f}, {0.08f, 0.02f}, {0.28f, 0.02f}};
        Arc(upper, 0.28f, 0.26f, 0.22f, 0.24f, 270.0f, 450.0f);
        upper.push_back({0.08f, 0.5f});
        Stroke lower = {{0.08f, 0.5f}, {0.08f, 0.98f}, {0.3f, 0.98f}};
        // Runs from 90 down to -90, bottom to top, because the stroke arrives along the base at
        // (0.3, 0.98); the point after it closes the bowl at the stem.
        Arc(lower, 0.3f, 0.74f, 0.25f, 0.24f, 90.0f, -90.0f);
        lower.push_back({0.08f, 0.5f});
        f['B'] = {0.6f, {upper, lower}};
    }
    {
        Stroke s = ArcStroke(0.3f, 0.27f, 0.23f, 0.25f, 340.0f, 90.0f);
        Arc(s, 0.3f, 0.74f, 0.26f, 0.24f, 270.0f, 520.0f);
        f['S'] = {0.6f, {s}};
    }
    f['+'] = {0.6f, {{{0.3f, 0.2f}, {0.3f, 0.8f}}, {{0.02f, 0.5f}, {0.58f, 0.5f}}}};
    f['<'] = {0.5f, {{{0.46f, 0.15f}, {0.06f, 0.5f}, {0.46f, 0.85f}}}};
    return f;
}

const Glyph* Find(char ch) {
    static const std::array<Glyph, 128> font = BuildFont();
    const auto i = static_cast<unsigned char>(ch);
    // The unsigned cast keeps characters above 127 from becoming negative indices; they fail the
    // size check. Slots BuildFont left empty, the space among them, also count as missing.
    if (i >= font.size() || font[i].strokes.empty()) return nullptr;
    return &font[i];
}

float Margin(const TextStyle& s) {
    // Half the stroke plus the rim, in pixels: height 40, stroke 0.15 and outline 0.05 give 40 *
    // (0.075 + 0.05) = 5.
    return s.height * (s.stroke * 0.5f + s.outlineWidth);
}

// One character's strokes in canvas pixels, with the horizontal range in which they can matter, so
// distant pixels can skip its segments.
struct PlacedGlyph {
    float x0, x1;  // horizontal reach including stroke and rim
    std::vector<std::pair<Vec2, Vec2>> segs;
};

}  // namespace

bool HasGlyph(char ch) {
    return Find(ch) != nullptr;
}

float MeasureText(std::string_view text, const TextStyle& st) {
    float w = 0.0f;
    for (char ch : text) {
        const Glyph* g = Find(ch);
        w += (g ? g->width : 0.5f) * st.height;
    }
    // Spacing lies between characters, so n characters have n - 1 gaps; the check also keeps an
    // empty text from wrapping size() - 1 round. Empty text measures just the two margins.
    if (text.size() > 1) w += st.spacing * st.height * static_cast<float>(text.size() - 1);
    return w + 2.0f * Margin(st);
}

float TextHeight(const TextStyle& st) {
    return st.height + 2.0f * Margin(st);
}

void DrawText(Canvas& c, std::string_view text, float x, float y, const TextStyle& st) {
    const float hgt = st.height, hw = st.stroke * hgt * 0.5f,
                rim = hw + std::max(0.0f, st.outlineWidth) * hgt;
    const float top = y + Margin(st);
    std::vector<PlacedGlyph> placed;
    float pen = x + Margin(st);
    for (char ch : text) {
        const Glyph* g = Find(ch);
        const float adv = (g ? g->width : 0.5f) * hgt;
        if (g) {
            // The extra pixel on both sides leaves room for the soft edge of the rim.
            PlacedGlyph p{pen - rim - 1.0f, pen + adv + rim + 1.0f, {}};
            for (const Stroke& s : g->strokes) {
                for (size_t i = 1; i < s.size(); ++i) {
                    p.segs.push_back({Vec2{pen + s[i - 1].x * hgt, top + s[i - 1].y * hgt},
                                      Vec2{pen + s[i].x * hgt, top + s[i].y * hgt}});
                }
            }
            placed.push_back(std::move(p));
        }
        // Moves on even when no glyph was found, so a space leaves a gap of half the height plus
        // spacing.
        pen += adv + st.spacing * hgt;
    }
    if (placed.empty()) return;
    // One pass: the distance to the nearest stroke of the glyphs within reach gives both the rim and the
    // fill, so a neighbour's rim never covers a glyph's white.
    auto dist = [&placed](float px, float py) {
        float d = std::numeric_limits<float>::max();
        for (const PlacedGlyph& p : placed) {
            if (px < p.x0 || px > p.x1) continue;
            for (const auto& [a, b] : p.segs) d = std::min(d, DistSegment(px, py, a, b));
        }
        return d;
    };
    // Without a rim the fill reaches the edge of the shape, and blending towards the outline
    // colour would tint that edge.
    const bool outlined = rim > hw;
    float last = 0.0f;  // Fill asks for the colour right after the distance of the same pixel
    Fill(
        c, placed.front().x0, top - rim - 1.0f, placed.back().x1, top + hgt + rim + 1.0f,
        [&](float px, float py) {
            last = dist(px, py);
            return last - rim;
        },
        [&](float, float) {
            if (!outlined) return st.fill;
            // Blends over one pixel around the stroke's edge: with hw = 3, a distance of 2.5 is
            // pure fill, 3 is half and half, and 3.5 is pure outline.
            return Mix(st.outline, st.fill, Saturate(hw + 0.5f - last));
        });
}

}  // namespace art
