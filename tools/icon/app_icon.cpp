// The icon is laid out on a 64-unit grid and painted with the same painters as the play field, so it
// looks like the game at every size; only the tile's rounded mask is its own.
#include "tools/icon/app_icon.hpp"

#include <algorithm>
#include <cmath>

#include "visuals/art/backdrop_art.hpp"
#include "visuals/art/brick_art.hpp"
#include "visuals/art/play_art.hpp"
#include "visuals/art/raster.hpp"
#include "visuals/art/resample.hpp"

namespace icon {

namespace {

constexpr int kRed = 1, kCyan = 5, kWhite = 10;
constexpr uint32_t kSeed = 7;
// Every smaller size is this one, averaged down.
constexpr int kPaintedSize = 512;

// A region given in grid units, rounded to whole pixels and kept inside the image.
art::Canvas Region(art::Image& image, float unit, float x, float y, float w, float h) {
    const int x0 = std::clamp(static_cast<int>(std::lround(x * unit)), 0, image.width - 1);
    const int y0 = std::clamp(static_cast<int>(std::lround(y * unit)), 0, image.height - 1);
    const int x1 = std::clamp(static_cast<int>(std::lround((x + w) * unit)), x0 + 1, image.width);
    const int y1 = std::clamp(static_cast<int>(std::lround((y + h) * unit)), y0 + 1, image.height);
    return art::Canvas{&image, x0, y0, x1 - x0, y1 - y0};
}

// Keeps the backdrop only inside the rounded tile, with an anti-aliased edge.
void MaskToTile(art::Image& image, float unit) {
    const float half = 30.0f * unit, centre = 32.0f * unit, radius = 12.0f * unit;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float d = art::SdRoundRect(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                             centre, centre, half, half, radius);
            art::Colour c = art::Unpack(image.at(x, y));
            c.a *= art::Saturate(0.5f - d);
            image.at(x, y) = art::Pack(c);
        }
    }
}

}  // namespace

art::Image PaintAppIcon(int size) {
    if (size > 0 && size < kPaintedSize) {
        // Painted small, a star is a whole pixel of a 16-pixel tile and space turns pale: the large icon
        // averaged down keeps the colours the eye sees in it.
        const art::Image large = PaintAppIcon(kPaintedSize);
        art::Image image(size, size);
        art::Downsample(large, 0, 0, kPaintedSize, kPaintedSize, image, 0, 0, size, size);
        return image;
    }
    art::Image image(size, size);
    if (size <= 0) return image;
    const float unit = static_cast<float>(size) / 64.0f;
    art::PaintSpaceBackdrop(image, kSeed);
    MaskToTile(image, unit);

    art::Canvas brick = Region(image, unit, 12.0f, 9.0f, 40.0f, 20.0f);
    art::PaintBrick(brick, kRed, kSeed);
    art::Canvas ball = Region(image, unit, 35.0f, 30.0f, 13.0f, 13.0f);
    art::PaintBall(ball, kWhite);
    // The bat's three pieces: caps half as wide as they are high, the centre stretched between them.
    const float batY = 43.0f, batH = 14.0f, cap = batH / 2.0f, left = 10.0f, right = 54.0f;
    art::Canvas leftCap = Region(image, unit, left, batY, cap, batH);
    art::Canvas centre = Region(image, unit, left + cap, batY, right - left - 2.0f * cap, batH);
    art::Canvas rightCap = Region(image, unit, right - cap, batY, cap, batH);
    art::PaintBatPiece(leftCap, 0, kCyan);
    art::PaintBatPiece(centre, 1, kCyan);
    art::PaintBatPiece(rightCap, 2, kCyan);
    return image;
}

}  // namespace icon
