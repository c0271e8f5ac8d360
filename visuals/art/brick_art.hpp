// Brick art: the look of every brick kind, big or small, drawn to fill its canvas.
#pragma once

#include <cstdint>

#include "visuals/art/raster.hpp"

namespace art {

/// Paints brick kind 1 ... 21 over the whole canvas (its height sets the scale); other kinds paint nothing.
/// Coloured kinds keep the exact palette colour over their flat middle.
void PaintBrick(Canvas& c, int kind, uint32_t seed);

}  // namespace art
