// The built-in levels played by the player model at every skill: no casual or good play grinds for over a
// minute without progress, and no band of ten levels is easier than the band before it. The long run of
// the same check, with thirty seeds, is tools/curve.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "game/levels/levels.hpp"
#include "tools/level_curve.hpp"

namespace {

unsigned Threads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

#if !defined(__SANITIZE_ADDRESS__)

TEST(BuiltInCurve, RampsBandByBandAndNeverGrinds) {
    CLevels::ResetToBuiltIn();
    (void)CLevels::data();  // build the shared table before the threads read it
    std::vector<int32_t> levels;
    for (int32_t level = 1; level <= 60; ++level) levels.push_back(level);
    const PlaytestRun run = Playtest(levels, {&PlayerSkill::NOVICE, &PlayerSkill::CASUAL, &PlayerSkill::GOOD},
                                     6, 1, 600.0, Threads());
    // Six seeds: from one set of six to another a band's balls lost a play moves by about a tenth and its
    // time to clear by up to 7 %; the dips this is for were 15 % and more.
    CurveLimits limits;
    limits.lostSlack = 0.15;
    limits.clearSlack = 0.10;
    for (const std::string& fault : CheckCurve(run, limits)) ADD_FAILURE() << fault;
}

#else

// Under the sanitizers play is many times slower: the levels that used to grind, casual, two seeds.
TEST(BuiltInCurve, TheLevelsThatUsedToGrindDoNot) {
    CLevels::ResetToBuiltIn();
    (void)CLevels::data();
    const PlaytestRun run =
        Playtest({27, 35, 41, 51, 54, 57}, {&PlayerSkill::CASUAL}, 2, 1, 600.0, Threads());
    for (size_t l = 0; l < run.levels.size(); ++l) {
        EXPECT_LE(run.Cell(l, 0).WorstStretch(), 60.0) << "level " << run.levels[l];
    }
}

#endif

}  // namespace
