// CSpaceshipTypes: the power-ups a spaceship can carry, apart from the ship so that the level format can
// name them without the play objects.
#pragma once

#include <cstdint>

class CSpaceshipTypes {
  public:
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
};
