// CBrick: brick kinds, scores, destruction states and sizes (the component body comes later).
#pragma once

#include <cstdint>

class CBrick {
public:
    // ---- Enumerations -------------------------------------------------------------------------------------
    /// The brick's kind: 1..10 ordinary colours, 11..21 special kinds.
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
        STONE1 = 11,
        STONE2 = 12,
        STONE3 = 13,
        ICE = 14,
        ONEWAY = 15,
        SOLID = 16,
        INVISIBLE = 17,
        SPEEDUP = 18,
        GOLD = 19,
        RAINBOW = 20,
        TIMER = 21,
        TOTAL = 22,
    };

    /// Points per kind before the ball's multiplier. Many names share 100: look values up by kind, never
    /// by value.
    enum class SCORE : int32_t {
        ZERO = 0,
        RED = 10,
        ORANGE = 20,
        YELLOW = 30,
        GREEN = 40,
        CYAN = 50,
        BLUE = 60,
        MAGENTA = 70,
        VIOLET = 80,
        PINK = 90,
        GREY = 100,
        STONE = 100,
        ICE = 100,
        ONEWAY = 100,
        SOLID = 100,
        INVISIBLE = 100,
        SPEEDUP = 100,
        GOLD = 100,
        RAINBOW = 100,
        TIMER = 100,
    };

    /// ACTIVE can be hit; EXPLODE is being destroyed and ignores further hits. No TOTAL member.
    enum class DESTROY : int32_t {
        ACTIVE = 0,
        EXPLODE = 1,
    };

    // ---- Dimensions ---------------------------------------------------------------------------------------
    static constexpr float WIDTH = 1.28f;   ///< width of a big brick; a small brick is half as wide
    static constexpr float HEIGHT = 0.64f;  ///< height of every brick
    static constexpr float GAP_X = 0.12f;   ///< horizontal gap between neighbouring bricks
    static constexpr float GAP_Y = 0.12f;   ///< vertical gap between neighbouring bricks

    // ---- Component members --------------------------------------------------------------------------------
};
