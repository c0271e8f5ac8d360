// CSpaceshipTypes: every spaceship in one table. The type enumeration, the level letters, the names of the
// events and of the sprite and explosion keys, what a catch does to the bat and the balls, the top panel's
// caption, the introduction message and the picture the art paints are all made from it, so adding a ship
// with an existing look is one row here (a new look also needs its painter, and the build names the one
// missing).
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "model/bat_types.hpp"
#include "model/english.hpp"

// One row per ship, in enumeration order (the value is the row's number; BLANK, 0, has no row):
//   X(NAME, letter, Title, Explosion, Bat, Catch, caption, Message, Look, sign, rgb)
//   letter    its character in a level's spaceship sequence
//   Title     the type in sprite names ("spaceshipLaser")
//   Explosion the colour of its explosion effect ("SpaceshipExplosionRed")
//   Bat       the bat's power-up once it is caught (a CBatTypes::TYPE)
//   Catch     what else the catch does (a CATCH)
//   caption   the top panel's name for the bat's power-up it gives (English, translated where shown); ""
//             when it gives none
//   Message   the message panel that introduces it
//   Look      the badge the art paints on it (a LOOK); sign is the text of a SIGN badge
//   rgb       its colour, 0xRRGGBB: hull trim, badge and explosion
// clang-format off
#define ASTRO_SPACESHIP_TYPES(X)                                                                                         \
    X(LASER,  'R', Laser,  Red,     LASER,  NONE,     English("LASER"),   MessageSpaceshipLaser,  SIGN,  "L",  0xE82428) \
    X(BIG,    'B', Big,    Orange,  BIG,    NONE,     English("BIG BAT"), MessageSpaceshipBat,    SIGN,  "B",  0xFF840A) \
    X(STICKY, 'Y', Sticky, Yellow,  STICKY, NONE,     English("STICKY"),  MessageSpaceshipSticky, SIGN,  "S",  0xFFCC14) \
    X(SLOW,   'S', Slow,   Green,   NORMAL, SLOW,     "",                 MessageSpaceshipSlow,   SIGN,  "<<", 0x60C43C) \
    X(BALL,   'E', Ball,   Blue,    NORMAL, NEW_BALL, "",                 MessageSpaceshipBall,   SIGN,  "+",  0x2476F0) \
    X(LIFE,   'L', Life,   Magenta, NORMAL, NONE,     "",                 MessageSpaceshipLife,   HEART, "",   0xD434C4)
// clang-format on

#define ASTRO_SHIP_ENUM(NAME, ...) NAME,
#define ASTRO_SHIP_ROW(NAME, letter, Title, Explosion, Bat, Catch, caption, Message, Look, sign, rgb) \
    {TYPE::NAME,   letter,  #NAME,    #Title,     #Explosion, CBatTypes::TYPE::Bat,                   \
     CATCH::Catch, caption, #Message, LOOK::Look, sign,       rgb},

class CSpaceshipTypes {
  public:
    /// The power-up carried; BLANK takes a place in a level's sequence but drops nothing.
    enum class TYPE : int32_t {
        BLANK = 0,
        ASTRO_SPACESHIP_TYPES(ASTRO_SHIP_ENUM) TOTAL,
    };

    /// What a catch does besides setting the bat's power-up.
    enum class CATCH : int32_t {
        NONE = 0,
        SLOW,      ///< every ball back to its lowest speed
        NEW_BALL,  ///< a second ball, launched at once with the held ones
    };

    /// The badges the art paints.
    enum class LOOK : int32_t {
        NONE = 0,
        SIGN,   ///< the row's sign as text
        HEART,  ///< a heart
    };

    /// One ship's facts.
    struct SHIP {
        TYPE type;
        char letter;                 ///< its letter in a level's spaceship sequence
        std::string_view name;       ///< upper case, as the events write it ("LASER")
        std::string_view title;      ///< as sprite names spell it ("Laser")
        std::string_view explosion;  ///< the explosion effect's colour ("Red")
        CBatTypes::TYPE bat;         ///< the bat's power-up once caught
        CATCH effect;                ///< what else the catch does
        std::string_view caption;    ///< the top panel's name for the bat's power-up; "" for none
        std::string_view message;    ///< the name of its introduction message
        LOOK look;                   ///< the badge
        std::string_view sign;       ///< a SIGN badge's text
        uint32_t rgb;                ///< 0xRRGGBB
    };

    /// Every ship, BLANK first, indexed by the enumeration's value.
    static constexpr SHIP kShips[] = {{TYPE::BLANK, '\0', "BLANK", "", "", CBatTypes::TYPE::NORMAL,
                                       CATCH::NONE, "", "", LOOK::NONE, "", 0xA0A0A0},
                                      ASTRO_SPACESHIP_TYPES(ASTRO_SHIP_ROW)};
    /// Number of ships that can be dropped (LASER ... the last row).
    static constexpr int32_t kShipCount = static_cast<int32_t>(TYPE::TOTAL) - 1;

    /// True for the ships that can be dropped.
    static constexpr bool IsShip(TYPE sType) { return sType > TYPE::BLANK && sType < TYPE::TOTAL; }
    /// The ship's row; the BLANK row for BLANK and for values outside the enumeration.
    static constexpr const SHIP& Of(TYPE sType) {
        return IsShip(sType) ? kShips[static_cast<int32_t>(sType)] : kShips[0];
    }
    /// The ship of a sequence letter; BLANK for a letter that takes a place but drops nothing.
    static constexpr TYPE OfLetter(char cLetter) {
        for (const SHIP& ship : kShips)
            if (ship.type != TYPE::BLANK && ship.letter == cLetter) return ship.type;
        return TYPE::BLANK;
    }
};

// The values the level format uses.
static_assert(static_cast<int32_t>(CSpaceshipTypes::TYPE::LASER) == 1);
static_assert(static_cast<int32_t>(CSpaceshipTypes::TYPE::LIFE) == 6);
static_assert(std::size(CSpaceshipTypes::kShips) == static_cast<size_t>(CSpaceshipTypes::TYPE::TOTAL));
// Each letter names one ship.
static_assert([] {
    for (const CSpaceshipTypes::SHIP& ship : CSpaceshipTypes::kShips) {
        if (ship.type != CSpaceshipTypes::TYPE::BLANK && CSpaceshipTypes::OfLetter(ship.letter) != ship.type)
            return false;
    }
    return true;
}());

#undef ASTRO_SHIP_ENUM
#undef ASTRO_SHIP_ROW
