// UI art: light, neutral pieces that the interface tints; glows fade to nothing at the sprite's edges.
#include "visuals/art/ui_art.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "visuals/art/noise.hpp"
#include "visuals/art/shading.hpp"

namespace art {

namespace {
// Paints interface pieces and particles whose proportions follow the canvas size, so one painter
// serves several resolutions. Layers go from back to front, typically glow, body, then marks or
// gloss, and changing that order would cover the finer ones. The canvas is not cleared first, so
// whatever it holds shows through wherever alpha is below one. The particles are white or nearly
// so and carry their shape in alpha.
const Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

// Only the height depends on the argument. PaintPopup measures and draws with this same style,
// which is what keeps its text centred.
TextStyle PopupStyle(float glyphHeight) {
    TextStyle st;
    st.height = glyphHeight;
    st.stroke = 0.22f;
    st.outlineWidth = 0.16f;  // a dark rim wide enough to read on a brick of the same colour
    st.spacing = 0.08f;
    return st;
}

void PaintPopup(Canvas& c, std::string_view text, float glyphHeight) {
    const TextStyle st = PopupStyle(glyphHeight);
    const float w = MeasureText(text, st), h = TextHeight(st);
    // Text wider than the canvas starts at a negative x and overhangs both sides equally: 120 on a
    // width of 100 starts at -10.
    DrawText(c, text, (static_cast<float>(c.w) - w) * 0.5f, (static_cast<float>(c.h) - h) * 0.5f, st);
}

void PaintParticleDot(Canvas& c) {
    // The radius is taken from the width alone, so the dot fits exactly in a square canvas.
    const float cx = static_cast<float>(c.w) * 0.5f, cy = static_cast<float>(c.h) * 0.5f;
    Fill(
        c, 0, 0, static_cast<float>(c.w), static_cast<float>(c.h),
        [=](float px, float py) { return SdCircle(px, py, cx, cy, cx); },
        [=](float px, float py) {
            const float t = 1.0f - Saturate(Length(px - cx, py - cy) / cx);
            // The smooth step flattens the fade at both ends; halfway out the alpha is 0.5.
            return WithAlpha(kWhite, t * t * (3.0f - 2.0f * t));
        });
}

void PaintParticleSpark(Canvas& c) {
    const float cx = static_cast<float>(c.w) * 0.5f, hgt = static_cast<float>(c.h);
    const float hw = cx;
    // A constant distance of -1 gives full coverage everywhere, leaving the spark's outline to the
    // alpha of the paint.
    Fill(
        c, 0, 0, static_cast<float>(c.w), hgt, [](float, float) { return -1.0f; },
        [=](float px, float py) {
            const float v = py / hgt;                    // 0 head ... 1 tail
            // The width ends at a fifth of hw rather than zero, which keeps the division on the
            // next line valid down to the tail.
            const float width = hw * (1.0f - 0.8f * v);  // tapers towards the tail
            const float across = 1.0f - Saturate(std::fabs(px - cx) / width);
            const float along = Saturate(v * 8.0f) * (1.0f - v);  // soft head, long fade
            // On the centre line at v = 0.125 the product is 0.875 * 1.4 = 1.225; Blend treats
            // 0.999 and above as opaque, so the spark gets a solid core.
            return WithAlpha(kWhite, across * across * along * 1.4f);
        });
}

void PaintParticleStar(Canvas& c) {
    const float cx = static_cast<float>(c.w) * 0.5f, cy = static_cast<float>(c.h) * 0.5f;
    FillGlow(c, cx, cy, cx * 0.7f, WithAlpha(kWhite, 0.6f));
    // The pixel of margin leaves room for the anti-aliased tips. The points alternate between tips
    // at r and waists at k on both axes: a canvas 32 wide has r = 15 and k = 2.1.
    const float r = cx - 1.0f, k = r * 0.14f;
    const std::array<Vec2, 8> pts = {Vec2{cx, cy - r},     Vec2{cx + k, cy - k}, Vec2{cx + r, cy},
                                     Vec2{cx + k, cy + k}, Vec2{cx, cy + r},     Vec2{cx - k, cy + k},
                                     Vec2{cx - r, cy},     Vec2{cx - k, cy - k}};
    FillPolygon(c, pts, kWhite);
}

void PaintParticleSmoke(Canvas& c, uint32_t seed) {
    // Scaling by 12 / cx makes the noise pattern independent of resolution: across the width, px *
    // sc * 0.35 runs from 0 to 8.4 at any size.
    const float cx = static_cast<float>(c.w) * 0.5f, cy = static_cast<float>(c.h) * 0.5f, sc = 12.0f / cx;
    FillAll(c, [=](float px, float py) {
        const float d = Length(px - cx, py - cy) / cx;
        const float n = Fbm(px * sc * 0.35f, py * sc * 0.35f, seed, 3);
        // Noise moves the start of the fade while its end stays at the full radius, so the outline
        // is ragged but the puff still vanishes at the sides. With n = 0.5 the fade starts at 0.55
        // of the radius.
        const float body = 1.0f - SmoothStep(0.35f + 0.4f * n, 1.0f, d);
        return WithAlpha(Mix(Rgb(200, 200, 205), kWhite, n), Saturate(body * (0.5f + 0.6f * n)));
    });
}

void PaintPanel(Canvas& c) {
    // Lengths are given for a canvas 160 high and scaled by s: at height 320 the glow margin is 20
    // pixels and the corner radius 52.
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h), s = h / 160.0f;
    const float glow = 10.0f * s, r = 26.0f * s;
    const float cx = w * 0.5f, cy = h * 0.5f, hw = cx - glow, hh = cy - glow;
    const Colour edge = Rgb(90, 210, 255);
    // The whole canvas is painted, because the glow lies outside the shape, where Fill would have
    // no coverage.
    FillAll(c, [=](float px, float py) {
        const float d = SdRoundRect(px, py, cx, cy, hw, hh, r);
        if (d > 0.0f) {
            // The glow reaches zero exactly at the canvas edge, since the body is inset by the
            // same distance; halfway there its alpha is 0.45 * 0.25, about 0.11.
            const float g = 1.0f - Saturate(d / glow);
            return WithAlpha(edge, 0.45f * g * g);
        }
        const float t = Saturate((py - (cy - hh)) / (2.0f * hh));
        Colour body =
            WithAlpha(Mix(Rgb(26, 34, 66), Rgb(8, 10, 26), t), 0.86f);  // text over bricks still reads
        const float rim = 1.0f - Saturate((-d) / (3.0f * s));
        body = Mix(body, WithAlpha(Mix(edge, kWhite, 0.4f), 0.95f), rim);
        // A wider, weaker tint lies over the sharp rim line, so the edge colour seeps into the
        // body for 14 units instead of stopping at 3.
        const float inner = 1.0f - Saturate((-d) / (14.0f * s));
        body = Mix(body, WithAlpha(edge, 0.78f), 0.25f * inner * inner);
        return body;
    });
    PaintGloss(c, glow, glow, w - 2 * glow, h - 2 * glow, r * 0.8f, 0.12f, 0.4f);
}

void PaintTopPanel(Canvas& c) {
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h), s = h / 160.0f;
    const float r = 26.0f * s;
    // A rounded rectangle whose top corners lie above the picture: square at the top, round below.
    const float cx = w * 0.5f, hw = cx, hh = h * 0.5f + r, cy = h * 0.5f - r;
    const Colour edge = Rgb(90, 210, 255);
    FillAll(c, [=](float px, float py) {
        const float d = SdRoundRect(px, py, cx, cy, hw, hh, r);
        // Zero alpha makes Blend leave the pixel as it was, so the area beyond the lower corners
        // is untouched.
        if (d > 0.0f) return WithAlpha(edge, 0.0f);
        const float t = Saturate(py / h);
        Colour body = WithAlpha(Mix(Rgb(10, 14, 34), Rgb(26, 34, 66), t), 0.92f);
        const float rim = 1.0f - Saturate((-d) / (3.5f * s));
        body = Mix(body, WithAlpha(Mix(edge, kWhite, 0.4f), 0.95f), rim);
        const float inner = 1.0f - Saturate((-d) / (16.0f * s));
        return Mix(body, WithAlpha(edge, 0.9f), 0.3f * inner * inner);
    });
    // Half the height goes in and depth halves it again, so the gloss is a quarter of the canvas
    // high.
    PaintGloss(c, 0.0f, 0.0f, w, h * 0.5f, 0.0f, 0.08f, 0.5f);
}

void PaintPauseIcon(Canvas& c) {
    const float w = static_cast<float>(c.w), s = w / 80.0f, cx = w * 0.5f,
                cy = static_cast<float>(c.h) * 0.5f;
    const float r = 34.0f * s;
    FillGlow(c, cx, cy, cx, Rgb(90, 210, 255, 0.45f));
    Fill(
        c, cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return SdCircle(px, py, cx, cy, r); },
        [=](float, float py) {
            return WithAlpha(Mix(Rgb(30, 40, 80), Rgb(8, 10, 28), Saturate((py - cy + r) / (2 * r))), 0.85f);
        });
    // Moving the ring in by half its width puts its outer edge exactly on the disc's edge, at 34
    // units.
    DrawRing(c, cx, cy, r - 1.5f * s, 3.0f * s, Rgb(150, 230, 255));
    // The step of 2 visits just -1 and 1. Each bar is 9 units wide and centred 8 from the middle,
    // covering 3.5 to 12.5 and leaving a gap of 7.
    for (int side = -1; side <= 1; side += 2) {
        const float x = cx + static_cast<float>(side) * 8.0f * s;
        FillRoundRect(c, x - 4.5f * s, cy - 14.0f * s, 9.0f * s, 28.0f * s, 2.5f * s, kWhite);
    }
}

void PaintButton(Canvas& c) {
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h), s = h / 100.0f;
    SlabStyle st;
    // This is half the height of the inset slab, which makes the ends full half circles: a canvas
    // 100 high has a slab of 92 and a radius of 46.
    st.radius = h * 0.5f - 4.0f * s;
    st.bevel = 8.0f * s;
    st.strength = 0.5f;
    st.outline = 2.5f * s;
    st.outlineDarken = 0.35f;
    PaintSlab(c, 4.0f * s, 4.0f * s, w - 8.0f * s, h - 8.0f * s, st, [=](float, float py) {
        return Mix(Rgb(250, 250, 255), Rgb(178, 186, 204), Saturate((py - 4.0f * s) / (h - 8.0f * s)));
    });
    PaintGloss(c, 4.0f * s, 4.0f * s, w - 8.0f * s, h - 8.0f * s, h * 0.3f, 0.6f, 0.45f);
}

void PaintStarIcon(Canvas& c, bool lit) {
    // The centre sits a little low because a star reaches farther up than down: on an 80 by 80
    // canvas the upper tip is 37 above cy and the lower ones about 30 below it.
    const float w = static_cast<float>(c.w), s = w / 80.0f, cx = w * 0.5f,
                cy = static_cast<float>(c.h) * 0.53f;
    const auto outer = StarPoints(cx, cy, 37.0f * s);
    const auto inner = StarPoints(cx, cy, 32.0f * s);
    if (lit) {
        FillGlow(c, cx, cy, cx, Rgb(255, 220, 90, 0.5f));
        FillPolygon(c, outer, Rgb(120, 70, 0));
        // The smaller star covers the brown one except for a border, so it must come second.
        // Capturing inner by reference is enough, as Fill runs to its end here.
        Fill(
            c, 0, 0, w, static_cast<float>(c.h),
            [&inner](float px, float py) { return SdPolygon(px, py, inner); },
            [=](float, float py) {
                // The gradient starts at the upper tip and spans 60 units; the lower tips lie
                // about 58 below it, so they come close to the darkest colour.
                const float t = Saturate((py - (cy - 32.0f * s)) / (60.0f * s));
                return t < 0.45f ? Mix(Rgb(255, 248, 170), Rgb(255, 200, 30), t / 0.45f)
                                 : Mix(Rgb(255, 200, 30), Rgb(225, 130, 0), (t - 0.45f) / 0.55f);
            });
        const auto shine = StarPoints(cx - 3.0f * s, cy - 4.0f * s, 14.0f * s);
        FillPolygon(c, shine, Rgb(255, 255, 240, 0.55f));
    } else {
        // Both layers are translucent and add up: where the inner star covers the outer, alpha is
        // 0.85 + 0.7 * 0.15, about 0.96, against 0.7 on the border.
        FillPolygon(c, outer, Rgb(150, 170, 200, 0.7f));
        FillPolygon(c, inner, Rgb(30, 36, 60, 0.85f));
    }
}

}  // namespace art
