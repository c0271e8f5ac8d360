// Backdrop art: the calm menu gradient and the space scene behind the play field.
#pragma once

#include <cstdint>

#include "visuals/art/image.hpp"

namespace art {

/// Fills the image with the menu backdrop: a deep calm gradient with soft lights.
void PaintMenuBackdrop(Image& image, uint32_t seed);

/// Fills the image with the play backdrop: stars, a nebula and a distant planet.
void PaintSpaceBackdrop(Image& image, uint32_t seed);

}  // namespace art
