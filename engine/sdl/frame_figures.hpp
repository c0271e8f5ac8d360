// FrameFigures: the collector of the window's frame figures (--bench-frames): times, CPU, memory and heap
// allocations over the measured frames, after a warm-up.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::sdl {

class PictureCopies;
struct BenchFigures;

/// Nanoseconds of the steady clock, for frame timings.
uint64_t steadyNs();

class FrameFigures {
  public:
    /// `frames` measured frames (0: none) after the first `warmup` (at least 1).
    FrameFigures(int frames, int warmup);

    /// True from the first measured turn of the loop on.
    [[nodiscard]] bool measuring(int frameNo) const { return frames_ > 0 && frameNo >= warmup_; }
    /// One turn of the loop: logic from t0 to t1, drawing to t2; `drawnFrames` so far, `elapsed` real seconds
    /// since the first frame. True once enough frames are measured.
    bool add(int frameNo, uint64_t t0, uint64_t t1, uint64_t t2, int drawnFrames, double elapsed,
             BenchFigures& figures);
    /// A measured frame was presented at `ns` (steadyNs()), for the intervals between presents. `paced` false
    /// (the frame before waited at the idle rate, or drew nothing) leaves the interval out: no frame was
    /// due to show anything new in it.
    void presented(uint64_t ns, bool paced = true);
    /// Fills in the totals at the end of the run (nothing when no frame was measured).
    void finish(int drawnFrames, const PictureCopies& copies, BenchFigures& figures) const;

  private:
    int frames_;
    int warmup_;
    std::vector<double> logicMs_, renderMs_, totalMs_;
    std::vector<double> intervalMs_;  // between measured presents
    uint64_t lastPresent_ = 0;
    double cpu0_ = 0.0;
    int drawn0_ = 0;
    uint64_t wall0_ = 0;
    uint64_t heapMark_ = 0;   // the process's heap count at the last measured frame
    uint64_t asideMark_ = 0;  // of it, those made while presenting
};

}  // namespace engine::sdl
