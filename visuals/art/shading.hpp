// Shading: the bevelled slab, glossy sphere and metal looks that bricks, bats, balls and ships share.
#pragma once

#include <array>
#include <functional>

#include "visuals/art/raster.hpp"

namespace art {

/// How a bevelled slab is lit: a rounded rectangle whose rim catches light from the top left.
struct SlabStyle {
    float radius = 7.0f;          ///< corner radius in pixels
    float bevel = 6.0f;           ///< width of the lit and shaded rim in pixels
    float strength = 0.55f;       ///< how far the rim goes towards white or black
    float outline = 1.5f;         ///< dark edge line width in pixels
    float outlineDarken = 0.45f;  ///< brightness of the edge line relative to the surface
};

/// The surface colour of a slab at a pixel (alpha included).
using Surface = std::function<Colour(float, float)>;

/// A shape's signed distance at a pixel (negative inside).
using Shape = std::function<float(float, float)>;

/// Paints the shape inside the bounds with the surface, lit and outlined along its rim like a slab.
void PaintShape(Canvas& c, float x0, float y0, float x1, float y1, const Shape& sdf, const SlabStyle& style,
                const Surface& surface);

/// Paints a bevelled slab over the rectangle (x, y, w, h): the surface, unchanged away from the rim.
void PaintSlab(Canvas& c, float x, float y, float w, float h, const SlabStyle& style, const Surface& surface);

/// Adds a soft white gloss band over the top of the rectangle, fading out by `depth` (fraction of h).
void PaintGloss(Canvas& c, float x, float y, float w, float h, float radius, float alpha, float depth);

/// A lit sphere colour: (nx, ny) the position on a unit disc, base the body colour.
Colour SphereShade(Colour base, float nx, float ny);

/// The ten corners of a five-pointed star around (cx, cy), point up, outer radius r, inner 0.45 r.
std::array<Vec2, 10> StarPoints(float cx, float cy, float r);

/// Polished steel by height t (0 top ... 1 bottom), with a bright band near the top.
Colour Steel(float t);

}  // namespace art
