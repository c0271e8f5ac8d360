// CScoreRange: the range a level score keeps, so that no doubling or addition can overflow it.
#pragma once

#include <cstdint>

class CScoreRange {
  public:
    /// The highest score a level can reach (nine digits, well inside the stored 32-bit best score).
    static constexpr int32_t SCORE_MAX = 999'999'999;

    /// The score kept within 0 .. SCORE_MAX.
    static constexpr int32_t Clamped(int64_t nScore) {
        return nScore < 0 ? 0 : (nScore > SCORE_MAX ? SCORE_MAX : static_cast<int32_t>(nScore));
    }
    /// nScore plus nPoints, saturating at SCORE_MAX.
    static constexpr int32_t Added(int32_t nScore, int64_t nPoints) {
        return Clamped(static_cast<int64_t>(nScore) + nPoints);
    }
    /// nScore doubled (a gold brick), saturating at SCORE_MAX.
    static constexpr int32_t Doubled(int32_t nScore) { return Clamped(static_cast<int64_t>(nScore) * 2); }
};
