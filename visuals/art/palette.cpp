// Palette: the same eight-bit values as the game's constant palette, so a drawn brick matches its score tint.
#include "visuals/art/palette.hpp"

namespace art {

namespace {
constexpr std::array<std::array<int, 3>, 11> kPalette = {{{0, 0, 0},
                                                          {223, 14, 25},
                                                          {255, 128, 0},
                                                          {255, 200, 0},
                                                          {114, 178, 51},
                                                          {24, 147, 233},
                                                          {13, 86, 214},
                                                          {120, 40, 162},
                                                          {174, 48, 145},
                                                          {234, 57, 129},
                                                          {255, 255, 255}}};

constexpr std::array<std::string_view, 22> kKindNames = {
    "",       "Red",       "Orange",  "Yellow", "Green",   "Cyan",   "Blue", "Magenta",
    "Violet", "Pink",      "Grey",    "Stone1", "Stone2",  "Stone3", "Ice",  "Oneway",
    "Solid",  "Invisible", "Speedup", "Gold",   "Rainbow", "Timer"};

constexpr std::array<std::string_view, 7> kShipNames = {"", "Laser", "Big", "Sticky", "Slow", "Ball", "Life"};
}  // namespace

Colour PaletteColour(int index) {
    if (index < 0 || index > 10) return Rgb(0, 0, 0);
    const auto& p = kPalette[static_cast<size_t>(index)];
    return Rgb(p[0], p[1], p[2]);
}

std::string_view ColourName(int colour) {
    return colour >= 1 && colour <= kColours ? kKindNames[static_cast<size_t>(colour)] : std::string_view{};
}

std::string_view BrickKindName(int kind) {
    return kind >= 1 && kind <= kBrickKinds ? kKindNames[static_cast<size_t>(kind)] : std::string_view{};
}

std::string_view SpaceshipTypeName(int type) {
    return type >= 1 && type <= kSpaceshipTypes ? kShipNames[static_cast<size_t>(type)] : std::string_view{};
}

}  // namespace art
