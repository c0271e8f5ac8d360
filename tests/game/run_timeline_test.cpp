// The level start: CoRun's waits, the opening messages, the once-a-second tick and pointer input.
#include <algorithm>

#include "engine/texts/texts.hpp"
#include "engine/ui_text.hpp"
#include "game/scene/message_words.hpp"
#include "model/play_messages.hpp"
#include "tests/game/game_fixture.hpp"

namespace {

// Steps a real game scene through simulated time and checks when the level start, the message
// panels, the tick and the pointer take effect. A test starts a level, lets frames pass until a
// condition holds or a time is up, and then reads the controller, bat, balls and bullets.
// StartLevel leaves the game paused with its messages still to come, while the input tests begin
// with StartRunning. Preferences and the input state belong to the fixture, so a test sets them
// before the start or frame that has to see them.
class RunTimeline : public GameSceneFixture {};

TEST_F(RunTimeline, LevelWithoutMessagesRunsAfterOneSecondAndTicksASecondLater) {
    StartLevel(12);
    EXPECT_EQ(game->state(), CGame::STATE::PAUSED);
    ASSERT_EQ(game->listBats.size(), 1u);
    ASSERT_EQ(game->listBalls.size(), 1u);
    EXPECT_TRUE(Ball0().stuck());
    EXPECT_TRUE(game->listBricks.empty());

    const double bricksAt = Until([&] { return !game->listBricks.empty(); });
    EXPECT_NEAR(bricksAt, 0.5, 0.03);
    // The same figure stands in kBricks[12] of the built-in level tests, so a change to level 12
    // has to reach both.
    EXPECT_EQ(game->listBricks.size(), 57u);

    // Until gives the time of its own wait only, so the two waits are added: about 0.5 s to the
    // bricks and 0.5 s more to the start of play.
    const double runningAt = bricksAt + Until([&] { return game->state() == CGame::STATE::RUNNING; });
    EXPECT_NEAR(runningAt, 1.0, 0.05);

    // The first tick comes a second later: a power-up timer shows it.
    game->GetBat()->SetTimer(3);
    const double tickAt = Until([&] { return game->GetBat()->timer() == 2; });
    EXPECT_NEAR(tickAt, 1.0, 0.05);
    // This wait begins where the last one ended, so it measures the interval between two ticks and
    // not the time since play began.
    const double nextTick = Until([&] { return game->GetBat()->timer() == 1; });
    EXPECT_NEAR(nextTick, 1.0, 0.05);
}

// The message table reaches the scene and the controller: each row is a panel of its name showing its
// words, and a tip or introduction is the one its level opens with.
TEST_F(RunTimeline, EveryMessageRowIsAPanelWithItsWordsThatItsLevelFinds) {
    for (size_t i = 0; i < CPlayMessages::TOTAL; ++i) {
        const CPlayMessages::ROW& row = CPlayMessages::kRows[i];
        SCOPED_TRACE(row.name);
        CMessage* panel = game->Message(row.name);
        ASSERT_NE(panel, nullptr);
        // Panels are kept in the order of the rows: index i means the same message in both.
        EXPECT_EQ(panel, game->messages[i]);
        EXPECT_EQ(panel->gameObject().name(), row.name);
        std::vector<engine::UIText*> texts;
        panel->gameObject().getComponentsInChildren(texts);
        std::vector<std::string> words;
        // Gathers the text of all the labels under the panel, so the check doesn't depend on which
        // label holds the title and which the body.
        for (const engine::UIText* text : texts) words.push_back(text->text());
        const engine::Texts& said = world.texts();
        EXPECT_NE(std::find(words.begin(), words.end(), game_scene::MessageTitle(said, row)), words.end());
        EXPECT_NE(std::find(words.begin(), words.end(), game_scene::MessageBody(said, row)), words.end());
        switch (row.field) {
            case CPlayMessages::FIELD::TIP:
                EXPECT_EQ(game->TipForLevel(row.nLevel), panel);
                break;
            case CPlayMessages::FIELD::INTRODUCTION:
                EXPECT_EQ(game->IntroductionForLevel(row.nLevel), panel);
                break;
            default:
                EXPECT_EQ(game->Message(row.field), panel);
                break;
        }
    }
    EXPECT_EQ(game->Message("MessageNobody"), nullptr);
    // A level without a tip or introduction gives null. Level 12 is also the one the first test
    // uses to time a start that no message delays.
    EXPECT_EQ(game->TipForLevel(2), nullptr);
    EXPECT_EQ(game->IntroductionForLevel(12), nullptr);
}

TEST_F(RunTimeline, LevelOneShowsItsTipThenItsIntroductionAndWaitsForBoth) {
    StartLevel(1);
    Until([&] { return game->Message("MessageTip1")->gameObject().activeSelf(); }, 2.0);
    ASSERT_TRUE(game->Message("MessageTip1")->isActiveAndEnabled());
    EXPECT_FALSE(game->Message("MessageBricksRed")->gameObject().activeSelf());

    // Left open, the tip holds the level back however long it stays.
    Seconds(5.0);
    EXPECT_EQ(game->state(), CGame::STATE::PAUSED);
    Close(game->Message("MessageTip1"));
    Until([&] { return game->Message("MessageBricksRed")->gameObject().activeSelf(); }, 2.0);
    EXPECT_FALSE(game->Message("MessageTip1")->gameObject().activeSelf());
    ASSERT_TRUE(game->Message("MessageBricksRed")->isActiveAndEnabled());
    Seconds(2.0);
    EXPECT_EQ(game->state(), CGame::STATE::PAUSED);

    Close(game->Message("MessageBricksRed"));
    const double runningAfter = Until([&] { return game->state() == CGame::STATE::RUNNING; }, 2.0);
    EXPECT_EQ(game->state(), CGame::STATE::RUNNING);
    EXPECT_LT(runningAfter, 0.5);  // the slide-off (0.3 s) ends the wait
}

// The first tip speaks of the controls the player is using: keys and pads learn their own.
TEST_F(RunTimeline, TheFirstTipNamesTheControlsInUse) {
    struct Case {
        engine::InputDevice device;
        bool mouseFollows;
        const char* says;
    };
    const Case cases[] = {{engine::InputDevice::Pointer, false, "Drag"},
                          {engine::InputDevice::Pointer, true, "Move the mouse"},
                          {engine::InputDevice::Keyboard, false, "Left and Right"},
                          {engine::InputDevice::Pad, false, "left stick"}};
    for (const Case& c : cases) {
        // Preference and device are both set before the level starts, so they are in place by the
        // time the tip opens.
        prefs.setInt(CGame::MOUSE_FOLLOWS_KEY, c.mouseFollows ? 1 : 0);
        world.input().lastDevice = c.device;
        StartLevel(1);
        CMessage* tip = game->Message("MessageTip1");
        Until([&] { return tip->gameObject().activeSelf(); }, 2.0);
        std::vector<engine::UIText*> texts;
        tip->gameObject().getComponentsInChildren(texts);
        // The controls are named in the second label, so there must be two before it is read.
        ASSERT_GE(texts.size(), 2u);
        EXPECT_NE(texts[1]->text().find(c.says), std::string::npos) << texts[1]->text();
        // The next case starts the level again in the same scene; half a second is enough for the
        // 0.3 s slide-off of this tip.
        Close(tip);
        Seconds(0.5);
    }
}

TEST_F(RunTimeline, WhileATipIsShownThePointerNeitherMovesTheBatNorLaunches) {
    StartLevel(1);
    Until([&] { return game->Message("MessageTip1")->isActiveAndEnabled(); }, 2.0);
    const float batX = game->GetBat()->gameObject().position().x;
    // Picks the side away from the bat, so the target is at least 4 units off and a bat that did
    // follow could not be missed: from 0 it is 4, from 1 it is -4.
    const float target = batX > 0.0f ? -4.0f : 4.0f;
    for (int i = 0; i < 10; ++i) Drag({target, CGame::BAT_Y});
    Release();
    EXPECT_FLOAT_EQ(game->GetBat()->gameObject().position().x, batX);
    EXPECT_TRUE(Ball0().stuck());
}

TEST_F(RunTimeline, DraggingMovesTheBatByTheXOnlyAndTheHeldBallFollows) {
    StartRunning();
    CBat* bat = game->GetBat();
    Drag({-3.0f, 5.0f});  // far above the bat: only x counts
    EXPECT_NEAR(bat->gameObject().position().x, -3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(bat->gameObject().position().y, CGame::BAT_Y);
    CBall* ball = &Ball0();
    // The held ball keeps its contact point on the bat: 0 is the centre and 1 is 0.32 short of the
    // end. With a width of 2.0 and a contact of 0.5 it would sit 0.34 right of the centre, at
    // -2.66.
    EXPECT_NEAR(ball->position().x, -3.0f + ball->contact() * (bat->width() - 0.64f) * 0.5f, 1e-3f);
    EXPECT_NEAR(ball->position().y, CGame::BAT_Y + 0.67f, 1e-3f);
}

TEST_F(RunTimeline, APressFiresOnlyFromALaserBatAndAReleaseLaunchesEveryHeldBall) {
    StartRunning();
    CBat* bat = game->GetBat();
    const float x = bat->gameObject().position().x;
    // With an ordinary bat the press must do nothing at all: no bullet, no event, and the ball
    // stays held because only the release launches it.
    Press({x, CGame::BAT_Y});
    EXPECT_TRUE(game->listBullets.empty());
    EXPECT_EQ(EventCount("bullets_fired"), 0);
    EXPECT_TRUE(Ball0().stuck());

    bat->SetType(CBat::TYPE::LASER);
    Release();  // also launches the held ball
    EXPECT_FALSE(Ball0().stuck());
    EXPECT_GT(Ball0().velocity().length(), 9.9f);
    Press({x, CGame::BAT_Y});
    EXPECT_EQ(game->listBullets.size(), 2u);
    Release();
    Press({x, CGame::BAT_Y});
    // Each press adds a pair, and the first pair is still in flight, so the list grows from 2 to
    // 4.
    EXPECT_EQ(game->listBullets.size(), 4u);
}

// The desktop's mode, kept in the store: the bat goes where the mouse goes with no button held, and a click
// launches and fires.
TEST_F(RunTimeline, InTheMouseModeTheBatFollowsAHoveringMouseAndAClickLaunches) {
    prefs.setInt(CGame::MOUSE_FOLLOWS_KEY, 1);
    StartRunning();
    CBat* bat = game->GetBat();
    // Only the position changes here; the pressed and held flags stay untouched, which is what
    // makes this a hover. The frame after it lets the game read the input.
    world.input().pointerScreen = ScreenAt({-4.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(bat->gameObject().position().x, -4.0f, 1e-3f) << "no button held, yet the bat came";
    world.input().pointerScreen = ScreenAt({2.5f, 3.0f});
    Frames(1);
    EXPECT_NEAR(bat->gameObject().position().x, 2.5f, 1e-3f);
    EXPECT_TRUE(Ball0().stuck()) << "moving alone launches nothing";

    bat->SetType(CBat::TYPE::LASER);
    world.input().pointerPressed = true;
    world.input().pointerHeld = true;
    Frames(1);
    EXPECT_FALSE(Ball0().stuck()) << "the click launches";
    EXPECT_EQ(game->listBullets.size(), 2u) << "and fires";
    Release();
    EXPECT_EQ(game->listBullets.size(), 2u) << "a release does nothing more";

    // The next level started without the mode drags again.
    prefs.setInt(CGame::MOUSE_FOLLOWS_KEY, 0);
    StartRunning();
    // Read after the restart, since the new level places its own bat. The pointer then hovers 3
    // units away, far enough to show any following.
    const float x = game->GetBat()->gameObject().position().x;
    world.input().pointerScreen = ScreenAt({x + 3.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(game->GetBat()->gameObject().position().x, x, 1e-3f) << "a hovering pointer leaves the bat";
}

TEST_F(RunTimeline, LaserPairStartsAtASixthOfTheBatWidthEitherSide) {
    StartRunning();
    CBat* bat = game->GetBat();
    bat->SetType(CBat::TYPE::LASER);
    Seconds(0.6);  // the width animation settles
    // With the bat centred on 0 the bullets' x is the offset itself: a width of 2.4 would give
    // -0.4 and 0.4.
    bat->gameObject().setPosition({0.0f, CGame::BAT_Y});
    // Fired directly and not by a press, so no pointer input can shift the bat from where it was
    // just put.
    game->FireLaser();
    ASSERT_EQ(game->listBullets.size(), 2u);
    const float w = bat->width();
    EXPECT_NEAR(game->listBullets[0]->gameObject().position().x, -w / 6.0f, 1e-4f);
    EXPECT_NEAR(game->listBullets[1]->gameObject().position().x, w / 6.0f, 1e-4f);
    EXPECT_NEAR(game->listBullets[0]->gameObject().position().y, CGame::BAT_Y + 0.68f, 1e-4f);
}

}  // namespace
