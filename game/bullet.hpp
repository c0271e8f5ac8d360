// CBullet: the laser bullet's states and size (the component body comes later).
#pragma once

#include <cstdint>

class CBullet {
public:
    // ---- Enumerations -------------------------------------------------------------------------------------
    /// ACTIVE while flying; the other values say what stopped it.
    enum class DESTROY : int32_t {
        ACTIVE = 0,
        HIT_BACKGROUND = 1,
        HIT_BRICK = 2,
        TOTAL = 3,
    };

    // ---- Dimensions ---------------------------------------------------------------------------------------
    static constexpr float WIDTH = 0.32f;   ///< bullet width
    static constexpr float HEIGHT = 0.74f;  ///< bullet height

    // ---- Component members --------------------------------------------------------------------------------
};
