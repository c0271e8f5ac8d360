// Letterbox maths.
#include "engine/letterbox.hpp"

#include <cmath>

namespace engine {

PixelBox viewportPixels(float x, float y, float w, float h, int width, int height) {
    const float fw = static_cast<float>(width);
    const float fh = static_cast<float>(height);
    // Round both edges rather than the size so the rectangle never drifts by a pixel against the bars.
    const int left = static_cast<int>(std::lround(x * fw));
    const int right = static_cast<int>(std::lround((x + w) * fw));
    const int top = static_cast<int>(std::lround((1.f - (y + h)) * fh));
    const int bottom = static_cast<int>(std::lround((1.f - y) * fh));
    return {left, top, right - left, bottom - top};
}

}  // namespace engine
