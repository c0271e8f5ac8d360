// Play art: ball, bat pieces, laser bullet and spaceships.
#pragma once

#include "visuals/art/raster.hpp"

namespace art {

/// A glossy sphere in palette colour 1 ... 10 filling the canvas.
void PaintBall(Canvas& c, int colour);

/// One bat piece in palette colour 1 ... 10: piece 0 left end cap, 1 stretchable centre (varies only
/// vertically, so horizontal scaling keeps it intact), 2 right end cap.
void PaintBatPiece(Canvas& c, int piece, int colour);

/// The laser bolt, pointing up.
void PaintBullet(Canvas& c);

/// Spaceship of type 1 ... 6 (LASER ... LIFE) with its badge and engine nozzle at the bottom.
void PaintSpaceship(Canvas& c, int type);

/// The body colour of a spaceship type (also the colour of its explosion).
Colour SpaceshipColour(int type);

}  // namespace art
