// Palette: the eleven play-field colours and the names of colours and brick kinds as used in sprite names.
#pragma once

#include <array>
#include <string_view>

#include "visuals/art/image.hpp"

namespace art {

/// Number of ordinary colours (RED ... GREY, values 1 ... 10).
inline constexpr int kColours = 10;
/// Number of brick kinds (RED ... TIMER, values 1 ... 21).
inline constexpr int kBrickKinds = 21;
/// Number of spaceship types (LASER ... LIFE, values 1 ... 6).
inline constexpr int kSpaceshipTypes = 6;

/// Brick kind values with a look of their own (same numbers as the brick's colour enumeration).
enum BrickKind : int {
    kStone1 = 11,
    kStone2 = 12,
    kStone3 = 13,
    kIce = 14,
    kOneway = 15,
    kSolid = 16,
    kInvisible = 17,
    kSpeedup = 18,
    kGold = 19,
    kRainbow = 20,
    kTimer = 21,
};

/// Palette entry 0 ... 10 (BLANK black, RED ... PINK, GREY drawn white); other indices give black.
Colour PaletteColour(int index);

/// "Red" ... "Grey" for 1 ... 10, "" otherwise.
std::string_view ColourName(int colour);

/// "Red" ... "Grey", "Stone1", "Stone2", "Stone3", "Ice", "Oneway", "Solid", "Invisible", "Speedup", "Gold",
/// "Rainbow", "Timer" for 1 ... 21, "" otherwise.
std::string_view BrickKindName(int kind);

/// "Laser", "Big", "Sticky", "Slow", "Ball", "Life" for 1 ... 6, "" otherwise.
std::string_view SpaceshipTypeName(int type);

}  // namespace art
