// Advert and consent art, painted from the play field's own bricks, balls and bats.
#include "visuals/art/ad_art.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "visuals/art/brick_art.hpp"
#include "visuals/art/noise.hpp"
#include "visuals/art/palette.hpp"
#include "visuals/art/play_art.hpp"
#include "visuals/art/shading.hpp"

namespace art {

namespace {

// Paints the house advert pictures, the close button and the consent emblem into whatever canvas
// the caller hands over. The banner and the three cards build up from back to front: glowing
// panel, stars, then bricks or ships, balls and a bat, so a later step covers an earlier one.
// Layout is taken as fractions of the canvas's width or height, which lets one painter serve
// several sprite sizes; only star sizes and the panel's bright rim are fixed in pixels. Bricks,
// balls, bats and ships go through sub-canvases handed to the play field's painters. Nothing is
// kept between calls, and the seeds are constants.
const Colour kEdge = Rgb(90, 210, 255);

/// A sub-canvas of c at (x, y), clipped to c.
Canvas Region(const Canvas& c, int x, int y, int w, int h) {
    // An origin past the right or bottom edge ends up on that edge with a size of 0, and a box
    // that sticks out loses the excess: on a canvas 100 wide, x 90 with w 20 leaves a width of 10.
    x = std::clamp(x, 0, c.w);
    y = std::clamp(y, 0, c.h);
    // The parent's own offset is added because c may itself be a region of the shared atlas.
    return Canvas{c.image, c.ox + x, c.oy + y, std::min(w, c.w - x), std::min(h, c.h - y)};
}

/// The dark rounded panel with a glowing rim that every card sits on.
void PaintCardBody(Canvas& c, float radius, float glow) {
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
    // The panel is inset by the glow width on every side, which leaves the halo room to fade out
    // before the canvas ends.
    const float cx = w * 0.5f, cy = h * 0.5f, hw = cx - glow, hh = cy - glow;
    FillAll(c, [=](float px, float py) {
        const float d = SdRoundRect(px, py, cx, cy, hw, hh, radius);
        if (d > 0.0f) {
            // d is the distance outside the panel, so g falls from 1 at its edge to 0 at the glow
            // width. Squaring it makes the halo drop quickly: halfway out the alpha is 0.5 * 0.25
            // = 0.125.
            const float g = 1.0f - Saturate(d / glow);
            return WithAlpha(kEdge, 0.5f * g * g);
        }
        const float t = Saturate((py - (cy - hh)) / (2.0f * hh));
        Colour body = Mix(Rgb(30, 24, 78), Rgb(6, 8, 24), t);
        // Inside, d is negative; the rim is brightest at the edge and gone 3 pixels in.
        const float rim = 1.0f - Saturate((-d) / 3.0f);
        return Mix(body, Mix(kEdge, Rgb(255, 255, 255), 0.4f), rim);
    });
}

/// Scattered small stars over the rectangle, from a fixed seed so the card looks the same every run.
void PaintStars(Canvas& c, float x0, float y0, float x1, float y1, int count, uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        // The second argument picks a separate hash for x, y and size. Sharing one would tie a
        // star's position to its size and line the stars up on a diagonal.
        const float fx = Hash01(i, 0, seed);
        const float fy = Hash01(i, 1, seed);
        const float fs = Hash01(i, 2, seed);
        const float r = 0.8f + 1.6f * fs;
        FillGlow(c, x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy, r * 3.0f,
                 Rgb(200, 230, 255, 0.35f + 0.4f * fs));
        FillCircle(c, x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy, r * 0.6f, Rgb(255, 255, 255, 0.9f));
    }
}

/// A ball of `size` pixels centred at (cx, cy), with a faint trail below it.
void PaintBallAt(Canvas& c, float cx, float cy, float size, int colour) {
    // The glow goes down first so that the ball covers its middle.
    FillGlow(c, cx, cy, size * 1.2f, WithAlpha(PaletteColour(colour), 0.45f));
    Canvas ball = Region(c, static_cast<int>(cx - size * 0.5f), static_cast<int>(cy - size * 0.5f),
                         static_cast<int>(size), static_cast<int>(size));
    PaintBall(ball, colour);
}

/// A normal bat (two ends and a centre) with its top-left corner at (x, y), pieces `h` pixels high.
void PaintBatAt(Canvas& c, int x, int y, int h, int colour) {
    // The whole bat is twice h wide when h is even, and callers subtract h from a centre x to
    // place it. An odd h loses a pixel: 27 gives 13 + 27 + 13 = 53.
    const int end = h / 2, centre = h;
    Canvas left = Region(c, x, y, end, h);
    PaintBatPiece(left, 0, colour);
    Canvas middle = Region(c, x + end, y, centre, h);
    PaintBatPiece(middle, 1, colour);
    Canvas right = Region(c, x + end + centre, y, end, h);
    PaintBatPiece(right, 2, colour);
}

}  // namespace

void PaintAdBanner(Canvas& c) {
    // Everything but the panel's width and the stars' spread scales with the height, so the wall
    // keeps its shape at the left however long the strip is. At 728 x 90 the bricks are 32 x 16
    // and the wall runs from x 27 to 155.
    const float h = static_cast<float>(c.h);
    PaintCardBody(c, h * 0.22f, h * 0.06f);
    PaintStars(c, h * 0.1f, h * 0.1f, static_cast<float>(c.w) - h * 0.1f, h * 0.9f, 18, 41u);
    // Two rows of bricks, a ball and a bat on the left third.
    const int bw = static_cast<int>(h * 0.36f), bh = static_cast<int>(h * 0.18f);
    const int x0 = static_cast<int>(h * 0.3f), y0 = static_cast<int>(h * 0.2f);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 4; ++col) {
            Canvas brick = Region(c, x0 + col * bw, y0 + row * bh, bw, bh);
            // The index 0 to 7 gives kinds 1 to 8 and a different seed for each brick, so no two
            // share a texture seed.
            PaintBrick(brick, 1 + (row * 4 + col) % kColours, 900u + static_cast<uint32_t>(row * 4 + col));
        }
    }
    PaintBallAt(c, static_cast<float>(x0) + 2.6f * static_cast<float>(bw), h * 0.64f, h * 0.2f, 2);
    PaintBatAt(c, x0 + bw, static_cast<int>(h * 0.72f), static_cast<int>(h * 0.16f), 4);
}

void PaintAdCard(Canvas& c) {
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
    const float glow = w * 0.03f;
    PaintCardBody(c, w * 0.07f, glow);
    PaintStars(c, glow * 2.0f, glow * 2.0f, w - glow * 2.0f, h * 0.55f, 60, 77u);
    // A rainbow wall: one row per colour, a few bricks knocked out.
    const int cols = 7, rows = 5;
    // Whole-pixel bricks butt together without seams; the remainder goes into the side margins. At
    // a width of 480, bw is 54, the wall is 378 wide and x0 is 51.
    const int bw = static_cast<int>(w * 0.8f / static_cast<float>(cols));
    const int bh = bw / 2;
    const int x0 = static_cast<int>((w - static_cast<float>(bw * cols)) * 0.5f);
    const int y0 = static_cast<int>(h * 0.08f);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if ((row == 3 && col == 2) || (row == 4 && (col == 1 || col == 2 || col == 5))) continue;
            Canvas brick = Region(c, x0 + col * bw, y0 + row * bh, bw, bh);
            // The top row is stone with gold in columns 1 and 4. Below it, kinds shift by two per
            // row: row 1 runs 3 to 9, and row 4 starts at 9, 10 and wraps round to 1.
            const int kind =
                row == 0 ? KindValue(col % 3 == 1 ? CBrickKinds::COLOUR::GOLD : CBrickKinds::COLOUR::STONE1)
                         : 1 + (row * 2 + col) % kColours;
            PaintBrick(brick, kind, 1300u + static_cast<uint32_t>(row * cols + col));
        }
    }
    // The ball on its way up through the gap, with a dotted trail from the bat.
    const float ballX = static_cast<float>(x0) + 2.5f * static_cast<float>(bw);
    const float ballY = static_cast<float>(y0 + rows * bh) + static_cast<float>(bh) * 1.4f;
    const float batY = h * 0.5f;
    for (int i = 1; i <= 5; ++i) {
        // Sixths leave out both ends, so no dot is centred on the ball or the bat. Towards the bat
        // the dots grow and fade, alpha falling from about 0.42 to 0.08.
        const float t = static_cast<float>(i) / 6.0f;
        FillCircle(c, ballX + (w * 0.56f - ballX) * t, ballY + (batY - ballY) * t, w * 0.006f * (1.0f + t),
                   Rgb(255, 255, 255, 0.5f * (1.0f - t)));
    }
    PaintBallAt(c, ballX, ballY, w * 0.07f, 2);
    const int batH = static_cast<int>(w * 0.06f);
    PaintBatAt(c, static_cast<int>(w * 0.56f) - batH, static_cast<int>(batY), batH, 4);
}

void PaintAdCardShips(Canvas& c) {
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
    const float glow = w * 0.03f;
    PaintCardBody(c, w * 0.07f, glow);
    PaintStars(c, glow * 2.0f, glow * 2.0f, w - glow * 2.0f, h * 0.55f, 70, 91u);
    // Five power-up ships on their way down, each a little lower than the last.
    const int size = static_cast<int>(w * 0.15f);
    for (int type = 1; type <= 5; ++type) {
        const float t = static_cast<float>(type - 1) / 4.0f;
        // Ships are 0.16 of the width apart and 0.15 wide, so their boxes stay clear of each
        // other.
        const int x = static_cast<int>(w * (0.12f + 0.64f * t));
        // The remainder runs 3, 1, 4, 2, 0 for types 1 to 5, which staggers the ships: the third
        // hangs lowest at 0.28 of the height and the fifth highest at 0.08.
        const int y = static_cast<int>(h * (0.08f + 0.05f * static_cast<float>((type * 3) % 5)));
        FillGlow(c, static_cast<float>(x + size / 2), static_cast<float>(y + size / 2),
                 static_cast<float>(size), WithAlpha(SpaceshipColour(type), 0.3f));
        Canvas ship = Region(c, x, y, size, size);
        PaintSpaceship(ship, type);
    }
    // A laser bat firing two bolts up at them.
    const float batY = h * 0.5f;
    const int batH = static_cast<int>(w * 0.06f);
    const int batX = static_cast<int>(w * 0.5f) - batH;
    for (int side = 0; side < 2; ++side) {
        // 0.2 and 1.8 bat heights lie equally far from the middle of a bat two heights wide, one
        // over each end piece.
        const float x = static_cast<float>(batX) + static_cast<float>(batH) * (side == 0 ? 0.2f : 1.8f);
        DrawLine(c, {x, batY - h * 0.04f}, {x, batY - h * 0.16f}, w * 0.012f, Rgb(255, 90, 90, 0.85f));
    }
    PaintBatAt(c, batX, static_cast<int>(batY), batH, 1);
}

void PaintAdCardStone(Canvas& c) {
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
    const float glow = w * 0.03f;
    PaintCardBody(c, w * 0.07f, glow);
    PaintStars(c, glow * 2.0f, glow * 2.0f, w - glow * 2.0f, h * 0.55f, 50, 113u);
    // A fortress of stone and solid bricks round a gold heart, three balls at work on it.
    const int cols = 7, rows = 6;
    const int bw = static_cast<int>(w * 0.8f / static_cast<float>(cols));
    const int bh = bw / 2;
    const int x0 = static_cast<int>((w - static_cast<float>(bw * cols)) * 0.5f);
    const int y0 = static_cast<int>(h * 0.07f);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const bool edge = row == 0 || col == 0 || col == cols - 1;
            const bool heart = (row == 2 || row == 3) && (col == 3);
            if (row == rows - 1 && (col == 2 || col == 4)) continue;
            // Later tests override earlier ones: stone, then solid on the top and sides, then
            // gold, then ice. Row 3, column 3 has a sum of 6, which would make it ice, but the
            // heart test keeps it gold.
            CBrickKinds::COLOUR kind = CBrickKinds::COLOUR::STONE2;
            if (edge) kind = CBrickKinds::COLOUR::SOLID;
            if (heart) kind = CBrickKinds::COLOUR::GOLD;
            if (!edge && !heart && (row + col) % 3 == 0) kind = CBrickKinds::COLOUR::ICE;
            Canvas brick = Region(c, x0 + col * bw, y0 + row * bh, bw, bh);
            PaintBrick(brick, KindValue(kind), 1700u + static_cast<uint32_t>(row * cols + col));
        }
    }
    const float below = static_cast<float>(y0 + rows * bh);
    // This ball and the next are centred under columns 2 and 4, the two gaps in the bottom row.
    PaintBallAt(c, static_cast<float>(x0 + bw * 2) + static_cast<float>(bw) * 0.5f,
                below + static_cast<float>(bh), w * 0.06f, 3);
    PaintBallAt(c, static_cast<float>(x0 + bw * 4) + static_cast<float>(bw) * 0.5f,
                below + static_cast<float>(bh) * 2.2f, w * 0.06f, 5);
    PaintBallAt(c, w * 0.3f, h * 0.44f, w * 0.06f, 2);
    const int batH = static_cast<int>(w * 0.06f);
    PaintBatAt(c, static_cast<int>(w * 0.42f) - batH, static_cast<int>(h * 0.5f), batH, 3);
}

void PaintAdClose(Canvas& c) {
    const float w = static_cast<float>(c.w), cx = w * 0.5f, cy = static_cast<float>(c.h) * 0.5f;
    const float r = cx * 0.82f;
    FillGlow(c, cx, cy, cx, WithAlpha(kEdge, 0.4f));
    FillCircle(c, cx, cy, r, Rgb(12, 14, 34, 0.92f));
    DrawRing(c, cx, cy, r - w * 0.02f, w * 0.04f, Rgb(150, 230, 255));
    // The arms end at 0.42 * 1.41, about 0.6 of the radius from the centre, which keeps the cross
    // clear of the ring.
    const float k = r * 0.42f;
    DrawLine(c, {cx - k, cy - k}, {cx + k, cy + k}, w * 0.09f, Rgb(255, 255, 255));
    DrawLine(c, {cx - k, cy + k}, {cx + k, cy - k}, w * 0.09f, Rgb(255, 255, 255));
}

void PaintConsentEmblem(Canvas& c) {
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h), cx = w * 0.5f;
    // Points run clockwise from the top, and the left ones mirror the right: 0.88 with 0.12, 0.86
    // with 0.14, 0.7 with 0.3.
    const std::array<Vec2, 8> shield = {Vec2{cx, h * 0.05f},        Vec2{w * 0.88f, h * 0.16f},
                                        Vec2{w * 0.86f, h * 0.56f}, Vec2{w * 0.7f, h * 0.8f},
                                        Vec2{cx, h * 0.95f},        Vec2{w * 0.3f, h * 0.8f},
                                        Vec2{w * 0.14f, h * 0.56f}, Vec2{w * 0.12f, h * 0.16f}};
    std::array<Vec2, 9> outline{};
    for (size_t i = 0; i < shield.size(); ++i) outline[i] = shield[i];
    // The first point is repeated to close the line along the upper left side.
    outline[8] = shield[0];
    FillGlow(c, cx, h * 0.5f, cx, WithAlpha(kEdge, 0.35f));
    Fill(
        c, 0, 0, w, h, [&shield](float px, float py) { return SdPolygon(px, py, shield); },
        [=](float, float py) { return Mix(Rgb(40, 52, 120), Rgb(10, 12, 40), Saturate(py / h)); });
    DrawPolyline(c, outline, w * 0.02f, Rgb(150, 230, 255));
    PaintBallAt(c, cx, h * 0.42f, w * 0.26f, 2);
    // Half the ball's 0.26, so the bat comes out about as wide as the ball above it.
    const int batH = static_cast<int>(w * 0.13f);
    PaintBatAt(c, static_cast<int>(cx) - batH, static_cast<int>(h * 0.58f), batH, 4);
}

}  // namespace art
