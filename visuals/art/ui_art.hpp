// UI art: score pop-up texts, particle textures, and the panel, pause, button and star pieces.
#pragma once

#include <string_view>

#include "visuals/art/glyphs.hpp"

namespace art {

/// The text style of the score pop-ups at a glyph height in pixels.
TextStyle PopupStyle(float glyphHeight);

/// Draws a pop-up text ("10", "x3") centred in the canvas, white with a dark rim.
void PaintPopup(Canvas& c, std::string_view text, float glyphHeight);

/// Particle textures: white, so the effect colour tints them.
void PaintParticleDot(Canvas& c);
void PaintParticleSpark(Canvas& c);
void PaintParticleStar(Canvas& c);
void PaintParticleSmoke(Canvas& c, uint32_t seed);

/// Rounded translucent dark panel with a glowing edge.
void PaintPanel(Canvas& c);
/// The bar along the top of the play field: flush with the screen's top and sides, nearly opaque (so a
/// ship dropping in behind it stays hidden until it leaves it), with a glowing rim along its lower edge.
void PaintTopPanel(Canvas& c);
/// Round pause button with two bars.
void PaintPauseIcon(Canvas& c);
/// Glossy light pill for buttons (tinted by the UI).
void PaintButton(Canvas& c);
/// A five-pointed star, lit (gold) or unlit (dim).
void PaintStarIcon(Canvas& c, bool lit);

}  // namespace art
