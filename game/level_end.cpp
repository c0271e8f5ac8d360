// LevelResultName.
#include "game/level_end.hpp"

// Maps each result to its enumerator's name; a value outside the enumerators falls past the switch
// and reads as "NONE" too.
std::string_view LevelResultName(LevelResult result) {
    switch (result) {
        case LevelResult::NONE:
            return "NONE";
        case LevelResult::WON:
            return "WON";
        case LevelResult::HISCORE:
            return "HISCORE";
        case LevelResult::LOST:
            return "LOST";
        case LevelResult::STALLED:
            return "STALLED";
    }
    return "NONE";
}
