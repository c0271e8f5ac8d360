// Palette: the art's colours and names, read from the kinds and ships tables; CConst::Palette reads the same
// rows, so a drawn brick matches its score tint.
#include "visuals/art/palette.hpp"

namespace art {

const CBrickKinds::KIND& KindRow(int kind) {
    return CBrickKinds::Of(static_cast<CBrickKinds::COLOUR>(kind));
}

Colour PaletteColour(int index) {
    if (index < 1 || index > kColours) return Rgb(0, 0, 0);
    const uint32_t rgb = KindRow(index).rgb;
    return Rgb(static_cast<int>(rgb >> 16 & 0xFFu), static_cast<int>(rgb >> 8 & 0xFFu),
               static_cast<int>(rgb & 0xFFu));
}

std::string_view ColourName(int colour) {
    return colour >= 1 && colour <= kColours ? KindRow(colour).title : std::string_view{};
}

std::string_view BrickKindName(int kind) {
    return KindRow(kind).title;
}

const CSpaceshipTypes::SHIP& ShipRow(int type) {
    return CSpaceshipTypes::Of(static_cast<CSpaceshipTypes::TYPE>(type));
}

std::string_view SpaceshipTypeName(int type) {
    return ShipRow(type).title;
}

}  // namespace art
