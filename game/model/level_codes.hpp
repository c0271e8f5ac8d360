// CLevelCodes: the one table of brick kind codes, kind names and spaceship letters of the level format.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/brick.hpp"
#include "game/spaceship.hpp"

class CLevelCodes {
  public:
    // ---- Brick kinds --------------------------------------------------------------------------------------
    /// Kind of a level-string code token (whole-token, case-sensitive match), or nullopt for a non-code.
    static constexpr std::optional<CBrick::COLOUR> BrickKind(std::string_view szToken) {
        if (szToken.size() != 1) return std::nullopt;
        for (const KindRow& row : kKinds) {
            if (row.code != '\0' && row.code == szToken[0]) return row.kind;
        }
        return std::nullopt;
    }

    /// Code character written for a kind; '\0' for BLANK, STONE2, STONE3 and values outside the enumeration,
    /// which the format cannot express.
    static constexpr char BrickCode(CBrick::COLOUR sColour) {
        const int32_t row = Row(sColour);
        return row < 0 ? '\0' : kKinds[row].code;
    }

    /// Upper-case name of a kind as the authoring scene spells it ("RED", "STONE1"); empty outside the range.
    static constexpr std::string_view BrickKindName(CBrick::COLOUR sColour) {
        const int32_t row = Row(sColour);
        return row < 0 ? std::string_view{} : kKinds[row].name;
    }

    /// Kind for an authoring-scene name ("RED", "STONE2", "BLANK"), or nullopt when there is none.
    static constexpr std::optional<CBrick::COLOUR> BrickKindFromName(std::string_view szName) {
        for (const KindRow& row : kKinds) {
            if (row.name == szName) return row.kind;
        }
        return std::nullopt;
    }

    // ---- Spaceship letters --------------------------------------------------------------------------------
    /// Type dropped for a sequence letter; BLANK for a letter that takes a place but drops nothing.
    static constexpr CSpaceship::TYPE SpaceshipType(char cLetter) {
        switch (cLetter) {
            case 'R':
                return CSpaceship::TYPE::LASER;
            case 'B':
                return CSpaceship::TYPE::BIG;
            case 'Y':
                return CSpaceship::TYPE::STICKY;
            case 'S':
                return CSpaceship::TYPE::SLOW;
            case 'E':
                return CSpaceship::TYPE::BALL;
            case 'L':
                return CSpaceship::TYPE::LIFE;
            default:
                return CSpaceship::TYPE::BLANK;
        }
    }

    /// The type's name as events and messages write it ("LASER" ... "LIFE"; "BLANK" for any other value).
    static constexpr std::string_view SpaceshipTypeName(CSpaceship::TYPE sType) {
        switch (sType) {
            case CSpaceship::TYPE::LASER:
                return "LASER";
            case CSpaceship::TYPE::BIG:
                return "BIG";
            case CSpaceship::TYPE::STICKY:
                return "STICKY";
            case CSpaceship::TYPE::SLOW:
                return "SLOW";
            case CSpaceship::TYPE::BALL:
                return "BALL";
            case CSpaceship::TYPE::LIFE:
                return "LIFE";
            default:
                return "BLANK";
        }
    }

  private:
    struct KindRow {
        CBrick::COLOUR kind;
        char code;
        std::string_view name;
    };

    static constexpr KindRow kKinds[] = {
        {CBrick::COLOUR::BLANK, '\0', "BLANK"},    {CBrick::COLOUR::RED, 'R', "RED"},
        {CBrick::COLOUR::ORANGE, 'O', "ORANGE"},   {CBrick::COLOUR::YELLOW, 'Y', "YELLOW"},
        {CBrick::COLOUR::GREEN, 'G', "GREEN"},     {CBrick::COLOUR::CYAN, 'C', "CYAN"},
        {CBrick::COLOUR::BLUE, 'B', "BLUE"},       {CBrick::COLOUR::MAGENTA, 'M', "MAGENTA"},
        {CBrick::COLOUR::VIOLET, 'V', "VIOLET"},   {CBrick::COLOUR::PINK, 'P', "PINK"},
        {CBrick::COLOUR::GREY, 'E', "GREY"},       {CBrick::COLOUR::STONE1, '1', "STONE1"},
        {CBrick::COLOUR::STONE2, '\0', "STONE2"},  {CBrick::COLOUR::STONE3, '\0', "STONE3"},
        {CBrick::COLOUR::ICE, '2', "ICE"},         {CBrick::COLOUR::ONEWAY, '3', "ONEWAY"},
        {CBrick::COLOUR::SOLID, '4', "SOLID"},     {CBrick::COLOUR::INVISIBLE, '5', "INVISIBLE"},
        {CBrick::COLOUR::SPEEDUP, '6', "SPEEDUP"}, {CBrick::COLOUR::GOLD, '7', "GOLD"},
        {CBrick::COLOUR::RAINBOW, '8', "RAINBOW"}, {CBrick::COLOUR::TIMER, '9', "TIMER"},
    };
    static_assert(std::size(kKinds) == static_cast<size_t>(CBrick::COLOUR::TOTAL));

    // Index of the kind's row, or -1 outside the enumeration.
    static constexpr int32_t Row(CBrick::COLOUR sColour) {
        const auto index = static_cast<int32_t>(sColour);
        return index < 0 || index >= static_cast<int32_t>(std::size(kKinds)) ? -1 : index;
    }
};

// The kind rows are indexed by the enumeration's value.
static_assert([] {
    for (int32_t i = 0; i < static_cast<int32_t>(CBrick::COLOUR::TOTAL); ++i) {
        if (CLevelCodes::BrickKindFromName(CLevelCodes::BrickKindName(static_cast<CBrick::COLOUR>(i))) !=
            static_cast<CBrick::COLOUR>(i)) {
            return false;
        }
    }
    return true;
}());
