// The play-testing player: it acts on what it saw a reaction time ago, drags no faster than its skill
// allows, drives the real bat, and plays worse as a novice than as a good player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "game/ball.hpp"
#include "game/bat.hpp"
#include "game/game.hpp"
#include "game/levels/levels.hpp"
#include "game/session/play_session.hpp"
#include "tools/player_model.hpp"
#include "tools/playtest.hpp"

// Test names and failures show the skill's name, not its address.
void PrintTo(const PlayerSkill* skill, std::ostream* os) {
    *os << skill->name;
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Level 1 played by the model up to the first launched ball.
class ModelOnLevelOne {
  public:
    explicit ModelOnLevelOne(const PlayerSkill& skill) : session_(Options()), player_(skill, 5) {
        started_ = session_.Start();
        for (int i = 0; i < 60 * 30 && !Launched(); ++i) Step();
    }

    static SessionOptions Options() {
        SessionOptions options;
        options.nLevel = 1;
        options.seed = 3;
        return options;
    }

    [[nodiscard]] bool Launched() const {
        const CGame* game = session_.game();
        return game != nullptr && game->state() == CGame::STATE::RUNNING && !game->listBalls.empty() &&
               !game->listBalls.front()->stuck();
    }

    void Step() {
        player_.Think(session_.world());
        session_.Frame();
    }

    [[nodiscard]] double Now() { return session_.world().clock().time(); }
    CBall& Ball() { return *session_.game()->listBalls.front(); }
    [[nodiscard]] float BatX() const { return session_.game()->GetBat()->gameObject().position().x; }

    bool started_ = false;
    CPlaySession session_;
    CPlayerModel player_;
};

class PlayerModelSkills : public ::testing::TestWithParam<const PlayerSkill*> {};

// A ball rises at x = -4 (clear of level 1's bricks), then is turned to come down far to the right. The
// player keeps under the rising ball until it sees the turn, one reaction time later, and then drags the
// bat over at no more than its drag speed.
TEST_P(PlayerModelSkills, SeesATurnOneReactionTimeLateAndDragsAtItsSpeed) {
    const PlayerSkill& skill = *GetParam();
    ModelOnLevelOne play(skill);
    ASSERT_TRUE(play.started_);
    ASSERT_TRUE(play.Launched()) << "the model never launched the ball";

    play.Ball().SetPosition({-4.0f, 1.0f});
    play.Ball().SetVelocity({0.0f, 12.0f});
    for (int i = 0; i < 30; ++i) play.Step();
    EXPECT_NEAR(play.player_.goal(), -4.0f, 0.3f) << "the player should keep under the rising ball";

    // Landing at about x = -4 + 9 * (2 + 5.96) / 12 = 2.
    play.Ball().SetPosition({-4.0f, 2.0f});
    play.Ball().SetVelocity({9.0f, -12.0f});
    const double turn = play.Now();
    double reacted = -1.0;
    float hand = play.player_.hand();
    float fastest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        play.Step();
        fastest = std::max(fastest, std::fabs(play.player_.hand() - hand) / kFrame);
        hand = play.player_.hand();
        if (reacted < 0.0 && play.player_.goal() > -2.0f) reacted = play.Now() - turn;
    }
    ASSERT_GE(reacted, 0.0) << "the player never went for the turned ball";
    EXPECT_GE(reacted, skill.reactionSeconds - kFrame);
    EXPECT_LE(reacted, skill.reactionSeconds + 3 * kFrame);
    EXPECT_GT(play.player_.goal(), 0.0f);
    EXPECT_LT(play.player_.goal(), 4.0f);
    EXPECT_LE(fastest, skill.dragSpeed * 1.001f);
    EXPECT_GT(fastest, skill.dragSpeed * 0.9f) << "a long way to go should be dragged at full speed";
    EXPECT_NEAR(play.BatX(), play.player_.hand(), 1e-3f) << "the real bat follows the player's hand";
}

INSTANTIATE_TEST_SUITE_P(Skills, PlayerModelSkills,
                         ::testing::Values(&PlayerSkill::NOVICE, &PlayerSkill::CASUAL, &PlayerSkill::GOOD),
                         [](const auto& param) { return std::string(param.param->name); });

TEST(PlayerModel, ANoviceLosesMoreBallsThanAGoodPlayerAndIsNotPerfect) {
    // Level 60 is the hardest; the same seeds for both skills, the plays side by side.
    (void)CLevels::data();  // build the shared table before the threads read it
    std::vector<std::future<int32_t>> novice, good;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        for (auto* plays : {&novice, &good}) {
            const PlayerSkill& skill = plays == &novice ? PlayerSkill::NOVICE : PlayerSkill::GOOD;
            plays->push_back(std::async(
                std::launch::async, [&skill, seed] { return PlayOnce(60, skill, seed, 600.0).ballsLost; }));
        }
    }
    auto total = [](std::vector<std::future<int32_t>>& plays) {
        int32_t sum = 0;
        for (auto& play : plays) sum += play.get();
        return sum;
    };
    const int32_t lostByNovice = total(novice);
    const int32_t lostByGood = total(good);
    EXPECT_GT(lostByNovice, lostByGood);
    EXPECT_GE(lostByNovice, 6) << "a novice should lose balls on the last level";
}

TEST(PlayerModel, ASeedReplaysTheSamePlay) {
    const PlaytestPlay a = PlayOnce(12, PlayerSkill::CASUAL, 9, 600.0);
    const PlaytestPlay b = PlayOnce(12, PlayerSkill::CASUAL, 9, 600.0);
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.ballsLost, b.ballsLost);
    EXPECT_EQ(a.clearSeconds, b.clearSeconds);
    EXPECT_EQ(a.longestStretch, b.longestStretch);
}

struct WatchCase {
    const char* name;
    std::vector<std::pair<double, int32_t>> samples;  // time, work left
    double end;
    double longest;
};

TEST(ProgressWatch, LongestStretchWithoutAHitThatCounts) {
    const WatchCase cases[] = {
        {"a gap in the middle", {{0, 10}, {5, 9}, {30, 9}, {31, 8}}, 40, 26},
        {"the stretch still open at the end", {{0, 10}, {2, 9}}, 50, 48},
        {"a stone crack is progress", {{0, 12}, {20, 11}, {21, 10}}, 21, 20},
        {"more work (solids turned to ice) is not", {{0, 10}, {10, 14}, {25, 13}}, 25, 25},
        {"from the first look, not from zero", {{100, 5}, {104, 4}}, 104, 4},
    };
    for (const WatchCase& c : cases) {
        CProgressWatch watch;
        for (const auto& [t, left] : c.samples) watch.Sample(t, left);
        EXPECT_DOUBLE_EQ(watch.Longest(c.end), c.longest) << c.name;
    }
}

TEST(ProgressWatch, WorkLeftCountsEachStoneStage) {
    // Level 18 has 92 bricks, 10 of them stone (three hits each), and no solids.
    SessionOptions options;
    options.nLevel = 18;
    CPlaySession session(options);
    ASSERT_TRUE(session.Start());
    for (int i = 0; i < 120; ++i) session.Frame();
    ASSERT_EQ(session.game()->listBricks.size(), 92u);
    EXPECT_EQ(WorkLeft(*session.game()), 92 + 10 * 2);
}

TEST(PlaytestTool, BadOptionsGetOneLineAndExitTwo) {
    for (const std::vector<std::string_view>& args : {std::vector<std::string_view>{"--plays", "0"},
                                                      {"--levels", "5-2"},
                                                      {"--skills", "expert"},
                                                      {"--levels"},
                                                      {"--frobnicate", "1"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunPlaytestTool(args, out, err), 2) << args.front();
        const std::string line = err.str();
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        EXPECT_TRUE(out.str().empty());
    }
}

TEST(PlaytestTool, PrintsARowPerLevelWithEverySkill) {
    std::ostringstream out, err;
    const std::vector<std::string_view> args = {"--plays", "2", "--levels", "1-2", "--threads", "2"};
    ASSERT_EQ(RunPlaytestTool(args, out, err), 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("novice"), std::string::npos);
    EXPECT_NE(text.find("casual"), std::string::npos);
    EXPECT_NE(text.find("good"), std::string::npos);
    // Levels 1 and 2 are won by everyone: each row starts with the level and a 100 % share.
    EXPECT_NE(text.find("\n    1 |   100 "), std::string::npos) << text;
    EXPECT_NE(text.find("\n    2 |   100 "), std::string::npos) << text;
}

}  // namespace
