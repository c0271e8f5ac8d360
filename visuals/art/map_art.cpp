// Map and dialog art, in the same light-edged, glowing style as the panel and the pause icon.
#include "visuals/art/map_art.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "visuals/art/shading.hpp"

namespace art {

namespace {

// Paints the map's buttons, icons, slider parts and gold panel straight into a canvas, mostly from
// back to front: glow, body, rim, then symbol. Later shapes cover earlier ones, so the order of
// calls is part of the picture. Buttons and icons multiply fixed design units by a scale taken
// from the canvas, which keeps their proportions at any resolution. Planet is the shared glossy
// disc; IconBase draws the dark one and hands its centre and scale back for the symbol on top.
const Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A glossy sphere of the base colour inside radius r, with a light rim.
void Planet(Canvas& c, float cx, float cy, float r, Colour base, Colour rim) {
    // Offsets are divided by r, so the shading sees -1 to 1 across the disc whatever its size.
    Fill(
        c, cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return SdCircle(px, py, cx, cy, r); },
        [=](float px, float py) { return SphereShade(base, (px - cx) / r, (py - cy) / r); });
    // The inset of 2 and the 4 after it are canvas pixels and do not scale with r.
    DrawRing(c, cx, cy, r - 2.0f, 4.0f, rim);
}

// A round dark icon base with a glowing edge, as the pause icon has.
void IconBase(Canvas& c, float& cx, float& cy, float& s) {
    const float w = static_cast<float>(c.w);
    // The design is 80 units wide. On a 160 pixel canvas s is 2 and the disc's radius 68, which
    // leaves 12 pixels at each side for the glow. The values passed in are overwritten.
    s = w / 80.0f;
    cx = w * 0.5f;
    cy = static_cast<float>(c.h) * 0.5f;
    const float r = 34.0f * s;
    FillGlow(c, cx, cy, cx, Rgb(90, 210, 255, 0.45f));
    Fill(
        c, cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return SdCircle(px, py, cx, cy, r); },
        [=](float, float py) {
            return WithAlpha(Mix(Rgb(30, 40, 80), Rgb(8, 10, 28), Saturate((py - cy + r) / (2 * r))), 0.9f);
        });
    DrawRing(c, cx, cy, r - 1.5f * s, 3.0f * s, Rgb(150, 230, 255));
}

}  // namespace

void PaintLevelButton(Canvas& c, int stars) {
    // Heights use the width's scale too. The lowest slot's centre is 86 + 84 = 170 units down and
    // its glow reaches 200, so the canvas must be about as tall as it is wide.
    const float w = static_cast<float>(c.w), s = w / 200.0f;
    const float cx = w * 0.5f, cy = 86.0f * s, r = 66.0f * s;
    // Negative means locked and returns before any slots are drawn; zero is an open level with
    // three empty slots.
    if (stars < 0) {
        Planet(c, cx, cy, r, Rgb(70, 78, 100), Rgb(120, 130, 150, 0.8f));
        // The padlock: a shackle ring above a rounded body.
        DrawRing(c, cx, cy - 10.0f * s, 17.0f * s, 7.0f * s, Rgb(200, 206, 220));
        // Drawn after the ring so that it hides the lower part and leaves only the arch showing.
        FillRoundRect(c, cx - 26.0f * s, cy - 6.0f * s, 52.0f * s, 40.0f * s, 7.0f * s, Rgb(210, 216, 230));
        FillCircle(c, cx, cy + 10.0f * s, 6.0f * s, Rgb(60, 66, 86));
        return;
    }
    FillGlow(c, cx, cy, r * 1.45f, Rgb(90, 210, 255, 0.55f));
    Planet(c, cx, cy, r, Rgb(40, 120, 210), Rgb(170, 240, 255));
    // Three slots on an arc under the disc, the middle one lowest.
    const std::array<Vec2, 3> slots = {Vec2{cx - 56.0f * s, cy + 66.0f * s}, Vec2{cx, cy + 84.0f * s},
                                       Vec2{cx + 56.0f * s, cy + 66.0f * s}};
    for (int i = 0; i < 3; ++i) {
        const Vec2 at = slots[static_cast<size_t>(i)];
        // Slots fill from the left: 2 stars light the left and middle ones, and values above 3
        // still light just three.
        const bool lit = i < stars;
        if (lit) FillGlow(c, at.x, at.y, 30.0f * s, Rgb(255, 220, 90, 0.6f));
        const auto outer = StarPoints(at.x, at.y, 24.0f * s);
        const auto inner = StarPoints(at.x, at.y, 19.0f * s);
        // The larger star goes first and shows around the smaller one as its outline.
        FillPolygon(c, outer, lit ? Rgb(120, 70, 0) : Rgb(20, 26, 48));
        FillPolygon(c, inner, lit ? Rgb(255, 214, 70) : Rgb(70, 84, 120));
    }
}

void PaintPathDot(Canvas& c) {
    const float cx = static_cast<float>(c.w) * 0.5f, cy = static_cast<float>(c.h) * 0.5f;
    FillGlow(c, cx, cy, cx, Rgb(120, 220, 255, 0.6f));
    FillCircle(c, cx, cy, cx * 0.42f, Rgb(220, 248, 255));
}

void PaintOptionsIcon(Canvas& c) {
    float cx = 0, cy = 0, s = 1;
    IconBase(c, cx, cy, s);
    // Eight teeth around a ring.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
        // A tooth runs from 10 to 20 units out, across the ring at 13, so its inner end merges
        // with the ring and its outer end sticks out.
        const Vec2 from{cx + std::cos(a) * 10.0f * s, cy + std::sin(a) * 10.0f * s};
        const Vec2 to{cx + std::cos(a) * 20.0f * s, cy + std::sin(a) * 20.0f * s};
        DrawLine(c, from, to, 8.0f * s, kWhite);
    }
    DrawRing(c, cx, cy, 13.0f * s, 7.0f * s, kWhite);
}

void PaintMoreIcon(Canvas& c) {
    float cx = 0, cy = 0, s = 1;
    IconBase(c, cx, cy, s);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            // The squares start at -14 and +2 units from the centre and are 12 wide, which leaves
            // a centred gap of 4.
            const float x = cx + (static_cast<float>(i) - 1.0f) * 16.0f * s + 2.0f * s;
            const float y = cy + (static_cast<float>(j) - 1.0f) * 16.0f * s + 2.0f * s;
            FillRoundRect(c, x, y, 12.0f * s, 12.0f * s, 3.0f * s, kWhite);
        }
    }
}

void PaintHelpIcon(Canvas& c) {
    float cx = 0, cy = 0, s = 1;
    IconBase(c, cx, cy, s);
    // A question mark: a hook over the top from the left, a short stem and a dot.
    constexpr int kSteps = 12;
    std::array<Vec2, kSteps> hook{};
    const float r = 9.0f * s, hy = cy - 7.0f * s;
    for (int i = 0; i < kSteps; ++i) {
        // Since y points down, growing angles go from the left over the top to the right. The last
        // step is 2.45 pi, or 81 degrees past a full turn, just right of the hook's lowest point.
        // Dividing by kSteps - 1 makes the last point land exactly there.
        const float a = std::numbers::pi_v<float> * (1.0f + 1.45f * static_cast<float>(i) / (kSteps - 1));
        hook[static_cast<size_t>(i)] = {cx + r * std::cos(a), hy + r * std::sin(a)};
    }
    DrawPolyline(c, hook, 6.0f * s, kWhite);
    // Starts at the hook's own last point, so changing the sweep cannot open a gap.
    DrawLine(c, hook.back(), {cx, cy + 6.0f * s}, 6.0f * s, kWhite);
    FillCircle(c, cx, cy + 15.0f * s, 3.8f * s, kWhite);
}

void PaintCloseButton(Canvas& c) {
    const float w = static_cast<float>(c.w), s = w / 80.0f, cx = w * 0.5f,
                cy = static_cast<float>(c.h) * 0.5f;
    const float r = 34.0f * s;
    FillGlow(c, cx, cy, cx, Rgb(255, 110, 90, 0.4f));
    Planet(c, cx, cy, r, Rgb(210, 60, 60), Rgb(255, 190, 180));
    const float k = 11.0f * s;
    DrawLine(c, {cx - k, cy - k}, {cx + k, cy + k}, 7.0f * s, kWhite);
    DrawLine(c, {cx - k, cy + k}, {cx + k, cy - k}, 7.0f * s, kWhite);
}

void PaintSliderTrack(Canvas& c) {
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
    FillRoundRect(c, 1.0f, 1.0f, w - 2.0f, h - 2.0f, h * 0.5f - 1.0f, Rgb(150, 220, 255, 0.9f));
    // The inset grows from 1 to 3 pixels, leaving a 2 pixel border. Each radius is half its
    // rectangle's height, which keeps the ends round: at h = 20 the heights are 18 and 14, the
    // radii 9 and 7.
    FillRoundRect(c, 3.0f, 3.0f, w - 6.0f, h - 6.0f, h * 0.5f - 3.0f, Rgb(10, 16, 36, 0.95f));
}

void PaintSliderHandle(Canvas& c) {
    const float w = static_cast<float>(c.w), cx = w * 0.5f, cy = static_cast<float>(c.h) * 0.5f;
    FillGlow(c, cx, cy, cx, Rgb(90, 210, 255, 0.5f));
    Planet(c, cx, cy, cx * 0.72f, Rgb(230, 236, 250), Rgb(255, 255, 255));
}

void PaintGoldPanel(Canvas& c) {
    // Scaled by height, so a wider panel gets longer without thicker edges or larger corners.
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h), s = h / 160.0f;
    const float glow = 10.0f * s, r = 26.0f * s;
    // The body is inset by the glow's width, so the glow reaches zero just at the middle of each
    // canvas side.
    const float cx = w * 0.5f, cy = h * 0.5f, hw = cx - glow, hh = cy - glow;
    const Colour edge = Rgb(255, 200, 70);
    FillAll(c, [=](float px, float py) {
        const float d = SdRoundRect(px, py, cx, cy, hw, hh, r);
        // The distance is positive outside the body. The glow falls off with the square: halfway
        // out g is 0.5 and alpha 0.5 * 0.25 = 0.125.
        if (d > 0.0f) {
            const float g = 1.0f - Saturate(d / glow);
            return WithAlpha(edge, 0.5f * g * g);
        }
        const float t = Saturate((py - (cy - hh)) / (2.0f * hh));
        // Nearly opaque: the map's level numbers must not show through the hi-score's words.
        Colour body = WithAlpha(Mix(Rgb(70, 44, 20), Rgb(26, 14, 10), t), 0.97f);
        // Inside, the distance is negative, so the sign is flipped: the rim is full at the edge
        // and gone 3 units in.
        const float rim = 1.0f - Saturate((-d) / (3.0f * s));
        body = Mix(body, WithAlpha(Mix(edge, kWhite, 0.4f), 0.95f), rim);
        const float inner = 1.0f - Saturate((-d) / (14.0f * s));
        body = Mix(body, WithAlpha(edge, 0.78f), 0.25f * inner * inner);
        return body;
    });
    // Comes after the fill, which covers the whole canvas, and uses the body's rectangle to keep
    // the gloss off the glow.
    PaintGloss(c, glow, glow, w - 2 * glow, h - 2 * glow, r * 0.8f, 0.12f, 0.4f);
}

}  // namespace art
