// CNumber's count-up with its pulse, and CMessage's slides, eases and pause flag, on the game clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "panels/message.hpp"
#include "panels/number.hpp"

namespace {

// Steps an engine world by fixed frames of 0.01 s and checks what a counter label and a sliding
// panel show on the way. The counter tests set a target and collect the label's values frame by
// frame; the panel tests switch the panel on, start a slide and read its x position at chosen
// times. Both fixtures make their world current before creating objects. The panel slides by game
// time, so a changed time scale changes how far it gets per frame.
constexpr float kFrame = 0.01f;

class Counters : public ::testing::Test {
  protected:
    Counters() {
        world.makeCurrent();
        engine::GameObject& object = world.createObject("Score");
        label = &world.createObject("Value", &object).addComponent<engine::UIText>();
        score = &object.addComponentWith<CScore>([&](CScore& s) { s.text = label; });
    }
    /// Runs frames for `seconds` and records every value the label showed, in order, without repeats.
    std::vector<int> Watch(float seconds) {
        std::vector<int> shown;
        // Rounds the frame count, because 3.0f / 0.01f may land just under 300 and a plain cast
        // would drop a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            world.frame(kFrame);
            const int value = std::stoi(label->text());
            if (shown.empty() || shown.back() != value) shown.push_back(value);
        }
        return shown;
    }
    engine::World world;
    engine::UIText* label = nullptr;
    CScore* score = nullptr;
};

TEST_F(Counters, CountingUpClosesATenthOfTheGapPlusOneEveryStep) {
    score->SetInit(0);
    score->SetNumber(100);
    EXPECT_EQ(label->text(), "11");  // the first step shows at once
    // Each step adds a tenth of the remaining gap, cut to a whole number, plus one: from 0 the gap
    // 100 gives 11, then 89 gives 8 + 1 = 9 and shows 20. The plus one keeps the count moving once
    // the gap is below ten, so it ends exactly on 100.
    const std::vector<int> expected = {11, 20, 29, 37, 44, 50, 56, 61, 65, 69, 73, 76, 79, 82,
                                       84, 86, 88, 90, 92, 93, 94, 95, 96, 97, 98, 99, 100};
    std::vector<int> shown = {11};
    const std::vector<int> later = Watch(3.0f);
    // Skips the first watched value: the next step is ten frames away, so Watch starts by reading
    // the 11 already in the list.
    shown.insert(shown.end(), later.begin() + 1, later.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(score->init(), 100);
}

TEST_F(Counters, AThousandTakesFortyNineSteps) {
    score->SetNumber(1000);
    std::vector<int> shown = {std::stoi(label->text())};
    const std::vector<int> later = Watch(6.0f);
    shown.insert(shown.end(), later.begin() + 1, later.end());
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ((std::vector<int>{shown[0], shown[1], shown[2], shown[3]}),
              (std::vector<int>{101, 191, 272, 345}));
    EXPECT_EQ(shown.size(), 49u);
    EXPECT_EQ(shown.back(), 1000);
}

TEST_F(Counters, EachStepTakesOneDelayWithASquashAndARecovery) {
    score->SetNumber(100);
    float widest = 1.0f;
    float flattest = 1.0f;
    // Nine frames are 0.09 s, just short of the 0.1 s step delay, so the pulse runs while the text
    // stays at 11.
    for (int i = 0; i < 9; ++i) {
        world.frame(kFrame);
        widest = std::max(widest, label->gameObject().localScale().x);
        flattest = std::min(flattest, label->gameObject().localScale().y);
        EXPECT_EQ(label->text(), "11") << i;
    }
    EXPECT_GT(widest, 1.1f);
    EXPECT_LE(widest, 1.15f + 1e-4f);
    EXPECT_LT(flattest, 0.9f);
    world.frame(kFrame);
    EXPECT_EQ(label->text(), "20");
    // The 25 steps from 20 to 100 need 2.5 s; three seconds also let the last pulse settle back to
    // full size.
    for (int i = 0; i < 300; ++i) world.frame(kFrame);
    EXPECT_FLOAT_EQ(label->gameObject().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(label->gameObject().localScale().y, 1.0f);
}

TEST_F(Counters, CountingDownShowsTheTargetAtOnceWithoutAPulse) {
    score->SetInit(5);
    score->SetNumber(4);
    EXPECT_EQ(label->text(), "4");
    EXPECT_EQ(score->init(), 4);
    EXPECT_EQ(world.tweens().count(label->gameObject()), 0u);
}

TEST_F(Counters, InitDuringACountShowsItAtOnceAndTheCountShowsNothingElse) {
    score->SetNumber(100);
    world.frame(kFrame);
    score->SetInit(3);
    EXPECT_EQ(label->text(), "3");
    // One second spans ten step delays, so a step left over from the old count would appear as a
    // second value.
    const std::vector<int> later = Watch(1.0f);
    EXPECT_EQ(later, std::vector<int>{3});
    EXPECT_EQ(score->number(), 3);
}

class Messages : public ::testing::Test {
  protected:
    Messages() {
        world.makeCurrent();
        engine::GameObject& object = world.createObject("Message");
        // The panel enters from the left, rests at x = 0 and leaves to the right; y stays the
        // same, so the tests read x alone.
        message = &object.addComponentWith<CMessage>([](CMessage& m) {
            m.start = {-1400.0f, 100.0f};
            m.active = {0.0f, 100.0f};
            m.finish = {1400.0f, 100.0f};
        });
        engine::GameObject& close = world.createObject("ButtonClose", &object);
        close.addComponent<engine::UIButton>().setMessage("ButtonClose");
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) world.frame(kFrame);
    }
    float X() const { return message->gameObject().position().x; }
    engine::World world;
    CMessage* message = nullptr;
};

TEST_F(Messages, APanelIsHiddenUntilShownAndSlidesInAfterItsDelay) {
    EXPECT_FALSE(message->gameObject().activeSelf());
    message->gameObject().setActive(true);
    message->ScrollOn(0.5f, 0.3f, false);
    EXPECT_FLOAT_EQ(X(), -1400.0f);
    // Stops one frame before the 0.5 s delay ends; the next runs reach 0.64 s, in mid-slide, and
    // 0.81 s, just past the landing at 0.8 s.
    Run(0.49f);
    EXPECT_FLOAT_EQ(X(), -1400.0f);
    Run(0.15f);
    EXPECT_GT(X(), -1400.0f);
    Run(0.17f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
}

TEST_F(Messages, TheSlideInOvershootsItsRestingPlace) {
    message->gameObject().setActive(true);
    message->ScrollOn(0.0f, 0.3f, false);
    float furthest = -1400.0f;
    for (int i = 0; i < 40; ++i) {
        world.frame(kFrame);
        furthest = std::max(furthest, X());
    }
    EXPECT_GT(furthest, 1.0f);  // ease-out-back
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(Messages, APausingPanelStopsTheClockWhenInPlaceAndRestartsItBeforeLeaving) {
    message->gameObject().setActive(true);
    message->ScrollOn(0.0f, 0.3f, true);
    Run(0.2f);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    Run(0.12f);
    EXPECT_EQ(world.clock().timeScale(), 0.0f);
    const double frozen = world.clock().time();
    Run(1.0f);
    EXPECT_DOUBLE_EQ(world.clock().time(), frozen);
    // Restores the time scale inside the call. At scale 0 the slide-out would not advance, and the
    // panel would stay in place.
    message->ScrollOff(0.3f, true);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    Run(0.32f);
    EXPECT_FLOAT_EQ(X(), 1400.0f);
    EXPECT_FALSE(message->gameObject().activeSelf());
}

TEST_F(Messages, ItsCloseButtonSlidesItOffWithoutTouchingTheClock) {
    message->gameObject().setActive(true);
    message->ScrollOn(0.0f, 0.3f, false);
    Run(0.4f);
    // A scale of 0.5 differs from both values the pause flag sets, 0 and 1, so a stray write would
    // show.
    world.clock().setTimeScale(0.5f);
    ASSERT_TRUE(message->gameObject().findChild("ButtonClose")->getComponent<engine::UIButton>()->click());
    EXPECT_EQ(world.clock().timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Run(0.3f);  // 0.15 s of game time
    EXPECT_TRUE(message->gameObject().activeSelf());
    EXPECT_LT(X(), 0.0f);  // ease-in-back first backs away
    Run(0.35f);
    EXPECT_FALSE(message->gameObject().activeSelf());
}

}  // namespace
