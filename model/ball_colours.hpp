// CBallColours: the colours a ball and a bat are drawn in, apart from both so that each, and the controller,
// can name them without the other.
#pragma once

#include <cstdint>

class CBallColours {
  public:
    /// The look; numerically the same colours as the brick kinds 0..10.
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
};
