// CGame: the controller's states, the level grid and its cell-to-position rule (the body comes later).
#pragma once

#include <cstdint>

#include "engine/math.hpp"

class CGame {
public:
    // ---- Enumerations -------------------------------------------------------------------------------------
    /// The controller's state; only RUNNING accepts pointer input. No TOTAL member.
    enum class STATE : int32_t {
        RUNNING = 0,
        PAUSED = 1,
        LOST = 2,
        WON = 3,
    };

    // ---- Level grid ---------------------------------------------------------------------------------------
    static constexpr float TOTAL_COLUMNS = 19.0f;  ///< grid columns, each half a big brick plus gap wide
    static constexpr float TOTAL_ROWS = 25.0f;     ///< grid rows, 0.76 apart

    /// One grid cell.
    struct POS {
        int32_t nColumn = 0;  ///< 0 is the left edge column at x = -6.3
        int32_t nRow = 0;     ///< 0 is the top row at y = 9.5

        constexpr POS() = default;
        /// Stores both coordinates.
        constexpr POS(int32_t column, int32_t row) : nColumn(column), nRow(row) {}
    };

    /// Centre of a grid cell in play-field units, in single precision and in this order of operations so
    /// that positions match the authoring grid bit for bit.
    static constexpr engine::Vec2 PosToVector(POS sPos) {
        // The left edge is 6.2999997 (one float step below the nearest float to 6.3), as the grid was laid.
        const float x = static_cast<float>(sPos.nColumn) * 1.4f * 0.5f - 6.2999997f;
        const float y = static_cast<float>(sPos.nRow) * -0.76f + 9.5f;
        return engine::Vec2{x, y};
    }

    // ---- Component members --------------------------------------------------------------------------------
};
