// CBall: the ball's look and speed constants (the component body is added below them later).
#pragma once

#include <cstdint>

class CBall {
public:
    // ---- Enumerations -------------------------------------------------------------------------------------
    /// The ball's look; numerically the same colours as CBat::COLOUR and CBrick::COLOUR 0..10.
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

    // ---- Dimensions and speeds (play-field units, units per second) --------------------------------------
    static constexpr float WIDTH = 0.64f;       ///< ball width
    static constexpr float HEIGHT = 0.64f;      ///< ball height
    static constexpr float SPEED_MIN = 10.0f;   ///< lowest ball speed
    static constexpr float SPEED_MAX = 26.0f;   ///< highest ball speed
    static constexpr float SPEED_INC = 0.1f;    ///< speed gained at each bat hit
    static constexpr float SPEED_DIFF = 0.01f;  ///< speed added per level number at spawn
    static constexpr int32_t BONUS_MIN = 0;     ///< lowest score multiplier
    static constexpr int32_t BONUS_MAX = 10;    ///< highest score multiplier

    // ---- Component members --------------------------------------------------------------------------------
};
