// Backdrop art: kept dim in the middle so bricks and balls stay the brightest things on screen; the nebula is
// computed at quarter resolution, which its softness hides, to keep start-up quick.
#include "visuals/art/backdrop_art.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "visuals/art/noise.hpp"
#include "visuals/art/raster.hpp"

namespace art {

namespace {

const Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Half a step of noise before rounding to eight bits hides the bands of a slow gradient.
Colour Dither(Colour c, int x, int y, uint32_t seed) {
    const float d = (Hash01(x, y, seed) - 0.5f) / 255.0f;
    return Colour{c.r + d, c.g + d, c.b + d, c.a};
}

// The backdrops were drawn for a 540 pixel wide view; on a wider one a star's dot grows with it, so the
// sky looks the same, only sharper.
float DotScale(const Canvas& c) {
    return std::max(1.0f, static_cast<float>(c.w) / 540.0f);
}

void Dot(Canvas& c, int x, int y, int size, Colour col, float alpha) {
    for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
            if (x + dx < c.w && y + dy < c.h) c.Blend(x + dx, y + dy, col, alpha);
        }
    }
}

void Stars(Canvas& c, Rng& rng, int count, float maxAlpha) {
    const int size = static_cast<int>(std::lround(DotScale(c)));
    // Places are drawn on the 540 wide frame and scaled, so every size shows the same sky.
    const float k = static_cast<float>(c.w) / 540.0f;
    const int frameH = std::max(1, static_cast<int>(std::lround(static_cast<float>(c.h) / k)));
    for (int i = 0; i < count; ++i) {
        const int x = std::min(c.w - 1, static_cast<int>(static_cast<float>(rng.Int(0, 540)) * k));
        const int y = std::min(c.h - 1, static_cast<int>(static_cast<float>(rng.Int(0, frameH)) * k));
        const float b = rng.Range(0.15f, 1.0f);
        const float warm = rng.Range(0.0f, 1.0f);
        const Colour col = warm < 0.2f ? Rgb(255, 220, 190) : (warm > 0.8f ? Rgb(190, 210, 255) : kWhite);
        Dot(c, x, y, size, col, b * b * maxAlpha);
        if (b > 0.8f && x + size < c.w && y + size < c.h) {
            Dot(c, x + size, y, size, col, 0.35f * maxAlpha);
            Dot(c, x, y + size, size, col, 0.35f * maxAlpha);
        }
    }
}

void BrightStar(Canvas& c, float x, float y, float r, Colour col) {
    const float k = DotScale(c);
    r *= k;
    FillGlow(c, x, y, r * 3.0f, WithAlpha(col, 0.35f));
    DrawLine(c, {x - r * 3.5f, y}, {x + r * 3.5f, y}, k, WithAlpha(col, 0.35f));
    DrawLine(c, {x, y - r * 3.5f}, {x, y + r * 3.5f}, k, WithAlpha(col, 0.35f));
    FillCircle(c, x, y, r * 0.6f, kWhite);
}

// Soft-lit sphere with latitude bands and an atmosphere rim on its lit side.
void Planet(Canvas& c, float cx, float cy, float r, Colour a, Colour b, uint32_t seed, float bands) {
    const float atm = r * 0.12f;
    Fill(
        c, cx - r - atm, cy - r - atm, cx + r + atm, cy + r + atm,
        [=](float px, float py) { return SdCircle(px, py, cx, cy, r + atm); },
        [=](float px, float py) {
            const float nx = (px - cx) / r, ny = (py - cy) / r;
            const float d = std::sqrt(nx * nx + ny * ny);
            const float lit = Saturate(-(nx * 0.62f + ny * 0.55f) + 0.3f);
            if (d > 1.0f) {
                const float g = 1.0f - Saturate((d - 1.0f) * r / atm);
                return WithAlpha(Rgb(120, 200, 255), 0.5f * g * g * (0.25f + lit));
            }
            const float nz = std::sqrt(std::max(0.0f, 1.0f - d * d));
            const float lat = ny + 0.15f * nx;
            const float n = Fbm(nx * 3.0f, lat * bands, seed, 3);
            Colour surf = Mix(a, b, Saturate(0.5f + 0.5f * std::sin(lat * bands * 2.2f + n * 4.0f)));
            const float diffuse = Saturate(-nx * 0.55f - ny * 0.5f + nz * 0.65f);
            surf = Shade(surf, 0.06f + 0.8f * diffuse);  // kept dim: it is scenery, not play
            const float rim = SmoothStep(0.75f, 1.0f, d) * lit;
            return Mix(surf, Rgb(150, 220, 255), 0.55f * rim);
        });
}

}  // namespace

void PaintMenuBackdrop(Image& image, uint32_t seed) {
    Canvas c = Canvas::Of(image);
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
    // A soft light from above the top centre; the fall-off is separable, so it is tabled per column.
    std::vector<float> across(static_cast<size_t>(c.w));
    for (int x = 0; x < c.w; ++x) {
        const float u = static_cast<float>(x) / w - 0.5f;
        across[static_cast<size_t>(x)] = std::exp(-u * u * 5.0f);
    }
    for (int y = 0; y < c.h; ++y) {
        const float t = static_cast<float>(y) / h;
        const Colour row = Mix(Rgb(14, 22, 60), Rgb(52, 26, 84), t);
        const float down = 0.45f * std::exp(-t * t * 6.0f);
        for (int x = 0; x < c.w; ++x) {
            c.Set(x, y,
                  Dither(Mix(row, Rgb(60, 110, 180), down * across[static_cast<size_t>(x)]), x, y, seed));
        }
    }
    Rng rng(seed);
    for (int i = 0; i < 14; ++i) {
        const float r = rng.Range(0.05f, 0.16f) * w;
        FillGlow(c, rng.Range(0.0f, w), rng.Range(0.0f, h), r,
                 WithAlpha(i % 2 ? Rgb(120, 170, 255) : Rgb(200, 120, 255), rng.Range(0.06f, 0.14f)));
    }
    Stars(c, rng, 160, 0.6f);
}

void PaintSpaceBackdrop(Image& image, uint32_t seed) {
    Canvas c = Canvas::Of(image);
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);

    // Nebula colour and density at a quarter of the resolution.
    const int nw = c.w / 4 + 2, nh = c.h / 4 + 2;
    std::vector<Colour> neb(static_cast<size_t>(nw) * nh);
    for (int y = 0; y < nh; ++y) {
        for (int x = 0; x < nw; ++x) {
            const float u = static_cast<float>(x) * 4.0f / w, v = static_cast<float>(y) * 4.0f / w;
            const float warp = Fbm(u * 2.0f, v * 2.0f, seed + 7u, 3);
            const float n1 = Fbm(u * 2.6f + warp * 1.6f, v * 2.6f, seed + 1u, 4);
            const float n2 = Fbm(u * 3.2f, v * 3.2f + warp * 1.4f, seed + 2u, 4);
            // Two clouds crossing the frame diagonally, thinning towards the middle.
            const float band1 = std::exp(-std::pow((v - 0.55f - 0.5f * u) * 2.4f, 2.0f));
            const float band2 = std::exp(-std::pow((v - 1.25f + 0.35f * u) * 2.0f, 2.0f));
            const float d1 = Saturate((n1 - 0.42f) * 2.2f) * band1;
            const float d2 = Saturate((n2 - 0.45f) * 2.2f) * band2;
            Colour col = Mix(Rgb(150, 40, 150), Rgb(255, 120, 160), Saturate(n1 * 1.5f - 0.5f));
            col = WithAlpha(col, 0.55f * d1);
            const Colour col2 =
                WithAlpha(Mix(Rgb(30, 90, 190), Rgb(60, 200, 220), Saturate(n2 * 1.4f - 0.4f)), 0.6f * d2);
            const float a = col.a + col2.a * (1.0f - col.a);
            neb[static_cast<size_t>(y) * nw + x] =
                a > 0.0f ? WithAlpha(Mix(col2, col, col.a / a), a) : Colour{0, 0, 0, 0};
        }
    }
    for (int y = 0; y < c.h; ++y) {
        const float t = static_cast<float>(y) / h;
        const float fy = static_cast<float>(y) * 0.25f;
        const int iy = static_cast<int>(fy);
        const float ty = fy - static_cast<float>(iy);
        for (int x = 0; x < c.w; ++x) {
            Colour col = Mix(Rgb(4, 6, 20), Rgb(14, 10, 34), t);
            const float fx = static_cast<float>(x) * 0.25f;
            const int ix = static_cast<int>(fx);
            const float tx = fx - static_cast<float>(ix);
            const Colour& a = neb[static_cast<size_t>(iy) * nw + ix];
            const Colour& b = neb[static_cast<size_t>(iy) * nw + ix + 1];
            const Colour& cc = neb[static_cast<size_t>(iy + 1) * nw + ix];
            const Colour& d = neb[static_cast<size_t>(iy + 1) * nw + ix + 1];
            const Colour n = Mix(Mix(a, b, tx), Mix(cc, d, tx), ty);
            col = Mix(col, WithAlpha(n, 1.0f), n.a);
            c.Set(x, y, Dither(col, x, y, seed));
        }
    }

    Rng rng(seed * 13u + 1u);
    Stars(c, rng, 900, 0.9f);
    for (int i = 0; i < 18; ++i) {
        BrightStar(c, rng.Range(0.0f, w), rng.Range(0.0f, h), rng.Range(1.0f, 2.2f),
                   i % 3 ? Rgb(200, 220, 255) : Rgb(255, 220, 200));
    }
    Planet(c, w * 0.8f, h * 0.87f, w * 0.24f, Rgb(70, 60, 160), Rgb(160, 110, 200), seed + 21u, 5.0f);
    Planet(c, w * 0.14f, h * 0.16f, w * 0.035f, Rgb(120, 130, 150), Rgb(180, 170, 160), seed + 22u, 2.0f);
}

}  // namespace art
