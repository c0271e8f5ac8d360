// Frame pacing: real frame time for the world, capped, and a sleep when vsync is missing or not working.
#pragma once

#include <cstdint>

namespace engine::sdl {

/// Measures real frame time and, when the display does not hold frames back, sleeps to the target rate.
class FramePacer {
  public:
    /// Longest frame handed to the world; a stall (a dragged window, a debugger) is cut to this.
    static constexpr float kMaxDelta = 0.1f;
    /// Frame rate kept without vsync.
    static constexpr float kTargetRate = 60.f;

    /// `vsync`: the renderer says it waits for the display; `refreshHz`: the display's rate (0 unknown).
    explicit FramePacer(bool vsync, int refreshHz = 0);

    /// Starts timing; call once before the first frame.
    void start();
    /// Ends a frame after present(): sleeps if needed and returns the real seconds since the previous
    /// call, capped at kMaxDelta.
    float endFrame();
    /// True while frames are held back by sleeping (no vsync, or vsync found not to block).
    [[nodiscard]] bool sleeping() const { return !trustVsync_; }

    /// The decision alone, for tests: given the measured length of a frame that returned from present,
    /// the display's refresh interval and the run of short frames so far, whether vsync is still trusted.
    /// Thirty frames in a row shorter than 60 % of the interval mean present() does not wait.
    static bool vsyncStillTrusted(float frameSeconds, float refreshInterval, int& shortRun);

  private:
    uint64_t frequency_ = 1;
    uint64_t last_ = 0;
    int shortRun_ = 0;
    float refreshInterval_ = 1.f / 60.f;
    bool trustVsync_;
};

}  // namespace engine::sdl
