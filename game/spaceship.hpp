// CSpaceship: the power-up types, life stages and size of a spaceship (the component body comes later).
#pragma once

#include <cstdint>

class CSpaceship {
public:
    // ---- Enumerations -------------------------------------------------------------------------------------
    /// The power-up carried; the level letters are R, B, Y, S, E, L for LASER ... LIFE.
    enum class TYPE : int32_t {
        BLANK = 0,
        LASER = 1,
        BIG = 2,
        STICKY = 3,
        SLOW = 4,
        BALL = 5,
        LIFE = 6,
        TOTAL = 7,
    };

    /// Where the ship is in its life.
    enum class ACTION : int32_t {
        ACTIVE = 0,
        DROP_IN = 1,
        HIT_BAT = 2,
        HIT_GROUND = 3,
        TOTAL = 4,
    };

    // ---- Dimensions ---------------------------------------------------------------------------------------
    static constexpr float WIDTH = 1.28f;  ///< ship width
    static constexpr float HEIGHT = 1.1f;  ///< ship height

    // ---- Component members --------------------------------------------------------------------------------
};
