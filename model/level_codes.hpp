// CLevelCodes: the brick kind codes and names (read from the kinds table) and the spaceship letters of the
// level format.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/brick_kinds.hpp"
#include "model/spaceship_types.hpp"

class CLevelCodes {
  public:
    // ---- Brick kinds --------------------------------------------------------------------------------------
    /// Kind of a level-string code token (whole-token, case-sensitive match), or nullopt for a non-code.
    static constexpr std::optional<CBrickKinds::COLOUR> BrickKind(std::string_view szToken) {
        if (szToken.size() != 1) return std::nullopt;
        for (const CBrickKinds::KIND& row : CBrickKinds::kKinds) {
            if (row.code != '\0' && row.code == szToken[0]) return row.colour;
        }
        return std::nullopt;
    }

    /// Code character written for a kind; '\0' for BLANK, STONE2, STONE3 and values outside the enumeration,
    /// which the format cannot express.
    static constexpr char BrickCode(CBrickKinds::COLOUR sColour) { return CBrickKinds::Of(sColour).code; }

    /// Upper-case name of a kind as the authoring scene spells it ("RED", "STONE1"); empty outside the range.
    static constexpr std::string_view BrickKindName(CBrickKinds::COLOUR sColour) {
        const int32_t value = static_cast<int32_t>(sColour);
        const bool listed = value >= 0 && value < static_cast<int32_t>(CBrickKinds::COLOUR::TOTAL);
        return listed ? CBrickKinds::kKinds[value].name : std::string_view{};
    }

    /// Kind for an authoring-scene name ("RED", "STONE2", "BLANK"), or nullopt when there is none.
    static constexpr std::optional<CBrickKinds::COLOUR> BrickKindFromName(std::string_view szName) {
        for (const CBrickKinds::KIND& row : CBrickKinds::kKinds) {
            if (row.name == szName) return row.colour;
        }
        return std::nullopt;
    }

    // ---- Spaceship letters --------------------------------------------------------------------------------
    /// Type dropped for a sequence letter; BLANK for a letter that takes a place but drops nothing.
    static constexpr CSpaceshipTypes::TYPE SpaceshipType(char cLetter) {
        return CSpaceshipTypes::OfLetter(cLetter);
    }

    /// The type's name as events and messages write it ("LASER" ... "LIFE"; "BLANK" for any other value).
    static constexpr std::string_view SpaceshipTypeName(CSpaceshipTypes::TYPE sType) {
        return CSpaceshipTypes::Of(sType).name;
    }
};

// The kind rows are indexed by the enumeration's value.
static_assert([] {
    for (int32_t i = 0; i < static_cast<int32_t>(CBrickKinds::COLOUR::TOTAL); ++i) {
        if (CLevelCodes::BrickKindFromName(CLevelCodes::BrickKindName(static_cast<CBrickKinds::COLOUR>(i))) !=
            static_cast<CBrickKinds::COLOUR>(i)) {
            return false;
        }
    }
    return true;
}());
