// The difficulty curve of the levels as the player model plays them: bands of ten levels per skill, the
// check that keeps the game a ramp without grinds, and the table and the plot a level designer reads.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tools/playtest.hpp"

/// One band of ten levels (1-10, 11-20, ...) at one skill.
struct CurveBand {
    int32_t first = 0;
    int32_t last = 0;
    double ballsLost = 0.0;     ///< per play, over every play of the band
    double clearSeconds = 0.0;  ///< mean of the levels' median times to clear (levels won at least once)
    double worstStretch = 0.0;  ///< the longest stretch without progress of any play
};

/// The bands of skill `nSkill` of `run`, in level order; a band holds the run's levels in its range.
std::vector<CurveBand> CurveBands(const PlaytestRun& run, size_t nSkill);

/// What the check allows. The slacks absorb the noise of a few seeds; a real dip is larger.
struct CurveLimits {
    double stretchSeconds = 60.0;  ///< the longest a play may go without progress
    std::vector<std::string_view> stretchSkills = {"casual", "good"};
    /// Levels given brick by brick, which no layout may change: their stretches are shown, not failed.
    std::vector<int32_t> givenLevels = {40};
    double lostSlack = 0.05;   ///< balls a play a band may lose fewer than the band before
    double clearSlack = 0.05;  ///< share of the band before's time to clear a band may fall short of it
    double spike = 2.0;        ///< a level's time to clear over the mean of its neighbours'
};

/// One line per fault: a play that went too long without progress, a band of ten easier than the band
/// before it (fewer balls lost or a shorter time to clear), or a level far harder than its neighbours.
/// Empty when the run's curve is a ramp without grinds.
std::vector<std::string> CheckCurve(const PlaytestRun& run, const CurveLimits& limits = {});

/// The curve per band and per level as Markdown tables; with `before`, each cell reads "before → after".
/// `before` must hold the same levels and skills as `after`.
void WriteCurveTable(const PlaytestRun* before, const PlaytestRun& after, std::ostream& out);

/// The curve as an SVG picture: balls lost and time to clear per level for each skill, the band means
/// drawn over them, and `before` (if given) dashed behind.
void WriteCurvePlot(const PlaytestRun* before, const PlaytestRun& after, std::ostream& out);
