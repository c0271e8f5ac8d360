// Art scale: the pixel density and backdrop size at which the art is painted for a window, so that the
// renderer copies sprites instead of scaling them.
#pragma once

namespace content {

/// What to paint the art at.
struct ArtScale {
    float pixelsPerUnit = 100.0f;  ///< pixels per play-field unit
    int backdropWidth = 540;       ///< the letterboxed view's pixels: backdrops fill it exactly
    int backdropHeight = 864;
    bool operator==(const ArtScale&) const = default;
};

/// The scale for a drawable of `width` x `height` pixels (a high-density display's drawable is larger
/// than its window): the play field's 22.4 units fill the letterboxed view's height, as the camera's do.
ArtScale ArtScaleFor(int width, int height);

}  // namespace content
