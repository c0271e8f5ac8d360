// Spare balls, and the won and lost sequences with what they store and which message they send.
#include "tests/game/game_fixture.hpp"

namespace {

class EndOfLevel : public GameSceneFixture {
  protected:
    /// Loses the first listed ball as the ground would.
    void LoseBall() { game->BallLost(&Ball0()); }
    /// Breaks every breakable brick at once and lets their fade-outs run.
    void BreakAll() {
        for (CBrick* brick : std::vector<CBrick*>(game->listBricks)) {
            if (brick->colour() != CBrick::COLOUR::SOLID) brick->_SetDestroy(CBrick::DESTROY::EXPLODE);
        }
        Seconds(0.3);
    }
    /// Plays a level to a win with the given score and spare balls; returns the message sent.
    std::string Win(int32_t level, int32_t score, int32_t spare) {
        recorder->messages.clear();
        StartRunning(level);
        Counter<CBalls>().SetInit(spare);
        Counter<CScore>().SetInit(score);
        BreakAll();
        Until([&] { return !recorder->messages.empty(); }, 5.0);
        return recorder->messages.empty() ? std::string() : recorder->messages.front();
    }
};

TEST_F(EndOfLevel, EachLostOnlyBallCostsASpareUntilNoneAreLeft) {
    StartRunning();
    for (int32_t expected : {2, 1, 0}) {
        LoseBall();
        EXPECT_EQ(Spare(), expected);
        ASSERT_EQ(game->listBalls.size(), 1u);
        EXPECT_TRUE(Ball0().stuck());
        EXPECT_TRUE(Ball0().kinematic());
        EXPECT_TRUE(recorder->messages.empty());
    }
    LoseBall();
    EXPECT_TRUE(game->listBalls.empty());
    Until([&] { return !recorder->messages.empty(); }, 5.0);
    EXPECT_EQ(recorder->messages, std::vector<std::string>{"MessageLost"});
    EXPECT_EQ(game->state(), CGame::STATE::RUNNING);  // the lost sequence leaves the state alone
}

TEST_F(EndOfLevel, WithTwoBallsAndNoSpareTheFirstLossCostsNothingAndTheSecondLoses) {
    StartRunning();
    Counter<CBalls>().SetInit(0);
    game->CreateNewBall();
    ASSERT_EQ(game->listBalls.size(), 2u);
    LoseBall();
    EXPECT_EQ(game->listBalls.size(), 1u);
    Seconds(3.0);
    EXPECT_TRUE(recorder->messages.empty());
    LoseBall();
    const double after = Until([&] { return !recorder->messages.empty(); }, 5.0);
    EXPECT_NEAR(after, 2.25, 0.05);
    EXPECT_EQ(recorder->messages, std::vector<std::string>{"MessageLost"});
}

TEST_F(EndOfLevel, AGroundContactOnABallAlreadyOutOfPlayCostsNothing) {
    StartRunning();
    CBall* ball = &Ball0();
    game->CreateNewBall();
    game->BallLost(ball);
    game->BallLost(ball);  // a second report of the same ball, already recycled
    EXPECT_EQ(Spare(), 3);
    EXPECT_EQ(game->listBalls.size(), 1u);
}

TEST_F(EndOfLevel, WinsStoreBestScoreAndStarsAndPickTheMessage) {
    struct Case {
        int32_t score, spare;
        const char* message;
        int32_t storedScore, storedStars;
    };
    const Case cases[] = {
        {850, 2, "MessageWon", 850, 2},      // first win stores everything
        {900, 1, "MessageHiScore", 900, 2},  // a better score; the stars never go down
        {900, 3, "MessageWon", 900, 3},      // an equal score is no hi-score; more stars are kept
        {100, 0, "MessageWon", 900, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(Win(12, c.score, c.spare), c.message);
        EXPECT_EQ(data->GetScore(12), c.storedScore);
        EXPECT_EQ(data->GetStars(12), c.storedStars);
        EXPECT_EQ(data->HighestLevel(), 13);
        EXPECT_TRUE(game->listBricks.empty());
        EXPECT_TRUE(game->listBalls.empty());
        EXPECT_TRUE(game->listBats.empty());
    }
}

TEST_F(EndOfLevel, TheHandOverComesTwoAndAQuarterSecondsAfterTheLastBrick) {
    StartRunning();
    for (CBrick* brick : std::vector<CBrick*>(game->listBricks)) brick->_SetDestroy(CBrick::DESTROY::EXPLODE);
    Until([&] { return game->listBricks.empty(); }, 1.0);
    EXPECT_TRUE(game->Message("MessageComplete")->isActiveAndEnabled());
    const double after = Until([&] { return !recorder->messages.empty(); }, 5.0);
    EXPECT_NEAR(after, 2.25, 0.05);
    EXPECT_FALSE(game->Message("MessageComplete")->gameObject().activeSelf());
}

TEST_F(EndOfLevel, WinningTheLastBuiltInLevelUnlocksLevelSixtyOne) {
    EXPECT_EQ(Win(60, 1000, 1), "MessageWon");
    EXPECT_EQ(data->GetHighestLevel(), 61);
    EXPECT_EQ(data->GetScore(60), 1000);
}

TEST_F(EndOfLevel, SolidBricksNeedNotBeBrokenUntilTheyTurnToIce) {
    StartRunning(22);  // four solid bricks
    ASSERT_EQ(game->nSolidBricks, 4);
    std::vector<CBrick*> others;
    for (CBrick* brick : game->listBricks) {
        if (brick->colour() != CBrick::COLOUR::SOLID) others.push_back(brick);
    }
    // All but one of the others go; then the solid ones turn to ice and count again.
    for (size_t i = 0; i + 1 < others.size(); ++i) others[i]->_SetDestroy(CBrick::DESTROY::EXPLODE);
    Seconds(0.3);
    game->TurnSolidBricksToIce();
    EXPECT_EQ(game->nSolidBricks, 0);
    others.back()->_SetDestroy(CBrick::DESTROY::EXPLODE);
    Seconds(3.0);
    EXPECT_TRUE(recorder->messages.empty());
    EXPECT_EQ(game->listBricks.size(), 4u);
    for (CBrick* brick : std::vector<CBrick*>(game->listBricks)) brick->_SetDestroy(CBrick::DESTROY::EXPLODE);
    Until([&] { return !recorder->messages.empty(); }, 5.0);
    EXPECT_EQ(recorder->messages, std::vector<std::string>{"MessageWon"});
}

TEST_F(EndOfLevel, OnlySolidBricksLeftWinsTheLevel) {
    StartRunning(22);
    BreakAll();
    Until([&] { return !recorder->messages.empty(); }, 5.0);
    EXPECT_EQ(recorder->messages, std::vector<std::string>{"MessageWon"});
}

TEST_F(EndOfLevel, ABrickWhoseFadeOutlivesItsLevelNeitherDropsAShipNorEndsTheLevelAgain) {
    StartRunning(13);  // "BB" over 60 bricks
    CBrick* late = game->listBricks.front();
    game->SetState(CGame::STATE::LOST);
    Seconds(2.2);
    late->_SetDestroy(CBrick::DESTROY::EXPLODE);  // a bullet still in flight breaks it
    Seconds(0.1);
    ASSERT_TRUE(recorder->messages.size() == 1u);
    const float space = game->fSpaceshipSpace;
    Seconds(0.3);  // its fade ends after the clean-up took it
    EXPECT_EQ(game->fSpaceshipSpace, space);
    Seconds(3.0);
    EXPECT_EQ(recorder->messages, std::vector<std::string>{"MessageLost"});
    EXPECT_EQ(EventCount("level_ending"), 1);
}

}  // namespace
