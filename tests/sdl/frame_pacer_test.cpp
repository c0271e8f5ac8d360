// Frame pacing: when vsync stops being trusted.
#include <gtest/gtest.h>

#include "engine/sdl/frame_pacer.hpp"

namespace {

using engine::sdl::FramePacer;

TEST(FramePacer, ThirtyShortFramesInARowMeanPresentDoesNotWait) {
    int run = 0;
    const float interval = 1.f / 60.f;
    for (int i = 0; i < 29; ++i) EXPECT_TRUE(FramePacer::vsyncStillTrusted(0.002f, interval, run));
    EXPECT_FALSE(FramePacer::vsyncStillTrusted(0.002f, interval, run));
}

TEST(FramePacer, OneFullFrameResetsTheRun) {
    int run = 0;
    const float interval = 1.f / 60.f;
    for (int i = 0; i < 29; ++i) FramePacer::vsyncStillTrusted(0.002f, interval, run);
    EXPECT_TRUE(FramePacer::vsyncStillTrusted(0.0166f, interval, run));
    EXPECT_EQ(run, 0);
    for (int i = 0; i < 29; ++i) EXPECT_TRUE(FramePacer::vsyncStillTrusted(0.002f, interval, run));
}

TEST(FramePacer, FastDisplaysAreNotMistakenForMissingVsync) {
    // 240 Hz frames are 4.2 ms: short for 60 Hz, normal for their own display.
    int run = 0;
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(FramePacer::vsyncStillTrusted(1.f / 240.f, 1.f / 240.f, run));
}

}  // namespace
