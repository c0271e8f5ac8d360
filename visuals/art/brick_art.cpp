// Brick art: coloured bricks are glossy bevelled slabs; special kinds add a motif that reads at a glance even
// at the small size.
#include "visuals/art/brick_art.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "visuals/art/noise.hpp"
#include "visuals/art/palette.hpp"
#include "visuals/art/shading.hpp"

namespace art {

namespace {

const Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};

struct Frame {
    float w, h, s;  // canvas size and scale (pixels per 1/64 of the brick height)
};

// The common slab shape, which painters copy and then adjust field by field. On a canvas 128
// pixels high s is 2, giving a radius of 14, a bevel of 13 and an outline of 3.2 pixels.
SlabStyle Style(const Frame& f) {
    SlabStyle st;
    st.radius = 7.0f * f.s;
    st.bevel = 6.5f * f.s;
    st.outline = 1.6f * f.s;
    return st;
}

// Alpha is ignored, and a channel even slightly below 1 makes the colour count as coloured.
bool IsWhite(const Colour& c) {
    return c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f;
}

void Coloured(Canvas& c, const Frame& f, Colour base) {
    const bool white = IsWhite(base);
    SlabStyle st = Style(f);
    // A white brick needs a deeper shade to show its bevel at all, and gloss would vanish on it.
    if (white) st.strength = 0.7f, st.outlineDarken = 0.6f;
    PaintSlab(c, 0, 0, f.w, f.h, st, [base](float, float) { return base; });
    PaintGloss(c, 0, 0, f.w, f.h, 5.0f * f.s, white ? 0.0f : 0.42f, 0.36f);
    // A thin lower reflection line adds the glassy look without touching the middle.
    const float y = f.h - 9.0f * f.s;
    // On a white brick the alpha is 0, so the line leaves no mark there.
    DrawLine(c, {10.0f * f.s, y}, {f.w - 10.0f * f.s, y}, 1.4f * f.s,
             WithAlpha(kWhite, white ? 0.0f : 0.18f));
}

// Cracks wander from an edge towards the middle, with a light lip below the dark line for depth.
void Crack(Canvas& c, const Frame& f, Rng& rng, float length) {
    std::vector<Vec2> pts;
    // The crack starts at a random place on one edge, with dir in degrees pointing into the brick.
    // As y grows downwards, 90 leads down from the top edge and 270 leads up from the bottom one.
    const int side = rng.Int(0, 4);
    Vec2 p;
    float dir;
    switch (side) {
        case 0:
            p = {rng.Range(0.15f, 0.85f) * f.w, 0.0f}, dir = 90.0f;
            break;
        case 1:
            p = {f.w, rng.Range(0.2f, 0.8f) * f.h}, dir = 180.0f;
            break;
        case 2:
            p = {rng.Range(0.15f, 0.85f) * f.w, f.h}, dir = 270.0f;
            break;
        default:
            p = {0.0f, rng.Range(0.2f, 0.8f) * f.h}, dir = 0.0f;
            break;
    }
    pts.push_back(p);
    const int steps = 5;
    // The length is given in brick heights: 0.845 on a 64 pixel high canvas is about 54 pixels, or
    // 10.8 for each of the five steps.
    const float step = length * f.h / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        // Each turn is added to the previous heading rather than to the first one, so the crack
        // wanders and can bend well away from its starting direction.
        dir += rng.Range(-38.0f, 38.0f);
        const float a = dir * std::numbers::pi_v<float> / 180.0f;
        p = {p.x + std::cos(a) * step, p.y + std::sin(a) * step};
        pts.push_back(p);
    }
    // The lip is the same path moved down and is drawn first; the dark line then covers most of it
    // and leaves a light lower edge.
    std::vector<Vec2> lip = pts;
    for (Vec2& q : lip) q.y += 1.2f * f.s;
    DrawPolyline(c, lip, 1.6f * f.s, Rgb(200, 196, 188, 0.55f));
    DrawPolyline(c, pts, 1.9f * f.s, Rgb(38, 34, 32, 0.95f));
    // A branch from the middle of the crack.
    const Vec2 m = pts[static_cast<size_t>(steps / 2)];
    // The branch turns 50 to 110 degrees to either side of the heading of the last step, not of
    // the step at the point where it begins. It is 1.4 steps long.
    const float a = (dir + rng.Range(50.0f, 110.0f) * (rng.Int(0, 2) ? 1.0f : -1.0f)) *
                    std::numbers::pi_v<float> / 180.0f;
    const Vec2 e{m.x + std::cos(a) * step * 1.4f, m.y + std::sin(a) * step * 1.4f};
    DrawLine(c, m, e, 1.3f * f.s, Rgb(45, 40, 38, 0.9f));
}

void Stone(Canvas& c, const Frame& f, int stage, uint32_t seed) {
    const float s = f.s;
    // The texture seed leaves the stage out, so for one seed the grain stays in place while the
    // brick wears down.
    const uint32_t texSeed = seed * 31u + 5u;
    PaintSlab(c, 0, 0, f.w, f.h, Style(f), [=](float px, float py) {
        const float n = Fbm(px / (9.0f * s), py / (9.0f * s), texSeed, 3);
        const float grain = Hash01(static_cast<int>(px), static_cast<int>(py), texSeed + 1) * 0.08f;
        // Each stage takes 0.04 off the brightness factor, which makes stage 3 darker than stage 1
        // by 0.08.
        const float k = 0.78f + 0.42f * n + grain - 0.04f * static_cast<float>(stage);
        return Shade(Rgb(140, 134, 126), k);
    });
    // The stage is part of this seed, so pits and cracks fall in different places at each stage,
    // unlike the grain.
    Rng rng(seed * 977u + static_cast<uint64_t>(stage));
    // Pits and pebbles in every stage; cracks from the second hit on.
    for (int i = 0; i < 7; ++i) {
        const float x = rng.Range(0.1f, 0.9f) * f.w, y = rng.Range(0.15f, 0.85f) * f.h,
                    r = rng.Range(1.2f, 2.6f) * s;
        // The light disc lies 0.8 units lower and the dark one covers most of it, leaving a bright
        // crescent under the pit that makes it look sunken.
        FillCircle(c, x, y + 0.8f * s, r, Rgb(210, 204, 196, 0.35f));
        FillCircle(c, x, y, r, Rgb(70, 66, 62, 0.5f));
    }
    const int cracks = stage == 1 ? 0 : (stage == 2 ? 2 : 4);
    // Narrow bricks get shorter cracks. At stage 3 a crack is 0.9 * 1.3 = 1.17 brick heights long
    // on a wide brick and about 0.82 on a small one.
    const float scale = f.w > f.h * 1.5f ? 1.0f : 0.7f;
    for (int i = 0; i < cracks; ++i) Crack(c, f, rng, (stage == 3 ? 0.9f : 0.65f) * scale * 1.3f);
    // This comes after the cracks, because anything drawn later would paint over the bites again.
    if (stage == 3) {
        // Chipped corners: bites out of the slab.
        const std::array<Vec2, 2> corners = {Vec2{f.w, 0.0f}, Vec2{0.0f, f.h}};
        // The top right and bottom left corners are the centres of the bites. The loops are
        // clamped to the canvas, since three quarters of each circle lie outside it.
        for (const Vec2& k : corners) {
            const float r = 8.0f * s;
            for (int y = std::max(0, static_cast<int>(k.y - r));
                 y < std::min(c.h, static_cast<int>(k.y + r) + 1); ++y) {
                for (int x = std::max(0, static_cast<int>(k.x - r));
                     x < std::min(c.w, static_cast<int>(k.x + r) + 1); ++x) {
                    const float d =
                        SdCircle(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, k.x, k.y, r);
                    // The bite has to lower the alpha, so pixels are read, changed and written
                    // back. The distance d is negative inside the circle: at -0.5 or less the
                    // pixel becomes fully transparent, at 0 it keeps half its alpha and is shaded
                    // by 0.775, and from 0.5 outwards it is left alone. The darker shade gives the
                    // broken edge some depth.
                    if (d < 0.5f) {
                        Colour p = c.Get(x, y);
                        const float keep = Saturate(d + 0.5f);
                        p = d < -1.5f * s ? p : Shade(p, 0.55f + 0.45f * keep);
                        p.a *= keep;
                        c.Set(x, y, p);
                    }
                }
            }
        }
    }
}

void Ice(Canvas& c, const Frame& f, uint32_t seed) {
    const float s = f.s;
    SlabStyle st = Style(f);
    st.strength = 0.75f;
    st.outlineDarken = 0.8f;
    PaintSlab(c, 0, 0, f.w, f.h, st, [=](float px, float py) {
        const float n = Fbm(px / (14.0f * s), py / (10.0f * s), seed + 11u, 2);
        // The body is translucent, with alpha starting from 0.42, so whatever lies behind the
        // brick shows through the ice.
        return Rgb(168, 222, 255, 0.42f + 0.14f * n);
    });
    // Facet streaks across the block.
    const float slant = f.h * 0.6f;
    for (int i = 0; i < 3; ++i) {
        // The streaks have their feet at 0.12, 0.46 and 0.80 of the width and are 4, 7 and 4 units
        // wide, which keeps them from looking like a regular pattern.
        const float x0 = (0.12f + 0.34f * static_cast<float>(i)) * f.w;
        const std::array<Vec2, 4> band = {
            Vec2{x0, f.h * 0.9f}, Vec2{x0 + slant, f.h * 0.1f},
            Vec2{x0 + slant + (4.0f + 3.0f * static_cast<float>(i % 2)) * s, f.h * 0.1f},
            Vec2{x0 + (4.0f + 3.0f * static_cast<float>(i % 2)) * s, f.h * 0.9f}};
        FillPolygon(c, band, WithAlpha(kWhite, 0.28f));
    }
    PaintGloss(c, 0, 0, f.w, f.h, 5.0f * s, 0.45f, 0.3f);
    // Frost sparkles.
    Rng rng(seed + 3u);
    for (int i = 0; i < 6; ++i) {
        FillGlow(c, rng.Range(0.1f, 0.9f) * f.w, rng.Range(0.15f, 0.85f) * f.h, rng.Range(2.5f, 4.0f) * s,
                 WithAlpha(kWhite, 0.9f));
    }
}

// An arrow head pointing up, centred on cx, cy. The size is half its width: 11 gives a path 22
// wide and 13.2 high, before the line width is added.
void Chevron(Canvas& c, float cx, float cy, float size, float width, Colour col) {
    const std::array<Vec2, 3> pts = {Vec2{cx - size, cy + size * 0.6f}, Vec2{cx, cy - size * 0.6f},
                                     Vec2{cx + size, cy + size * 0.6f}};
    DrawPolyline(c, pts, width, col);
}

void Oneway(Canvas& c, const Frame& f) {
    const float s = f.s;
    PaintSlab(c, 0, 0, f.w, f.h, Style(f),
              [=](float, float py) { return Mix(Rgb(40, 150, 150), Rgb(14, 60, 72), Saturate(py / f.h)); });
    PaintGloss(c, 0, 0, f.w, f.h, 5.0f * s, 0.25f, 0.3f);
    // Columns are centred in equal shares of the width: at 1/6, 1/2 and 5/6 for three, or in the
    // middle for one.
    const int columns = f.w > f.h * 1.5f ? 3 : 1;
    for (int i = 0; i < columns; ++i) {
        const float cx = f.w * (static_cast<float>(i) + 0.5f) / static_cast<float>(columns);
        for (int k = 0; k < 2; ++k) {
            const float cy = f.h * (0.36f + 0.3f * static_cast<float>(k));
            // The shadow is 1.5 units lower and 2 units thicker than the arrow, so it must be
            // drawn before it. The upper arrow is the brighter of each pair, which strengthens the
            // upward direction.
            Chevron(c, cx, cy + 1.5f * s, 11.0f * s, 7.0f * s, Rgb(0, 30, 40, 0.5f));
            Chevron(c, cx, cy, 11.0f * s, 5.0f * s, k == 0 ? Rgb(200, 255, 245) : Rgb(120, 235, 220, 0.85f));
        }
    }
}

void Solid(Canvas& c, const Frame& f, uint32_t seed) {
    const float s = f.s;
    SlabStyle st = Style(f);
    st.radius = 4.0f * s;
    st.bevel = 8.0f * s;
    st.strength = 0.75f;
    PaintSlab(c, 0, 0, f.w, f.h, st, [=](float px, float py) {
        // The hash cells are long in x, 18 units, and under two pixels high in y, which gives
        // horizontal brush strokes. Their height is in plain pixels, so the strokes stay fine at a
        // larger scale.
        const float brushed =
            Hash01(static_cast<int>(py * 0.7f), static_cast<int>(px / (18.0f * s)), seed) * 0.08f;
        return Shade(Steel(Saturate(py / f.h)), 0.92f + brushed);
    });
    // An inset plate line and four rivets.
    const float in = 10.0f * s;
    Fill(
        c, in, in, f.w - in, f.h - in,
        [=](float px, float py) {
            // The absolute value turns the distance to a filled plate into the distance to its
            // border, and subtracting 0.8 units leaves just a thin line along it.
            return std::fabs(SdRoundRect(px, py, f.w * 0.5f, f.h * 0.5f, f.w * 0.5f - in, f.h * 0.5f - in,
                                         3.0f * s)) -
                   0.8f * s;
        },
        [](float, float py) { return py < 0 ? Rgb(0, 0, 0) : Rgb(60, 66, 78, 0.55f); });
    // A rivet centred 6 units in with radius 3.6 ends at 9.6, just short of the plate line's
    // rectangle at 10. Changing one of these numbers calls for a look at the others.
    const float r = 3.6f * s, m = 6.0f * s;
    const std::array<Vec2, 4> rivets = {Vec2{m, m}, Vec2{f.w - m, m}, Vec2{m, f.h - m},
                                        Vec2{f.w - m, f.h - m}};
    for (const Vec2& p : rivets) {
        FillCircle(c, p.x + 0.8f * s, p.y + 1.0f * s, r, Rgb(30, 32, 40, 0.6f));
        Fill(
            c, p.x - r, p.y - r, p.x + r, p.y + r,
            [=](float px, float py) { return SdCircle(px, py, p.x, p.y, r); },
            [=](float px, float py) {
                // The offsets are divided by the radius, so the shading gets coordinates from -1
                // to 1 across the rivet.
                return SphereShade(Rgb(190, 196, 208), (px - p.x) / r, (py - p.y) / r);
            });
    }
}

// There is no slab here, just a faint film with a brighter rim.
void Invisible(Canvas& c, const Frame& f) {
    const float s = f.s, r = 7.0f * s, w = 2.0f * s;
    const float cx = f.w * 0.5f, cy = f.h * 0.5f;
    Fill(
        c, 0, 0, f.w, f.h, [=](float px, float py) { return SdRoundRect(px, py, cx, cy, cx, cy, r); },
        [=](float px, float py) {
            const float d = -SdRoundRect(px, py, cx, cy, cx, cy, r);
            // Here d is the depth inside the shape. The edge term is 1 down to 2 units and reaches
            // 0 at 3, so the alpha falls from 0.295 at the rim to 0.035 in the middle.
            const float edge = 1.0f - Saturate((d - w) / (1.0f * s));
            return WithAlpha(Rgb(220, 235, 255), 0.035f + 0.26f * edge);
        });
    // Slightly brighter corner brackets hint at the brick's extent.
    const float k = 12.0f * s, in = 1.5f * s;
    // Each bracket lists arm end, corner, arm end, so that one polyline draws both arms, each 10.5
    // units long.
    const std::array<std::array<Vec2, 3>, 4> brackets = {
        {{Vec2{in, k}, Vec2{in, in}, Vec2{k, in}},
         {Vec2{f.w - k, in}, Vec2{f.w - in, in}, Vec2{f.w - in, k}},
         {Vec2{in, f.h - k}, Vec2{in, f.h - in}, Vec2{k, f.h - in}},
         {Vec2{f.w - k, f.h - in}, Vec2{f.w - in, f.h - in}, Vec2{f.w - in, f.h - k}}}};
    for (const auto& b : brackets) DrawPolyline(c, b, 2.0f * s, WithAlpha(kWhite, 0.22f));
}

// The points are laid out around the origin in a shape 44 high, from -22 to 22, so dividing hgt by
// 44 gives the factor that makes the bolt exactly hgt high.
void Bolt(Canvas& c, float cx, float cy, float hgt, Colour col) {
    const float k = hgt / 44.0f;
    std::array<Vec2, 7> pts = {Vec2{4, -22}, Vec2{-11, 3}, Vec2{-1, 3}, Vec2{-5, 22},
                               Vec2{11, -4}, Vec2{1, -4},  Vec2{7, -22}};
    for (Vec2& p : pts) p = {cx + p.x * k, cy + p.y * k};
    FillPolygon(c, pts, col);
}

void Speedup(Canvas& c, const Frame& f) {
    const float s = f.s;
    PaintSlab(c, 0, 0, f.w, f.h, Style(f), [=](float px, float py) {
        const float t = Saturate(py / f.h), u = Saturate(px / f.w);
        return Mix(Mix(Rgb(120, 70, 255), Rgb(40, 20, 140), t), Rgb(60, 150, 255), 0.25f * u);
    });
    PaintGloss(c, 0, 0, f.w, f.h, 5.0f * s, 0.3f, 0.34f);
    const float cx = f.w * 0.5f, cy = f.h * 0.5f;
    // The chevrons reach 36 units from the centre, so they are left to the wide brick.
    if (f.w > f.h * 1.5f) {
        // Double chevrons either side of the bolt say "faster".
        for (int side = -1; side <= 1; side += 2) {
            for (int k = 0; k < 2; ++k) {
                const float x = cx + static_cast<float>(side) * (26.0f + 10.0f * static_cast<float>(k)) * s;
                // The sign of d follows the side, so the arms trail towards the centre and the
                // tips, at 26 and 36 units, point outwards on both sides.
                const float d = 7.0f * s * static_cast<float>(side);
                const std::array<Vec2, 3> pts = {Vec2{x - d, cy - 10.0f * s}, Vec2{x, cy},
                                                 Vec2{x - d, cy + 10.0f * s}};
                DrawPolyline(c, pts, 4.0f * s, Rgb(255, 240, 150, 0.9f));
            }
        }
    }
    // Glow, shadow, bolt and pale core are stacked in this order. The core is the same bolt at
    // height 30 instead of 46, which leaves a yellow border around it.
    FillGlow(c, cx, cy, 26.0f * s, Rgb(255, 240, 120, 0.55f));
    Bolt(c, cx + 1.5f * s, cy + 2.0f * s, 46.0f * s, Rgb(60, 20, 80, 0.55f));
    Bolt(c, cx, cy, 46.0f * s, Rgb(255, 226, 60));
    Bolt(c, cx - 0.5f * s, cy, 30.0f * s, Rgb(255, 252, 220));
}

// The points alternate between tips at r and notches at 0.16 r on both axes. For r 10 a notch lies
// about 2.3 from the centre, which gives four thin rays.
void Sparkle(Canvas& c, float cx, float cy, float r, Colour col) {
    const std::array<Vec2, 8> pts = {Vec2{cx, cy - r}, Vec2{cx + r * 0.16f, cy - r * 0.16f},
                                     Vec2{cx + r, cy}, Vec2{cx + r * 0.16f, cy + r * 0.16f},
                                     Vec2{cx, cy + r}, Vec2{cx - r * 0.16f, cy + r * 0.16f},
                                     Vec2{cx - r, cy}, Vec2{cx - r * 0.16f, cy - r * 0.16f}};
    FillGlow(c, cx, cy, r * 0.7f, WithAlpha(col, 0.7f));
    FillPolygon(c, pts, col);
}

void Gold(Canvas& c, const Frame& f) {
    const float s = f.s;
    SlabStyle st = Style(f);
    st.strength = 0.7f;
    st.outlineDarken = 0.5f;
    PaintSlab(c, 0, 0, f.w, f.h, st, [=](float px, float py) {
        const float t = Saturate(py / f.h);
        // Both halves of the gradient use the same colour at t 0.45, so no seam shows where they
        // meet.
        Colour col = t < 0.45f ? Mix(Rgb(255, 236, 140), Rgb(240, 184, 40), t / 0.45f)
                               : Mix(Rgb(240, 184, 40), Rgb(168, 104, 10), (t - 0.45f) / 0.55f);
        // A diagonal sheen band.
        const float band = std::fabs((px - f.w * 0.35f) + (py - f.h * 0.5f) * 0.9f);
        col = Mix(col, Rgb(255, 250, 220), 0.6f * (1.0f - SmoothStep(0.0f, 9.0f * s, band)));
        return col;
    });
    PaintGloss(c, 0, 0, f.w, f.h, 5.0f * s, 0.35f, 0.32f);
    Sparkle(c, f.w - 14.0f * s, 14.0f * s, 10.0f * s, Rgb(255, 255, 240));
    Sparkle(c, 15.0f * s, f.h - 16.0f * s, 6.0f * s, Rgb(255, 255, 240, 0.85f));
}

void Rainbow(Canvas& c, const Frame& f) {
    const float s = f.s;
    static const std::array<Colour, 6> bands = {Rgb(235, 40, 50), Rgb(255, 140, 20), Rgb(255, 220, 30),
                                                Rgb(70, 200, 70), Rgb(40, 130, 240), Rgb(150, 60, 210)};
    const float stripe = 10.0f * s;
    PaintSlab(c, 0, 0, f.w, f.h, Style(f), [=](float px, float py) {
        // Adding 0.6 of y slants the stripes, each 10 units wide along x. With s 1, pixel x 29 at
        // y 0 gives u 2.9: stripe 2, yellow, is then half mixed with green, because blending fills
        // the last fifth of a stripe.
        const float u = (px + py * 0.6f) / stripe;
        const float fu = u - std::floor(u);
        const int i = static_cast<int>(std::floor(u)) % 6;
        // Adding 6 before the remainder keeps the index from going negative, and adding 7 picks
        // the next stripe, with violet running back into red.
        const Colour a = bands[static_cast<size_t>((i + 6) % 6)], b = bands[static_cast<size_t>((i + 7) % 6)];
        return Mix(a, b, SmoothStep(0.8f, 1.0f, fu));
    });
    PaintGloss(c, 0, 0, f.w, f.h, 5.0f * s, 0.5f, 0.4f);
}

void Timer(Canvas& c, const Frame& f) {
    const float s = f.s;
    PaintSlab(c, 0, 0, f.w, f.h, Style(f),
              [=](float, float py) { return Mix(Rgb(40, 84, 150), Rgb(18, 36, 80), Saturate(py / f.h)); });
    PaintGloss(c, 0, 0, f.w, f.h, 5.0f * s, 0.28f, 0.32f);
    const float cx = f.w * 0.5f, cy = f.h * 0.5f, r = 24.0f * s;
    // The studs reach 48 units from the centre, so the small brick shows the dial alone.
    if (f.w > f.h * 1.5f) {
        // Side studs like the bells of an alarm clock.
        for (int side = -1; side <= 1; side += 2) {
            const float x = cx + static_cast<float>(side) * 42.0f * s;
            Fill(
                c, x - 7 * s, cy - 7 * s, x + 7 * s, cy + 7 * s,
                [=](float px, float py) { return SdCircle(px, py, x, cy, 6.0f * s); },
                [=](float px, float py) {
                    return SphereShade(Rgb(255, 200, 60), (px - x) / (6.0f * s), (py - cy) / (6.0f * s));
                });
        }
    }
    FillCircle(c, cx + 1.0f * s, cy + 1.5f * s, r + 1.0f * s, Rgb(0, 0, 20, 0.5f));
    Fill(
        c, cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return SdCircle(px, py, cx, cy, r); },
        [=](float px, float py) {
            const float d = Length(px - cx, py - cy) / r;
            Colour face = Mix(Rgb(255, 255, 250), Rgb(214, 220, 230), Saturate((py - (cy - r)) / (2.0f * r)));
            // The gold rim begins at 0.8 of the radius, and the short blend up to 0.86 softens its
            // inner edge.
            return Mix(face, Rgb(220, 160, 40), SmoothStep(0.8f, 0.86f, d));
        });
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 6.0f;
        // Each third mark, at 12, 3, 6 and 9 o'clock, is longer and thicker. The marks end at 0.76
        // of the radius, inside the rim.
        const float r0 = (i % 3 == 0 ? 0.58f : 0.66f) * r, r1 = 0.76f * r;
        DrawLine(c, {cx + std::cos(a) * r0, cy + std::sin(a) * r0},
                 {cx + std::cos(a) * r1, cy + std::sin(a) * r1}, (i % 3 == 0 ? 2.6f : 1.6f) * s,
                 Rgb(40, 44, 60));
    }
    // Hands at ten past ten.
    const float hour = -150.0f * std::numbers::pi_v<float> / 180.0f,
                minute = -30.0f * std::numbers::pi_v<float> / 180.0f;
    // Angles start at three o'clock and run clockwise, because y grows downwards. Twelve is -90,
    // so ten o'clock is 60 degrees before it, at -150, and ten minutes is 60 after it, at -30.
    DrawLine(c, {cx, cy}, {cx + std::cos(hour) * r * 0.42f, cy + std::sin(hour) * r * 0.42f}, 3.4f * s,
             Rgb(30, 34, 50));
    DrawLine(c, {cx, cy}, {cx + std::cos(minute) * r * 0.62f, cy + std::sin(minute) * r * 0.62f}, 2.6f * s,
             Rgb(30, 34, 50));
    // The hub goes on last to cover the place where the two hands meet.
    FillCircle(c, cx, cy, 2.8f * s, Rgb(223, 14, 25));
}

}  // namespace

// The canvas size alone sets the scale and the layout, so the caller chooses between the wide and
// the small brick by the canvas it passes. The seed matters just to stone, ice and solid bricks.
void PaintBrick(Canvas& c, int kind, uint32_t seed) {
    const Frame f{static_cast<float>(c.w), static_cast<float>(c.h), static_cast<float>(c.h) / 64.0f};
    const CBrickKinds::KIND& row = KindRow(kind);
    using LOOK = CBrickKinds::LOOK;
    switch (row.look) {
        case LOOK::COLOURED:
            // The colour is looked up by the kind itself, while the row supplies the look and, for
            // stone, the stage of damage.
            return Coloured(c, f, PaletteColour(kind));
        case LOOK::STONE:
            return Stone(c, f, row.stage, seed);
        case LOOK::ICE:
            return Ice(c, f, seed);
        case LOOK::ONEWAY:
            return Oneway(c, f);
        case LOOK::SOLID:
            return Solid(c, f, seed);
        case LOOK::INVISIBLE:
            return Invisible(c, f);
        case LOOK::SPEEDUP:
            return Speedup(c, f);
        case LOOK::GOLD:
            return Gold(c, f);
        case LOOK::RAINBOW:
            return Rainbow(c, f);
        case LOOK::TIMER:
            return Timer(c, f);
        // A kind without a look leaves the canvas as it was.
        case LOOK::NONE:
            return;
    }
}

}  // namespace art
