// Play art: the objects that move; each drawn in a 1/64-of-height design grid scaled to the canvas.
#include "visuals/art/play_art.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "visuals/art/glyphs.hpp"
#include "visuals/art/palette.hpp"
#include "visuals/art/shading.hpp"

namespace art {

namespace {

const Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The bat's tube: a lit cylinder with a bright core, by vertical position v in -1 (top) ... +1 (bottom).
Colour Tube(Colour base, float v) {
    // The shade depends on v alone, since x is fixed at 0; that keeps the bat's centre piece
    // uniform across its width. v shrinks to at most 0.92, so the tube's edge rows stay just
    // inside the unit disc that PaintBall feeds to the same shader.
    Colour col = SphereShade(base, 0.0f, v * 0.92f);
    // A bell curve that peaks at 1 slightly above the middle, at v = -0.08, and has dropped to
    // about 0.03 at v = 0.5, so the bright core stays a narrow band.
    const float core = std::exp(-(v + 0.08f) * (v + 0.08f) * 10.0f);
    return Mix(col, Mix(base, kWhite, 0.55f), 0.45f * core);
}

// Rows in the 64-unit grid: the tube is centred on 32 with a half height of 17, and its glow
// reaches out to rows 6 and 58, which stays within the canvas height.
constexpr float kTubeTop = 15.0f, kTubeBottom = 49.0f, kGlow = 9.0f;

// Tube and its glow across the columns [x0, x1) of the canvas.
void PaintTube(Canvas& c, float s, float x0, float x1, Colour base) {
    const float top = kTubeTop * s, bottom = kTubeBottom * s, half = (bottom - top) * 0.5f,
                mid = (top + bottom) * 0.5f;
    // Each row gets one colour, which is then laid across all its columns. Making the colour
    // depend on x would break the horizontal stretching of the centre piece.
    for (int y = 0; y < c.h; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const float d = std::fabs(py - mid) - half;  // distance outside the tube
        Colour col;
        if (d < 0.5f) {
            // Coverage of the tube in this row: 1 from half a pixel inside the edge, 0.5 on the
            // edge, 0 half a pixel outside.
            const float k = Saturate(0.5f - d);
            Colour body = Tube(base, (py - mid) / half);
            // Darkens the outer 1.6 units into a rim, from no change at the inner side to the full
            // darker shade at the edge.
            if (d > -1.6f * s) body = Mix(body, Shade(body, 0.5f), Saturate((d + 1.6f * s) / (1.6f * s)));
            // Glow strength at the tube's edge, mixed in under the partly covered row so that the
            // tube runs into its glow without a gap.
            const float g = 1.0f - Saturate(0.5f / kGlow);
            col = Mix(WithAlpha(base, 0.35f * g * g), body, k);
            // The body covers k of the row and the glow fills the rest. With k = 0.5 and g = 0.944
            // the alpha is 0.5 + 0.5 * 0.312 = 0.656.
            col.a = k + (1.0f - k) * 0.35f * g * g;
        } else {
            const float g = 1.0f - Saturate(d / (kGlow * s));
            col = WithAlpha(Mix(base, kWhite, 0.2f), 0.35f * g * g);
        }
        // Blend does no bounds check. The right end is limited here, but x0 must not be negative;
        // the callers pass 0 or a positive column.
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1) && x < c.w; ++x) c.Blend(x, y, col, 1.0f);
    }
}

// Draws the tube first and the steel cap over its end. All positions are designed for the left
// cap; X reflects them for the right one and, being its own inverse, also maps canvas pixels back
// to the design side.
void PaintCap(Canvas& c, float s, bool mirror, Colour base) {
    const float w = static_cast<float>(c.w);
    auto X = [=](float px) { return mirror ? w - px : px; };
    // The tube starts at 18 units although the cap ends at 23, so 5 units lie beneath the cap and
    // no gap can show at the joint.
    PaintTube(c, s, mirror ? 0.0f : 18.0f * s, mirror ? w - 18.0f * s : w, base);
    const float top = 9.0f * s, bottom = 55.0f * s, left = 2.0f * s, joint = 23.0f * s;
    const float hh = (bottom - top) * 0.5f, cy = (top + bottom) * 0.5f;
    auto cap = [=](float px, float py) {
        const float x = X(px);
        // The larger of two distances is the intersection of their shapes: a rounded box from 2 to
        // 62 units, cut off at the joint. This leaves round outer corners and a straight side
        // towards the tube.
        return std::max(SdRoundRect(x, py, left + 30.0f * s, cy, 30.0f * s, hh, 17.0f * s), x - joint);
    };
    SlabStyle st;
    st.radius = 0.0f;
    st.bevel = 5.0f * s;
    st.strength = 0.6f;
    st.outline = 1.5f * s;
    st.outlineDarken = 0.4f;
    // Mirroring swaps left and right, so the bounds are swapped too to keep bx0 below bx1: 2 .. 23
    // becomes 41 .. 62 on a canvas 64 units wide.
    const float bx0 = mirror ? w - joint : left, bx1 = mirror ? w - left : joint;
    PaintShape(c, bx0, top, bx1, bottom, cap, st,
               [=](float, float py) { return Steel((py - top) / (bottom - top)); });
    // The type light on the cap, and the groove where the cap meets the tube.
    const float lx = X(12.5f * s);
    Fill(
        c, lx - 4 * s, cy - 12 * s, lx + 4 * s, cy + 12 * s,
        [=](float px, float py) { return SdRoundRect(px, py, lx, cy, 2.6f * s, 10.0f * s, 2.6f * s); },
        [=](float px, float) {
            // Brightest on the light's vertical centre line, falling to the darker shade at its
            // sides.
            const float t = 1.0f - Saturate(std::fabs(px - lx) / (2.6f * s));
            return Mix(Shade(base, 0.8f), Mix(base, kWhite, 0.7f), t * t);
        });
    FillGlow(c, lx, cy, 9.0f * s, WithAlpha(Mix(base, kWhite, 0.3f), 0.35f));
    // The groove's centre is at 22.5 units and its line is 1.6 wide, so it straddles the joint at
    // 23 and covers the seam.
    const float gx = X(joint - 0.5f * s);
    DrawLine(c, {gx, top + 2.0f * s}, {gx, bottom - 2.0f * s}, 1.6f * s, Rgb(30, 32, 40, 0.8f));
}

// Samples a closed heart curve at 40 points, without repeating the first one, as FillPolygon
// closes the outline. The curve is 32 units wide, so size is the heart's width in pixels.
std::array<Vec2, 40> Heart(float cx, float cy, float size) {
    std::array<Vec2, 40> pts{};
    for (size_t i = 0; i < pts.size(); ++i) {
        const float t =
            static_cast<float>(i) / static_cast<float>(pts.size()) * 2.0f * std::numbers::pi_v<float>;
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The curve's y points up and the canvas's down, hence the minus. At size 32 the notch
        // lies 5 pixels above cy and the tip 17 below, so the heart hangs low around its centre.
        pts[i] = {cx + x * size / 32.0f, cy - y * size / 32.0f};
    }
    return pts;
}

}  // namespace

void PaintBall(Canvas& c, int colour) {
    const Colour base = PaletteColour(colour);
    const float cx = static_cast<float>(c.w) * 0.5f, cy = static_cast<float>(c.h) * 0.5f;
    // The 1.5 pixel margin leaves room for the anti-aliased edge: a 32 pixel canvas gives a radius
    // of 14.5.
    const float r = std::min(cx, cy) - 1.5f;
    Fill(
        c, cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return SdCircle(px, py, cx, cy, r); },
        [=](float px, float py) { return SphereShade(base, (px - cx) / r, (py - cy) / r); });
}

void PaintBatPiece(Canvas& c, int piece, int colour) {
    const Colour base = PaletteColour(colour);
    // The scale comes from the height alone, so the centre piece may have any width while its tube
    // still lines up with the caps.
    const float s = static_cast<float>(c.h) / 64.0f;
    if (piece == 1) return PaintTube(c, s, 0.0f, static_cast<float>(c.w), base);
    // Any piece other than 1 and 2 is drawn as the left cap.
    PaintCap(c, s, piece == 2, base);
}

void PaintBullet(Canvas& c) {
    const float s = static_cast<float>(c.w) / 32.0f, cx = static_cast<float>(c.w) * 0.5f;
    // The bolt's axis stops 12 units short of both ends, while the glow reaches 14. The canvas
    // cuts the glow there, where its alpha is already below 0.04.
    const Vec2 a{cx, 12.0f * s}, b{cx, static_cast<float>(c.h) - 12.0f * s};
    const float glow = 14.0f * s, core = 5.0f * s;
    Fill(
        c, 0, 0, static_cast<float>(c.w), static_cast<float>(c.h),
        [=](float px, float py) { return DistSegment(px, py, a, b) - glow; },
        [=](float px, float py) {
            const float d = DistSegment(px, py, a, b);
            if (d < core) {
                const float t = d / core;
                // 1 at the upper end and 0 at the lower one; it halves the pink tint at the top,
                // so the bolt looks hottest at its tip.
                const float tip = Saturate(1.0f - (py - a.y) / (b.y - a.y));
                return Mix(Mix(Rgb(255, 255, 255), Rgb(255, 190, 200), t * (1.0f - 0.5f * tip)),
                           Rgb(255, 70, 90), SmoothStep(0.6f, 1.0f, t));
            }
            // Squared falloff from alpha 0.75 at the core's edge to 0 at the glow's limit; halfway
            // out it is about 0.19.
            const float g = 1.0f - Saturate((d - core) / (glow - core));
            return WithAlpha(Rgb(255, 40, 70), 0.75f * g * g);
        });
}

Colour SpaceshipColour(int type) {
    // The row holds the colour as 0xRRGGBB, so 0xFF8000 gives 255, 128, 0.
    const uint32_t rgb = ShipRow(type).rgb;
    return Rgb(static_cast<int>(rgb >> 16 & 0xFFu), static_cast<int>(rgb >> 8 & 0xFFu),
               static_cast<int>(rgb & 0xFFu));
}

// Paints from back to front: wings, nozzle, hull, badge. Each part hides the joint of the one
// before, so the order matters. The grid is 128 units wide and the design reaches down to 106;
// Fill clips what a shorter canvas cannot hold.
void PaintSpaceship(Canvas& c, int type) {
    const float s = static_cast<float>(c.w) / 128.0f;
    const Colour col = SpaceshipColour(type);
    auto P = [s](float x, float y) { return Vec2{x * s, y * s}; };

    // Wings, swept down to the tips, with lights at the ends.
    const std::array<Vec2, 6> wing = {P(4, 70), P(30, 46), P(98, 46), P(124, 70), P(116, 80), P(12, 80)};
    // The nozzle and hull styles are copies of this one with another bevel, so a change to its
    // outline or strength reaches all three parts.
    SlabStyle wst;
    wst.bevel = 5.0f * s;
    wst.outline = 1.6f * s;
    wst.strength = 0.6f;
    PaintShape(
        c, 0, 40 * s, 128 * s, 84 * s, [&wing](float px, float py) { return SdPolygon(px, py, wing); }, wst,
        [=](float, float py) {
            return Mix(Shade(col, 0.85f), Shade(col, 0.4f), Saturate((py - 46 * s) / (34 * s)));
        });
    for (int side = -1; side <= 1; side += 2) {
        const float x = 64.0f * s + static_cast<float>(side) * 53.0f * s, y = 73.0f * s;
        FillGlow(c, x, y, 11.0f * s, WithAlpha(Mix(col, kWhite, 0.4f), 0.6f));
        FillCircle(c, x, y, 3.5f * s, Mix(col, kWhite, 0.75f));
    }

    // Engine nozzle below the hull; its mouth glows where the flame starts.
    const std::array<Vec2, 4> nozzle = {P(50, 76), P(78, 76), P(83, 100), P(45, 100)};
    SlabStyle nst = wst;
    nst.bevel = 4.0f * s;
    PaintShape(
        c, 40 * s, 70 * s, 88 * s, 104 * s,
        [&nozzle](float px, float py) { return SdPolygon(px, py, nozzle); }, nst,
        [=](float px, float) { return Shade(Steel(Saturate((px - 45 * s) / (38 * s))), 0.7f); });
    for (int i = 0; i < 3; ++i) {
        const float y = (84.0f + 5.0f * static_cast<float>(i)) * s;
        // y is already in canvas pixels and P scales again, hence the division by s.
        DrawLine(c, P(49 + static_cast<float>(i), y / s), P(79 - static_cast<float>(i), y / s), 1.2f * s,
                 Rgb(30, 32, 44, 0.6f));
    }
    Fill(
        c, 44 * s, 96 * s, 84 * s, 106 * s,
        [=](float px, float py) { return SdEllipse(px, py, 64 * s, 100 * s, 17 * s, 4.5f * s); },
        [=](float px, float py) {
            // Distance in units of the ellipse's radii, 0 at the centre and 1 on the rim, so the
            // hot core keeps the flat shape of the mouth.
            const float d = Length((px - 64 * s) / (17 * s), (py - 100 * s) / (4.5f * s));
            return Mix(Rgb(255, 250, 220), Rgb(255, 120, 30), SmoothStep(0.2f, 1.0f, d));
        });

    // Hull saucer with a coloured trim line.
    SlabStyle hst = wst;
    hst.bevel = 7.0f * s;
    PaintShape(
        c, 16 * s, 34 * s, 112 * s, 86 * s,
        [=](float px, float py) { return SdEllipse(px, py, 64 * s, 61 * s, 47 * s, 22 * s); }, hst,
        [=](float, float py) {
            // The hull spans 39 to 83 units, which maps to the steel's full range 0 .. 1.
            Colour m = Steel(Saturate((py - 39 * s) / (44 * s)));
            const float trim = std::fabs(py - 70 * s);
            return Mix(m, Shade(col, 1.05f), 1.0f - SmoothStep(2.0f * s, 3.2f * s, trim));
        });
    for (int i = -2; i <= 2; ++i) {
        // The middle window would lie entirely under the badge dome.
        if (i == 0) continue;
        const float x = 64.0f * s + static_cast<float>(i) * 17.0f * s;
        FillCircle(c, x, 62.0f * s, 2.6f * s, Rgb(30, 34, 50, 0.7f));
        FillCircle(c, x - 0.6f * s, 61.4f * s, 1.4f * s, Mix(col, kWhite, 0.6f));
    }

    // The badge dome with the power-up's sign.
    const float bx = 64.0f * s, by = 43.0f * s, br = 25.0f * s;
    // A dark disc, wider by 2 units and lower by 1.5, shows as a rim of 0.5 units above the dome
    // and 3.5 below, like a shadow.
    FillCircle(c, bx, by + 1.5f * s, br + 2.0f * s, Rgb(20, 22, 34, 0.8f));
    Fill(
        c, bx - br, by - br, bx + br, by + br,
        [=](float px, float py) { return SdCircle(px, py, bx, by, br); },
        [=](float px, float py) { return SphereShade(col, (px - bx) / br, (py - by) / br); });
    TextStyle ts;
    ts.height = 26.0f * s;
    ts.stroke = 0.21f;
    ts.outlineWidth = 0.09f;
    ts.spacing = -0.02f;
    const CSpaceshipTypes::SHIP& ship = ShipRow(type);
    switch (ship.look) {
        case CSpaceshipTypes::LOOK::NONE:
            break;
        case CSpaceshipTypes::LOOK::SIGN: {
            const std::string sign(ship.sign);
            // Centring works only if measuring and drawing use the same style.
            DrawText(c, sign, bx - MeasureText(sign, ts) * 0.5f, by - TextHeight(ts) * 0.5f, ts);
            break;
        }
        case CSpaceshipTypes::LOOK::HEART: {
            // The dark heart goes first; being 6 units wider, it leaves a rim of about 3 units at
            // each side of the white one.
            const auto rim = Heart(bx, by + 1.0f * s, 34.0f * s);
            FillPolygon(c, rim, Rgb(20, 10, 30));
            const auto heart = Heart(bx, by + 1.0f * s, 28.0f * s);
            FillPolygon(c, heart, kWhite);
            break;
        }
    }
}

}  // namespace art
