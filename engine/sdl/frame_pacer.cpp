// Frame pacing.
#include "engine/sdl/frame_pacer.hpp"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace engine::sdl {

namespace {

using Clock = std::chrono::steady_clock;

uint64_t nowNs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

// Whole nanoseconds, rounded down: 60 frames a second gives 16,666,666.
constexpr uint64_t kPeriodNs = static_cast<uint64_t>(1e9 / static_cast<double>(FramePacer::kTargetRate));
constexpr uint64_t kIdlePeriodNs = static_cast<uint64_t>(1e9 / static_cast<double>(FramePacer::kIdleRate));

}  // namespace

FramePacer::FramePacer(bool vsync, int refreshHz) : trustVsync_(vsync) {
    // An unknown rate keeps the default interval of 1/60 second.
    if (refreshHz > 0) refreshInterval_ = 1.f / static_cast<float>(refreshHz);
}

void FramePacer::start() {
    last_ = nowNs();
    deadline_ = last_ + kPeriodNs;
}

// At 60 Hz a frame under 10 ms counts as short. A single longer frame sets the run back to 0.
bool FramePacer::vsyncStillTrusted(float frameSeconds, float refreshInterval, int& shortRun) {
    constexpr int kRunToDistrust = 30;
    shortRun = frameSeconds < refreshInterval * 0.6f ? shortRun + 1 : 0;
    return shortRun < kRunToDistrust;
}

// With period 16 and deadline 100, waking at 120 keeps 116 as the next deadline; waking at 140 is
// over a period behind it, so the next is 156.
uint64_t FramePacer::nextDeadline(uint64_t deadline, uint64_t now, uint64_t period) {
    const uint64_t next = deadline + period;
    return next + period < now ? now + period : next;
}

float FramePacer::endFrame(bool presented, bool idle) {
    uint64_t now = nowNs();
    if (trustVsync_ && presented) {
        const auto seconds = static_cast<float>(static_cast<double>(now - last_) * 1e-9);
        // Once false it stays false, as the test above no longer runs.
        trustVsync_ = vsyncStillTrusted(seconds, refreshInterval_, shortRun_);
    }
    if (idle) {
        // Waits on the event queue rather than the clock, so a touch is answered without the idle delay.
        const uint64_t wake = last_ + kIdlePeriodNs;
        if (now < wake) {
            // The null pointer leaves the event queued for the normal event loop. Rounding up
            // keeps a remainder under 1 ms from becoming a zero wait.
            SDL_WaitEventTimeout(nullptr, static_cast<int>((wake - now + 999'999) / 1'000'000));
            now = nowNs();
        }
        deadline_ = now + kPeriodNs;
    } else if (!trustVsync_ || !presented) {
        // The kernel's timer wakes within tens of microseconds of the deadline; nothing spins.
        if (now < deadline_) {
            std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(deadline_)));
            now = nowNs();
        }
        deadline_ = nextDeadline(deadline_, now, kPeriodNs);
    } else {
        // Kept fresh while the display sets the pace, so a later switch to sleeping starts a
        // period ahead.
        deadline_ = now + kPeriodNs;
    }
    // Measured after any wait, so the sleep is part of the frame time returned.
    const auto seconds = static_cast<float>(static_cast<double>(now - last_) * 1e-9);
    last_ = now;
    return seconds < kMaxDelta ? seconds : kMaxDelta;
}

}  // namespace engine::sdl
