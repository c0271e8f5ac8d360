// Glyphs: the game's own bold stroke font (digits, "x", a few capitals and symbols) for score pop-ups and
// spaceship badges.
#pragma once

#include <string_view>

#include "visuals/art/raster.hpp"

namespace art {

/// How a line of text is drawn: glyph height in pixels, stroke and outline widths as fractions of it.
struct TextStyle {
    float height = 32.0f;
    Colour fill = Colour{1.0f, 1.0f, 1.0f, 1.0f};
    Colour outline = Colour{0.05f, 0.05f, 0.1f, 1.0f};
    float stroke = 0.2f;        ///< fill stroke width / height
    float outlineWidth = 0.1f;  ///< dark rim on each side / height (0: none)
    float spacing = 0.1f;       ///< gap between glyphs / height
};

/// True when the font has a glyph for the character ("0"-"9", "x", "L", "B", "S", "+", "<").
bool HasGlyph(char ch);

/// Width in pixels of the text drawn in the style, including the outline on both sides.
float MeasureText(std::string_view text, const TextStyle& style);

/// Full height in pixels of a line drawn in the style, including the outline.
float TextHeight(const TextStyle& style);

/// Draws the text with its top-left outline corner at (x, y); unknown characters leave a gap.
void DrawText(Canvas& c, std::string_view text, float x, float y, const TextStyle& style);

}  // namespace art
