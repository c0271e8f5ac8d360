// Palette: the play-field colours and the names of colours and brick kinds as used in sprite names, all read
// from the brick kinds table.
#pragma once

#include <string_view>

#include "model/brick_kinds.hpp"
#include "model/spaceship_types.hpp"
#include "visuals/art/image.hpp"

namespace art {

/// Number of ordinary colours (RED ... GREY, values 1 ... 10).
inline constexpr int kColours = CBrickKinds::kColoured;
/// Number of spaceship types (LASER ... LIFE, values 1 ... 6).
inline constexpr int kSpaceshipTypes = CSpaceshipTypes::kShipCount;

/// The value of a kind, as the art's functions take it.
constexpr int KindValue(CBrickKinds::COLOUR kind) {
    return static_cast<int>(kind);
}

/// The row of kind value 1 ... 21; the BLANK row for any other value.
const CBrickKinds::KIND& KindRow(int kind);

/// Palette entry 0 ... 10 (BLANK black, RED ... PINK, GREY drawn white); other indices give black.
Colour PaletteColour(int index);

/// "Red" ... "Grey" for 1 ... 10, "" otherwise.
std::string_view ColourName(int colour);

/// The kind's title ("Red", "Stone2", "Timer") for 1 ... 21, "" otherwise.
std::string_view BrickKindName(int kind);

/// The ship's row of type value 1 ... 6; the BLANK row for any other value.
const CSpaceshipTypes::SHIP& ShipRow(int type);

/// "Laser", "Big", "Sticky", "Slow", "Ball", "Life" for 1 ... 6, "" otherwise.
std::string_view SpaceshipTypeName(int type);

}  // namespace art
