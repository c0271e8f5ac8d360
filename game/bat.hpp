// CBat: the bat's colours, states, sizes, power-up types and base size (the component body comes later).
#pragma once

#include <cstdint>

class CBat {
public:
    // ---- Enumerations -------------------------------------------------------------------------------------
    /// The bat's look: GREEN normal, ORANGE big, YELLOW sticky, RED laser.
    enum class COLOUR : int32_t {
        BLANK = 0,
        RED = 1,
        ORANGE = 2,
        YELLOW = 3,
        GREEN = 4,
        CYAN = 5,
        BLUE = 6,
        MAGENTA = 7,
        VIOLET = 8,
        PINK = 9,
        GREY = 10,
        TOTAL = 11,
    };

    /// Destruction state; every bat stays ACTIVE in play, the other values are never set by a rule.
    enum class DESTROY : int32_t {
        ACTIVE = 0,
        EXPLODE = 1,
        FADE = 2,
        ELECTRIC = 3,
        TOTAL = 4,
    };

    /// Base width class: 0.64, 1.28 or 2.56 before level scaling. Deliberately no TOTAL member.
    enum class SIZE : int32_t {
        SMALL = 0,
        MEDIUM = 1,
        LARGE = 2,
    };

    /// The power-up the bat carries.
    enum class TYPE : int32_t {
        NORMAL = 0,
        BIG = 1,
        STICKY = 2,
        LASER = 3,
        TOTAL = 4,
    };

    // ---- Dimensions ---------------------------------------------------------------------------------------
    static constexpr float WIDTH = 1.28f;   ///< width of a medium bat before level scaling
    static constexpr float HEIGHT = 0.64f;  ///< bat height

    // ---- Component members --------------------------------------------------------------------------------
};
