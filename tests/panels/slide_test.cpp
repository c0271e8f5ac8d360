// A message panel closed or reopened while a slide is still on its way: the later slide wins, and the
// earlier one's completion (stopping the clock, hiding the panel) never runs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "panels/message.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Slides : public ::testing::Test {
  protected:
    Slides() {
        world.makeCurrent();
        message = &world.createObject("Message").addComponentWith<CMessage>([](CMessage& m) {
            m.start = {-1400.0f, 100.0f};
            m.active = {0.0f, 100.0f};
            m.finish = {1400.0f, 100.0f};
        });
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) world.frame(kFrame);
    }
    void Open(bool bPause) {
        message->gameObject().setActive(true);
        message->ScrollOn(0.0f, 0.3f, bPause);
    }
    float X() const { return message->gameObject().position().x; }
    engine::World world;
    CMessage* message = nullptr;
};

// Closing at every point of a pausing slide-in, from the same frame to its last one.
TEST_F(Slides, ClosingDuringAPausingSlideInNeverLeavesTheClockStopped) {
    for (const int framesOpen : {0, 1, 5, 12, 17, 18}) {
        world.clock().setTimeScale(1.0f);
        Open(true);
        for (int i = 0; i < framesOpen; ++i) world.frame(kFrame);
        message->ScrollOff(0.0f, true);
        Run(1.0f);
        EXPECT_EQ(world.clock().timeScale(), 1.0f) << framesOpen << " frames open";
        EXPECT_FALSE(message->gameObject().activeSelf()) << framesOpen << " frames open";
        EXPECT_FLOAT_EQ(X(), 1400.0f) << framesOpen << " frames open";
    }
}

TEST_F(Slides, APanelReopenedDuringItsSlideOutStaysShownAndPausesAgain) {
    Open(false);
    Run(0.4f);
    message->ScrollOff(0.3f, false);
    Run(0.1f);
    Open(true);
    Run(0.5f);
    EXPECT_TRUE(message->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_EQ(world.clock().timeScale(), 0.0f);
}

}  // namespace
