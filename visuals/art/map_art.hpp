// Map and dialog art: the level buttons (locked, open, one to three stars), the path between them, the map
// icons, the close button, the slider pieces and the gold panel of a new best score.
#pragma once

#include "visuals/art/raster.hpp"

namespace art {

/// A level button: a lit planet disc with `stars` (0 .. 3) of three star slots lit beneath it; stars -1
/// paints the locked button (a dim disc with a padlock, no slots).
void PaintLevelButton(Canvas& c, int stars);
/// One dot of the path drawn between two level buttons.
void PaintPathDot(Canvas& c);
/// Round icon with a gear (the options).
void PaintOptionsIcon(Canvas& c);
/// Round icon with four tiles (more games).
void PaintMoreIcon(Canvas& c);
/// Round red close button with a cross.
void PaintCloseButton(Canvas& c);
/// The slider's groove, a dark pill.
void PaintSliderTrack(Canvas& c);
/// The slider's knob.
void PaintSliderHandle(Canvas& c);
/// The dialog panel of a new best score: gold edge and a warm body.
void PaintGoldPanel(Canvas& c);
/// The help icon: a question mark on the round icon base.
void PaintHelpIcon(Canvas& c);

}  // namespace art
