// Advert and consent art: the house banner and interstitial card for the publisher's other games, the card's
// close button, and the consent screen's emblem, all in the play field's look.
#pragma once

#include "visuals/art/raster.hpp"

namespace art {

/// A wide dark strip with a small brick wall, a ball and a bat on its left; the right is left for a caption.
void PaintAdBanner(Canvas& c);
/// A tall card: a starry panel with a rainbow of bricks, a ball on its way up and a bat; the lower half is
/// left for the caption.
void PaintAdCard(Canvas& c);
/// The second card: power-up ships coming down at a laser bat.
void PaintAdCardShips(Canvas& c);
/// The third card: a fortress of stone, solid and ice bricks round a gold heart, under three balls.
void PaintAdCardStone(Canvas& c);
/// A round dark button with a white cross.
void PaintAdClose(Canvas& c);
/// A shield with a ball resting on a bat, for the consent screen.
void PaintConsentEmblem(Canvas& c);

}  // namespace art
