// CConst: the design canvas, the level count, the colour palette and the score-colour rule.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math.hpp"
#include "model/brick_kinds.hpp"

namespace const_detail {
/// An opaque colour from 8-bit channels.
constexpr engine::Color Rgb(int r, int g, int b) {
    return engine::Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, 1.0f};
}
}  // namespace const_detail

class CConst {
  public:
    // ---- Enumerations -------------------------------------------------------------------------------------
    /// Score steps.
    enum class SCORE : int32_t {
        BRICK = 10,
    };

    // ---- Canvas and levels --------------------------------------------------------------------------------
    static constexpr float CANVAS_WIDTH = 14.0f;   ///< width of the portrait design canvas, x -7 .. +7
    static constexpr float CANVAS_HEIGHT = 22.4f;  ///< height of the design canvas, y -11.2 .. +11.2
    static constexpr int32_t TOTAL_LEVELS = 101;   ///< one more than the highest playable level number

    // ---- Palette ------------------------------------------------------------------------------------------
    /// One colour per brick colour index BLANK .. GREY, read from the kinds table; BLANK is black and GREY,
    /// entry 10, is white.
    static constexpr std::array<engine::Color, CBrickKinds::kColoured + 1> Palette = [] {
        std::array<engine::Color, CBrickKinds::kColoured + 1> palette{};
        palette[0] = const_detail::Rgb(0, 0, 0);
        for (int32_t i = 1; i <= CBrickKinds::kColoured; ++i) {
            const uint32_t rgb = CBrickKinds::kKinds[i].rgb;
            palette[static_cast<size_t>(i)] =
                const_detail::Rgb(static_cast<int>(rgb >> 16 & 0xFFu), static_cast<int>(rgb >> 8 & 0xFFu),
                                  static_cast<int>(rgb & 0xFFu));
        }
        return palette;
    }();

    /// Palette index for a score value: s / 10 below 110, else 10, so coloured bricks show their own colour
    /// and every score of 100 or more shows white. Negative values (never scored) map to 0.
    static constexpr int32_t PaletteIndexForScore(int32_t nScore) {
        if (nScore < 0) return 0;
        return nScore < 110 ? nScore / 10 : 10;
    }

    /// Palette colour for a score value.
    static constexpr engine::Color ScoreColour(int32_t nScore) {
        return Palette[static_cast<size_t>(PaletteIndexForScore(nScore))];
    }
};
