// Resampling: a picture painted large, averaged down to the size it is drawn at.
#pragma once

#include "visuals/art/image.hpp"

namespace art {

/// Averages the `sw` x `sh` pixels at (sx, sy) of `src` onto the `dw` x `dh` pixels at (dx, dy) of `dst`,
/// each target pixel the area-weighted mean of the source pixels it covers (alpha-weighted, so clear
/// pixels lend no colour). Meant for shrinking; deterministic.
void Downsample(const Image& src, int sx, int sy, int sw, int sh, Image& dst, int dx, int dy, int dw, int dh);

}  // namespace art
