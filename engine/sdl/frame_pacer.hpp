// Frame pacing: real frame time for the world, capped, and a sleep when the display does not hold frames.
#pragma once

#include <cstdint>

namespace engine::sdl {

/// Measures real frame time and, when the display does not hold frames back (no vsync, vsync that does
/// not block, or a frame that presented nothing), waits until the next frame is due. An event that comes in
/// while it waits starts the next frame at once, so that a moved pointer shows within the frame's own cost
/// rather than after the rest of the wait.
class FramePacer {
  public:
    /// Longest frame handed to the world; a stall (a dragged window, a debugger) is cut to this.
    static constexpr float kMaxDelta = 0.1f;
    /// Frame rate kept without vsync.
    static constexpr float kTargetRate = 60.f;
    /// Frame rate while the screen is still: input still wakes the next frame at once.
    static constexpr float kIdleRate = 10.f;
    /// Frames started by events come at least this far apart, so that a pointer dragged without a pause
    /// (a mouse reports at 125 to 1,000 Hz) raises the frame rate by a third at most: the frames then come
    /// just after a move, and a move made after a pause shows at once.
    static constexpr uint64_t kEventGapNs = 12'000'000;

    /// What ended the last wait.
    enum class Wake {
        Schedule,  ///< the frame was due (or nothing was waited for)
        Event,     ///< an event came in before it was due
    };

    /// `vsync`: the renderer says it waits for the display; `refreshHz`: the display's rate (0 unknown).
    explicit FramePacer(bool vsync, int refreshHz = 0);

    /// Starts timing; call once before the first frame.
    void start();
    /// Ends a frame: sleeps if needed and returns the real seconds since the previous call, capped at
    /// kMaxDelta. `presented`: the frame went to the display (present() may then have waited for it).
    /// `idle`: nothing has changed on screen for a while; the next frame comes at kIdleRate, or as soon
    /// as an event arrives.
    float endFrame(bool presented = true, bool idle = false);
    /// What ended the last endFrame()'s wait.
    [[nodiscard]] Wake woke() const { return woke_; }

    /// The decision alone, for tests: given the measured length of a frame that returned from present,
    /// the display's refresh interval and the run of short frames so far, whether vsync is still trusted.
    /// Thirty frames in a row shorter than 60 % of the interval mean present() does not wait.
    static bool vsyncStillTrusted(float frameSeconds, float refreshInterval, int& shortRun);

    /// When the frame after one due at `deadline` is due, at time `now` (nanoseconds on one clock): one
    /// period later, so the rate holds on average however late each wake-up is, but never in the past
    /// by more than a period (after a stall the schedule starts again from now instead of racing).
    static uint64_t nextDeadline(uint64_t deadline, uint64_t now, uint64_t period);

    /// When the next frame starts if an event comes in at `eventAt`, the last frame an event started
    /// having started at `lastStart` and the next being due at `deadline`: at once, but no sooner than
    /// kEventGapNs after that one, and never after it is due anyway.
    static uint64_t startForEvent(uint64_t lastStart, uint64_t deadline, uint64_t eventAt);

  private:
    // Waits until `deadline`, or less when an event comes in; returns the time it woke.
    uint64_t waitForEventUntil(uint64_t deadline);

    uint64_t last_ = 0;      // end of the previous frame, ns
    uint64_t deadline_ = 0;  // when the current frame is due to end, ns
    int shortRun_ = 0;
    Wake woke_ = Wake::Schedule;
    uint64_t lastEventStart_ = 0;  // when a frame an event started last started, ns
    float refreshInterval_ = 1.f / 60.f;
    bool trustVsync_;
};

}  // namespace engine::sdl
