// The curve check on made-up runs: a ramp passes; a grind, a dip of a band and a spike each fail, named.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/level_curve.hpp"

namespace {

/// Levels 1..n at the casual and good skills; every play of a level loses `lost(level)` balls, clears in
/// `clear(level)` seconds and goes at most 20 s without progress.
template <class Lost, class Clear>
PlaytestRun MadeUp(int32_t nLevels, Lost lost, Clear clear) {
    // Cells are laid out level by level with the skills inside each level, so the cell of level
    // index l and skill index s is at 2 * l + s. The tests below that change a single cell rely on
    // this order.
    PlaytestRun run;
    for (int32_t level = 1; level <= nLevels; ++level) run.levels.push_back(level);
    run.skills = {&PlayerSkill::CASUAL, &PlayerSkill::GOOD};
    for (const int32_t level : run.levels) {
        for (size_t s = 0; s < run.skills.size(); ++s) {
            PlaytestCell cell;
            // The plays differ only in their time, by 0 to 3 seconds. Being an even number, they
            // have a median halfway between the second and the third.
            for (int i = 0; i < 4; ++i) {
                cell.plays.push_back({.won = true,
                                      .ballsLost = lost(level),
                                      .clearSeconds = clear(level) + i,
                                      .longestStretch = 20.0,
                                      .stretchBricks = {}});
            }
            run.cells.push_back(cell);
        }
    }
    return run;
}

PlaytestRun Ramp() {
    // Integer division gives 0 balls lost for levels 1 to 10, 1 for 11 to 20 and 2 for 21 to 30,
    // while the time climbs from 62 to 120 seconds. Each band is thus harder than the one before
    // in both measures.
    return MadeUp(
        30, [](int32_t level) { return (level - 1) / 10; }, [](int32_t level) { return 60.0 + 2.0 * level; });
}

// A part of the text is enough, since one made-up run can give several faults, for instance the
// same dip at both skills.
bool Mentions(const std::vector<std::string>& faults, const std::string& text) {
    for (const std::string& fault : faults) {
        if (fault.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(LevelCurve, BandsSumTheirLevels) {
    // The 0 is the index of the skill in the run, here casual. Thirty levels make three bands of
    // ten, and bands[1] is the middle one.
    const std::vector<CurveBand> bands = CurveBands(Ramp(), 0);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[1].first, 11);
    EXPECT_EQ(bands[1].last, 20);
    EXPECT_DOUBLE_EQ(bands[1].ballsLost, 1.0);
    // Median of 4 plays clear + 0..3 is clear + 1.5; the band's mean of levels 11..20.
    EXPECT_DOUBLE_EQ(bands[1].clearSeconds, 60.0 + 2.0 * 15.5 + 1.5);
    EXPECT_DOUBLE_EQ(bands[1].worstStretch, 20.0);
}

TEST(LevelCurve, ARampWithoutGrindsPasses) {
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    const std::vector<std::string> faults = CheckCurve(Ramp());
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST(LevelCurve, EachFaultIsFoundAndNamed) {
    struct Case {
        const char* name;
        PlaytestRun run;
        std::string expected;
    };
    PlaytestRun grind = Ramp();
    // Two skills times the 26 levels before it gives cell 52. A single bad play out of four has to
    // be enough for a fault.
    grind.cells[2 * (27 - 1) + 0].plays[1].longestStretch = 75.0;  // level 27, casual
    PlaytestRun given = Ramp();
    given.levels.push_back(40);  // a level given brick by brick may grind: shown, not failed
    // The new level needs one cell per skill to keep the layout, hence two copies. The last but
    // one is then the casual cell of level 40.
    given.cells.push_back(given.cells.back());
    given.cells.push_back(given.cells.back());
    given.cells[given.cells.size() - 2].plays[0].longestStretch = 90.0;
    // Expected times are the median, 1.5 above the given clear time, printed without decimals: 50
    // gives 51.5 and shows as 52, 100 shows as 102 and 300 as 302. The spike also lifts its band's
    // mean to 121.5 against 101.5 in the next band, so further faults may stand beside the
    // expected one.
    const Case cases[] = {
        {"a casual grind", grind, "level 27 casual: 75 s without progress"},
        {"fewer balls lost in a later band",
         MadeUp(
             30, [](int32_t level) { return level > 20 ? 0 : 1; },
             [](int32_t level) { return 60.0 + level; }),
         "levels 21-30 casual: 0.00 balls lost a play, fewer than 1.00"},
        {"a quicker band",
         MadeUp(
             30, [](int32_t) { return 1; },
             [](int32_t level) { return level > 10 && level <= 20 ? 50.0 : 100.0; }),
         "levels 11-20 good: 52 s to clear, less than 102 s"},
        {"a spike",
         MadeUp(
             30, [](int32_t) { return 1; }, [](int32_t level) { return level == 17 ? 300.0 : 100.0; }),
         "level 17 casual: 302 s to clear, more than 2.0 times its neighbours' 102 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> faults = CheckCurve(c.run);
        EXPECT_TRUE(Mentions(faults, c.expected)) << (faults.empty() ? "no fault" : faults.front());
    }
    EXPECT_FALSE(Mentions(CheckCurve(given), "level 40")) << "level 40 is shown, not failed";
    // With the list emptied, level 40 is judged like the others. This proves that the pass above
    // came from the list and not from the level being overlooked.
    CurveLimits strict;
    strict.givenLevels.clear();
    EXPECT_TRUE(Mentions(CheckCurve(given, strict), "level 40 casual: 90 s without progress"));
}

TEST(LevelCurve, TableAndPlotShowBeforeAndAfter) {
    const PlaytestRun before = MadeUp(
        20, [](int32_t) { return 0; }, [](int32_t) { return 50.0; });
    const PlaytestRun after = MadeUp(
        20, [](int32_t) { return 2; }, [](int32_t) { return 80.0; });
    std::ostringstream table;
    WriteCurveTable(&before, after, table);
    // Each cell of the table reads before → after. The median of 50 to 53 is 51.5, shown as 52,
    // and 80 becomes 82 in the same way. The band is written with an en dash here, while the fault
    // texts use a plain hyphen.
    EXPECT_NE(table.str().find("| 11–20 | 0.00 → 2.00 | 52 → 82 | 20 → 20 |"), std::string::npos)
        << table.str();
    EXPECT_NE(table.str().find("| 7 | 0.00 → 2.00 | 52 → 82 |"), std::string::npos);
    std::ostringstream plot;
    WriteCurvePlot(&before, after, plot);
    const std::string svg = plot.str();
    // rfind with position 0 can match only at the start, so this tests that the text begins with
    // the tag.
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // Per chart and skill: a dashed line before, a line after; two charts, two skills.
    size_t dashed = 0;
    // Only the lines of the earlier run are dashed, so the count is 2 charts times 2 skills. Going
    // on from at + 1 keeps the search from finding the same place again.
    for (size_t at = svg.find("stroke-dasharray"); at != std::string::npos;
         at = svg.find("stroke-dasharray", at + 1))
        ++dashed;
    EXPECT_EQ(dashed, 4u);
}

}  // namespace
