// The application icon: a brick, a ball and a bat on a tile of the play field's space, at any size.
#pragma once

#include <array>

#include "visuals/art/image.hpp"

namespace icon {

/// The sizes of the hicolor theme that desktops look up, smallest first.
inline constexpr std::array<int, 9> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};

/// Paints the icon at size x size pixels; outside the rounded tile it is transparent. Sizes under 512 are
/// the 512-pixel icon averaged down, so that they keep its colours.
art::Image PaintAppIcon(int size);

}  // namespace icon
