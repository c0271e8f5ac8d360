// Frame pacing.
#include "engine/sdl/frame_pacer.hpp"

#include <SDL.h>

#include <algorithm>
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

uint64_t FramePacer::startForEvent(uint64_t lastStart, uint64_t deadline, uint64_t eventAt) {
    const uint64_t soonest = std::max(eventAt, lastStart + kEventGapNs);
    return std::min(soonest, deadline);
}

uint64_t FramePacer::waitForEventUntil(uint64_t deadline) {
    uint64_t now = nowNs();
    woke_ = Wake::Schedule;
    // SDL waits in whole milliseconds; the last fraction of one is slept.
    while (deadline > now + 1'000'000) {
        const int ms = static_cast<int>((deadline - now) / 1'000'000);
        const bool event = SDL_WaitEventTimeout(nullptr, ms) == 1;
        now = nowNs();
        if (!event) continue;
        // SDL marks the end of what its last pump brought with a sentinel that SDL_PollEvent stops at; the
        // event just waited for lies behind it, and would wait for the frame after next.
        SDL_FlushEvent(SDL_POLLSENTINEL);
        const uint64_t start = startForEvent(lastEventStart_, deadline, now);
        if (start > now) {
            std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(start)));
            now = nowNs();
        }
        woke_ = start < deadline ? Wake::Event : Wake::Schedule;
        if (woke_ == Wake::Event) lastEventStart_ = now;
        return now;
    }
    if (now < deadline) {
        std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(deadline)));
        now = nowNs();
    }
    return now;
}

float FramePacer::endFrame(bool presented, bool idle) {
    uint64_t now = nowNs();
    if (trustVsync_ && presented) {
        const auto seconds = static_cast<float>(static_cast<double>(now - last_) * 1e-9);
        trustVsync_ = vsyncStillTrusted(seconds, refreshInterval_, shortRun_);
    }
    woke_ = Wake::Schedule;
    if (idle) {
        // A touch is answered without the idle delay.
        now = waitForEventUntil(last_ + kIdlePeriodNs);
        deadline_ = now + kPeriodNs;
    } else if (!trustVsync_ || !presented) {
        // The kernel's timer wakes within tens of microseconds of the deadline; nothing spins. A frame an
        // event started early sets the schedule going again from itself.
        now = waitForEventUntil(deadline_);
        deadline_ = woke_ == Wake::Event ? now + kPeriodNs : nextDeadline(deadline_, now, kPeriodNs);
    } else {
        deadline_ = now + kPeriodNs;
    }
    const auto seconds = static_cast<float>(static_cast<double>(now - last_) * 1e-9);
    last_ = now;
    return seconds < kMaxDelta ? seconds : kMaxDelta;
}

}  // namespace engine::sdl
