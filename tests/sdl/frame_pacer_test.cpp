// Frame pacing: when vsync stops being trusted, when the next frame is due, and which GL renderers are really
// the CPU.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/frame_pacer.hpp"
#include "engine/sdl/window.hpp"
#include "tests/sdl/sdl_test_support.hpp"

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

TEST(FramePacer, TheScheduleKeepsItsRateThroughLateWakeUpsAndRestartsAfterAStall) {
    constexpr uint64_t kPeriod = 16'666'667;
    struct Case {
        const char* what;
        uint64_t deadline, now, next;
    };
    const Case cases[] = {
        {"woke on time", 1000 * kPeriod, 1000 * kPeriod, 1001 * kPeriod},
        // A wake-up 0.3 ms late does not push the next frame 0.3 ms later, or 60 Hz would drift to 59.
        {"woke a little late", 1000 * kPeriod, 1000 * kPeriod + 300'000, 1001 * kPeriod},
        {"a frame ran long", 1000 * kPeriod, 1000 * kPeriod + kPeriod / 2, 1001 * kPeriod},
        // After a stall the frames do not race to catch up.
        {"stalled", 1000 * kPeriod, 1010 * kPeriod, 1011 * kPeriod},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacer::nextDeadline(c.deadline, c.now, kPeriod), c.next) << c.what;
    }
}

TEST(FramePacer, AnEventStartsTheNextFrameAtOnceButNoSoonerThanTheGapAfterTheLastItStarted) {
    constexpr uint64_t kMs = 1'000'000;
    constexpr uint64_t kGap = FramePacer::kEventGapNs;
    struct Case {
        const char* what;
        uint64_t lastStart, deadline, eventAt, start;
    };
    const Case cases[] = {
        {"long after the last", 1000 * kMs, 1100 * kMs, 1090 * kMs, 1090 * kMs},
        {"too soon after the last", 1000 * kMs, 1016 * kMs, 1005 * kMs, 1000 * kMs + kGap},
        {"the gap ends after the deadline", 1000 * kMs, 1010 * kMs, 1005 * kMs, 1010 * kMs},
        {"none started one yet", 0, 1016 * kMs, 1001 * kMs, 1001 * kMs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacer::startForEvent(c.lastStart, c.deadline, c.eventAt), c.start) << c.what;
    }
}

TEST(FramePacer, AnEventThatComesWhileItWaitsEndsTheWaitAndTheFramesPollGetsIt) {
    ASSERT_TRUE(astro::test::StartSdl());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    FramePacer pacer(false);
    pacer.start();
    // A wait that nothing ends leaves SDL's end-of-poll mark in the queue; input that comes in later lies
    // behind it, as the display server's does.
    pacer.endFrame();
    EXPECT_EQ(pacer.woke(), FramePacer::Wake::Schedule);
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
    pacer.endFrame();
    EXPECT_EQ(pacer.woke(), FramePacer::Wake::Event);
    SDL_Event got{};
    ASSERT_EQ(SDL_PollEvent(&got), 1) << "the event that ended the wait is left for the frame after";
    EXPECT_EQ(got.type, SDL_USEREVENT);
}

TEST(RendererChoice, GlRasterisersOnTheCpuAreKnownByTheirRendererString) {
    using engine::sdl::isSoftwareRasteriser;
    for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                            "Mesa X11 swrast", "LLVMPIPE"}) {
        EXPECT_TRUE(isSoftwareRasteriser(cpu)) << cpu;
    }
    for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2",
                            "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", ""}) {
        EXPECT_FALSE(isSoftwareRasteriser(gpu)) << gpu;
    }
}

}  // namespace
