// Image: packing of colours and whole-image copies.
#include "visuals/art/image.hpp"

#include <algorithm>
#include <cmath>

namespace art {

// Scales colours, allocates cleared images and copies regions, limiting its input so that factors
// above 1, negative sizes and overhanging regions need no check by the caller.
Colour Shade(Colour c, float k) {
    return Colour{std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
                  std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

// The pixel count uses the clamped members, so width and height must stay declared before rgba.
Image::Image(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)), rgba(static_cast<size_t>(width) * height, 0u) {}

Image Crop(const Image& src, int x, int y, int w, int h) {
    Image out(w, h);
    for (int yy = 0; yy < out.height; ++yy) {
        const int sy = y + yy;
        // Skipped pixels keep the transparent zero set by the constructor.
        if (sy < 0 || sy >= src.height) continue;
        for (int xx = 0; xx < out.width; ++xx) {
            const int sx = x + xx;
            if (sx >= 0 && sx < src.width) out.at(xx, yy) = src.at(sx, sy);
        }
    }
    return out;
}

}  // namespace art
