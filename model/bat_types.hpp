// CBatTypes: the power-ups a bat can carry, apart from the bat so that the spaceship table can say which one
// a catch gives.
#pragma once

#include <cstdint>

class CBatTypes {
  public:
    /// The power-up the bat carries.
    enum class TYPE : int32_t {
        NORMAL = 0,
        BIG = 1,
        STICKY = 2,
        LASER = 3,
        TOTAL = 4,
    };
};
