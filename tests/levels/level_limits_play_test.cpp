// Custom levels at the limits, played: the largest accepted level loads and runs, one past it is refused.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/levels/custom_levels.hpp"
#include "game/levels/level_validator.hpp"
#include "game/levels/levels.hpp"
#include "tests/game/game_fixture.hpp"

namespace {

// Every brick on one spot: the layout that brought the physics down with 23,000 of them.
std::string OneSpotTable(size_t nBricks) {
    std::string level = ",-,-,-";
    for (size_t i = 0; i < nBricks; ++i) level += ",R,1,0.0,3.0";
    return "\t{\n\t\t{\"Level001\", \"" + level + "\"}\n\t};\n";
}

class LevelLimitsPlay : public GameSceneFixture {
  protected:
    ~LevelLimitsPlay() override { CLevels::ResetToBuiltIn(); }
};

TEST_F(LevelLimitsPlay, TheLargestAcceptedLevelLoadsAndPlays) {
    std::ostringstream err;
    ASSERT_TRUE(ApplyCustomLevels(OneSpotTable(CLevelValidator::MAX_BRICKS), "limits.json", err));
    ASSERT_EQ(err.str(), "");
    StartLevel(1);
    Until([&] { return game->listBricks.size() == CLevelValidator::MAX_BRICKS; }, 5.0);
    EXPECT_EQ(game->listBricks.size(), CLevelValidator::MAX_BRICKS);
    Seconds(2.0);  // physics steps with every brick in the broad phase
    EXPECT_EQ(game->listBricks.size(), CLevelValidator::MAX_BRICKS);
}

TEST_F(LevelLimitsPlay, OnePastTheLimitIsRefusedNamingTheLevelAndTheBuiltInOnePlays) {
    std::ostringstream err;
    ASSERT_TRUE(ApplyCustomLevels(OneSpotTable(CLevelValidator::MAX_BRICKS + 1), "limits.json", err));
    EXPECT_NE(err.str().find("Level001: the level has 1001 bricks, more than 1000"), std::string::npos)
        << err.str();
    StartLevel(1);
    Until([&] { return !game->listBricks.empty(); }, 5.0);
    EXPECT_EQ(game->listBricks.size(), 10u) << "the built-in level 1";
}

}  // namespace
