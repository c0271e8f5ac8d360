// The pause message: the game clock stops once it is in place, resumes at once, and its end button loses.
#include "tests/game/game_fixture.hpp"

namespace {

class Pause : public GameSceneFixture {};

TEST_F(Pause, StopsTheClockSoThePowerUpTimeDoesNotRunDownAndResumeRestartsIt) {
    StartRunning();
    CBat* bat = game->GetBat();
    bat->SetType(CBat::TYPE::BIG);
    ASSERT_EQ(bat->timer(), 10);

    game->MessageIconPause();
    EXPECT_EQ(game->state(), CGame::STATE::PAUSED);
    EXPECT_TRUE(game->Message("MessagePaused")->isActiveAndEnabled());
    Seconds(0.35);  // the 0.3-second slide-in ends, and with it the game clock
    EXPECT_EQ(world.clock().timeScale(), 0.0f);

    const int32_t before = bat->timer();
    const double gameTime = Now();
    Frames(60 * 20);  // twenty real seconds
    EXPECT_EQ(bat->timer(), before);
    EXPECT_DOUBLE_EQ(Now(), gameTime);

    game->MessageLevelResume();
    EXPECT_EQ(world.clock().timeScale(), 1.0f);  // at once, before the panel has left
    EXPECT_EQ(game->state(), CGame::STATE::RUNNING);
    Until([&] { return bat->timer() < before; }, 1.5);
    EXPECT_EQ(bat->timer(), before - 1);
    Frames(2);
    EXPECT_FALSE(game->Message("MessagePaused")->gameObject().activeSelf());
}

// Resume, close or end pressed while the pause panel is still sliding in: the clock must never stop after
// that, the next pause must work, and an ended level must reach its lost hand-over.
TEST_F(Pause, AButtonPressedDuringTheSlideInNeitherFreezesTheGameNorStrandsThePanel) {
    for (const double pressedAfter : {0.0, 1.0 / 60.0, 0.15, 0.28}) {
        for (const bool end : {false, true}) {
            SCOPED_TRACE(testing::Message() << (end ? "end" : "resume") << " after " << pressedAfter << " s");
            StartRunning();
            recorder->messages.clear();
            game->MessageIconPause();
            Seconds(pressedAfter);
            if (end) {
                game->MessageLevelEnd();
            } else {
                game->MessageLevelResume();
            }
            Seconds(0.5);
            EXPECT_EQ(world.clock().timeScale(), 1.0f);
            EXPECT_FALSE(game->Message("MessagePaused")->gameObject().activeSelf());
            if (end) {
                Until([&] { return !recorder->messages.empty(); }, 5.0);
                EXPECT_EQ(recorder->messages, std::vector<std::string>{"MessageLost"});
                continue;
            }
            EXPECT_EQ(game->state(), CGame::STATE::RUNNING);
            game->MessageIconPause();
            Seconds(0.35);
            const CMessage* paused = game->Message("MessagePaused");
            EXPECT_FLOAT_EQ(paused->gameObject().position().x, paused->active.x);
            EXPECT_EQ(world.clock().timeScale(), 0.0f);
            game->MessageLevelEnd();
            Until([&] { return !recorder->messages.empty(); }, 5.0);
        }
    }
}

TEST_F(Pause, TheControlDoesNothingUnlessRunning) {
    StartLevel(1);  // the tip keeps the state PAUSED
    Until([&] { return game->Message("MessageTip1")->isActiveAndEnabled(); }, 2.0);
    game->MessageIconPause();
    EXPECT_FALSE(game->Message("MessagePaused")->gameObject().activeSelf());
    Seconds(0.5);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
}

TEST_F(Pause, TheCloseButtonResumesLikeResume) {
    StartRunning();
    game->MessageIconPause();
    Seconds(0.35);
    ASSERT_EQ(world.clock().timeScale(), 0.0f);
    // Pressed through the panel's own button, whose message climbs to the controller.
    engine::GameObject* close = game->Message("MessagePaused")->gameObject().findChild("ButtonLevelClose");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->getComponent<engine::UIButton>()->click());
    EXPECT_EQ(game->state(), CGame::STATE::RUNNING);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
}

TEST_F(Pause, TheEndButtonLosesTheLevelAndStoresNothing) {
    data->SetScore(0);
    StartRunning();
    Counter<CScore>().SetNumber(500);
    game->MessageIconPause();
    Seconds(0.35);
    engine::GameObject* end = game->Message("MessagePaused")->gameObject().findChild("ButtonLevelEnd");
    ASSERT_NE(end, nullptr);
    end->getComponent<engine::UIButton>()->click();
    EXPECT_EQ(game->state(), CGame::STATE::LOST);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    EXPECT_TRUE(game->listBalls.empty());
    EXPECT_TRUE(game->Message("MessageMalfunction")->isActiveAndEnabled());

    const double lostAfter = Until([&] { return !recorder->messages.empty(); }, 5.0);
    EXPECT_NEAR(lostAfter, 2.25, 0.05);
    ASSERT_EQ(recorder->messages, std::vector<std::string>{"MessageLost"});
    EXPECT_EQ(data->GetScore(12), 0);
    EXPECT_EQ(data->GetStars(12), 0);
    EXPECT_EQ(data->HighestLevel(), 12);  // only the level choice itself raised it
    EXPECT_TRUE(game->listBricks.empty());
    EXPECT_TRUE(game->listBats.empty());
}

}  // namespace

// Once a level's ending has begun it runs to its hand-over whatever is pressed: a pause (the icon, the back
// key, a focus loss or a pad pulled out all send the same message) is refused, and nothing starts a second
// ending, so a win is never turned into a loss.
class PauseDuringAnEnding : public GameSceneFixture {
  protected:
    void BeginEnding(bool won) {
        StartRunning();
        recorder->messages.clear();
        if (won) {
            for (CBrick* brick : std::vector<CBrick*>(game->listBricks))
                brick->_SetDestroy(CBrick::DESTROY::EXPLODE);
            Until([&] { return game->IsEnding(); }, 1.0);
        } else {
            Counter<CBalls>().SetInit(0);
            game->BallLost(&Ball0());
        }
        ASSERT_TRUE(game->IsEnding());
    }
};

TEST_F(PauseDuringAnEnding, IsRefusedAndTheHandOverComesWithTheClockRunning) {
    for (const bool won : {true, false}) {
        for (const double pausedAfter : {0.0, 1.0, 2.0, 2.2}) {
            SCOPED_TRACE(testing::Message() << (won ? "won" : "lost") << ", paused after " << pausedAfter);
            BeginEnding(won);
            const double begun = Now();
            Seconds(pausedAfter);
            game->MessageIconPause();
            EXPECT_FALSE(game->Message("MessagePaused")->gameObject().activeSelf());
            Until([&] { return !recorder->messages.empty(); }, 5.0);
            EXPECT_NEAR(Now() - begun, 2.25, 0.05);
            EXPECT_EQ(recorder->messages, std::vector<std::string>{won ? "MessageWon" : "MessageLost"});
            Seconds(1.0);
            EXPECT_EQ(world.clock().timeScale(), 1.0f);
        }
    }
}

TEST_F(PauseDuringAnEnding, APausePanelStillSlidingInLeavesSoTheEndingIsNotFrozen) {
    StartRunning();
    recorder->messages.clear();
    game->MessageIconPause();
    for (CBrick* brick : std::vector<CBrick*>(game->listBricks)) brick->_SetDestroy(CBrick::DESTROY::EXPLODE);
    Until([&] { return game->IsEnding(); }, 0.3);  // the bricks' fade ends inside the panel's slide
    ASSERT_TRUE(game->IsEnding());
    EXPECT_EQ(game->state(), CGame::STATE::RUNNING);
    Seconds(0.5);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    EXPECT_FALSE(game->Message("MessagePaused")->gameObject().activeSelf());
    Until([&] { return !recorder->messages.empty(); }, 5.0);
    EXPECT_EQ(recorder->messages, std::vector<std::string>{"MessageWon"});
}

TEST_F(PauseDuringAnEnding, EndOrALostStateNeverTurnsAWinIntoALoss) {
    data->SetScore(0);
    BeginEnding(true);
    Counter<CScore>().SetNumber(700);
    Seconds(1.0);
    game->MessageLevelEnd();  // the pause panel's end button, had it been pressable
    game->SetState(CGame::STATE::LOST);
    Until([&] { return !recorder->messages.empty(); }, 5.0);
    Seconds(3.0);
    EXPECT_EQ(recorder->messages, std::vector<std::string>{"MessageWon"});
    EXPECT_EQ(EventCount("level_ending"), 1);
    EXPECT_EQ(data->GetScore(12), 700);
    EXPECT_GT(data->GetStars(12), 0);
}

// Leaving the app during a won ending (a quit, a closed window, a signal) stores the win at once; a hand-over
// that still comes sends the message that store decided, so a new best score is still told as one.
TEST_F(PauseDuringAnEnding, LeavingTheAppDuringAWonEndingStoresTheWinAtOnce) {
    BeginEnding(true);
    data->SetScore(500);  // a best score to beat
    Counter<CScore>().SetNumber(700);
    Seconds(1.0);
    game->KeepWin();
    EXPECT_EQ(data->GetScore(12), 700);
    EXPECT_GT(data->GetStars(12), 0);
    EXPECT_EQ(data->HighestLevel(), 13);
    EXPECT_TRUE(recorder->messages.empty());
    game->KeepWin();  // leaving twice (the page hidden, then closed) stores once
    Until([&] { return !recorder->messages.empty(); }, 5.0);
    EXPECT_EQ(recorder->messages, std::vector<std::string>{"MessageHiScore"});
    EXPECT_EQ(data->GetScore(12), 700);

    data->SetHighestLevel(12);
    BeginEnding(false);
    game->KeepWin();
    EXPECT_EQ(data->HighestLevel(), 12);  // a loss stores nothing
}
