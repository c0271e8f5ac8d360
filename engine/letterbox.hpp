// Letterbox maths: where a camera's normalised viewport lands in the drawable, in pixels.
#pragma once

namespace engine {

/// A rectangle in drawable pixels, origin top left, y down.
struct PixelBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// The pixel box of a normalised viewport (x, y from the bottom left, as cameras store it) in a drawable
/// of `width` x `height` pixels. Edges are rounded so that neighbouring boxes share their border and
/// equal bars stay equal.
PixelBox viewportPixels(float x, float y, float w, float h, int width, int height);

}  // namespace engine
