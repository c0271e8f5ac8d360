// FrameFigures.
#include "engine/sdl/frame_figures.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/heap_count.hpp"
#include "engine/sdl/picture_copies.hpp"
#include "engine/sdl/window_driver.hpp"

namespace engine::sdl {

namespace {

// Collects timing, CPU, memory and heap figures over a run of measured frames. FrameFigures::add()
// takes a baseline of CPU time, wall time, drawn frames and heap counts on the frame numbered
// exactly warmup_, then stores a sample of times per frame and adds allocation differences
// straight into the caller's BenchFigures. presented() separately gathers the gaps between
// presents. finish() reduces the stored samples to medians, percentiles and rates, so it belongs
// after the last add() and with the same BenchFigures.
double cpuSeconds() {
    rusage usage{};
    // RUSAGE_SELF sums every thread of the process, so the CPU share can pass 100 %: 2 s of CPU
    // over 1 s of wall time gives 200.
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    // Only the middle element has to land in its place, so a full sort is not needed. The vector
    // is taken by value, which leaves the caller's samples in order. An even count gives the upper
    // middle: of 4 values, index 2.
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    // The index is cut to a whole number: 10 samples at 0.95 give 9.5, so index 9, the largest.
    // The min keeps p = 1 inside the vector.
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Threads of this process now (Linux; 0 elsewhere).
int threadCount() {
#if defined(__linux__)
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    int threads = 0;
    while (std::fgets(line, sizeof(line), f)) {
        if (std::strncmp(line, "Threads:", 8) == 0) threads = std::atoi(line + 8);
    }
    std::fclose(f);
    return threads;
#else
    return 0;
#endif
}

}  // namespace

uint64_t steadyNs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

FrameFigures::FrameFigures(int frames, int warmup) : frames_(frames), warmup_(std::max(1, warmup)) {
    // Room for every sample is taken up front, because a vector growing during the run would add
    // its own allocations to the heap figures.
    if (frames_ > 0) {
        logicMs_.reserve(static_cast<size_t>(frames_));
        renderMs_.reserve(static_cast<size_t>(frames_));
        totalMs_.reserve(static_cast<size_t>(frames_));
        intervalMs_.reserve(static_cast<size_t>(frames_));
    }
}

bool FrameFigures::add(int frameNo, uint64_t t0, uint64_t t1, uint64_t t2, int drawnFrames, double elapsed,
                       BenchFigures& figures) {
    // Allocations are counted from one measured frame to the next, so each covers a whole turn of the loop:
    // events, logic, drawing, present and the pacer's wait, in every thread.
    const uint64_t heapNow = heapAllocations();
    const uint64_t asideNow = heapAllocationsAside();
    // Later differences rest on these starting values, so the first call must carry the frame
    // number warmup_.
    if (frameNo == warmup_) {
        cpu0_ = cpuSeconds();
        wall0_ = steadyNs();
        drawn0_ = drawnFrames;
    } else {
        const uint64_t allocs = heapNow - heapMark_;
        figures.heapAllocs += allocs;
        figures.heapAllocsMax = std::max(figures.heapAllocsMax, allocs);
        if (allocs > 0) ++figures.framesAllocating;
        const uint64_t presenting = asideNow - asideMark_;
        // The min stops the unsigned subtraction from wrapping: 5 allocations with 7 counted aside
        // give 0, not a huge number.
        const uint64_t outside = allocs - std::min(allocs, presenting);
        figures.heapAllocsPresent += presenting;
        // A strict comparison keeps the time of the first frame to reach the maximum when later
        // ones equal it.
        if (outside > figures.heapAllocsOutsideMax) {
            figures.heapAllocsOutsideMax = outside;
            figures.heapAllocsOutsideMaxAt = elapsed;
        }
        if (outside > 0) ++figures.framesAllocatingOutside;
    }
    heapMark_ = heapNow;
    asideMark_ = asideNow;
    logicMs_.push_back(static_cast<double>(t1 - t0) * 1e-6);
    renderMs_.push_back(static_cast<double>(t2 - t1) * 1e-6);
    totalMs_.push_back(static_cast<double>(t2 - t0) * 1e-6);
    return static_cast<int>(totalMs_.size()) >= frames_;
}

void FrameFigures::presented(uint64_t ns, bool paced) {
    // A lastPresent_ of 0 means no present has been seen yet, so there is no gap to measure. The
    // capacity check keeps the vector from growing past its reserved room.
    if (paced && lastPresent_ != 0 && intervalMs_.size() < intervalMs_.capacity())
        intervalMs_.push_back(static_cast<double>(ns - lastPresent_) * 1e-6);
    // Updated even when the interval is left out, so the next one starts from this present and
    // does not span the skipped wait.
    lastPresent_ = ns;
}

void FrameFigures::finish(int drawnFrames, const PictureCopies& copies, BenchFigures& figures) const {
    if (totalMs_.empty()) return;
    const double wall = static_cast<double>(steadyNs() - wall0_) * 1e-9;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    figures.frames = static_cast<int>(totalMs_.size());
    figures.medianMs = median(totalMs_);
    figures.p95Ms = percentile(totalMs_, 0.95);
    figures.logicMedianMs = median(logicMs_);
    figures.renderMedianMs = median(renderMs_);
    figures.cpuPercent = wall > 0.0 ? (cpuSeconds() - cpu0_) / wall * 100.0 : 0.0;
    figures.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    figures.framesDrawn = drawnFrames - drawn0_;
    figures.threads = threadCount();
    figures.heapCounted = heapCounted();
    // Counted between measured frames, so there is one interval fewer than frames.
    const auto perFrame = [&](uint64_t total) {
        return figures.frames > 1 ? static_cast<double>(total) / static_cast<double>(figures.frames - 1)
                                  : 0.0;
    };
    figures.heapAllocsMean = perFrame(figures.heapAllocs);
    figures.heapAllocsPresentMean = perFrame(figures.heapAllocsPresent);
    figures.copyTextures = copies.texturesMade();
    figures.copyPeakPixels = copies.peakPixels();
    figures.copiesBlended = copies.blended();
    // A frame is missed at 60 Hz when a present comes more than half a period late: the screen then shows
    // the frame before for two refreshes.
    constexpr double kPeriodMs = 1000.0 / 60.0;
    figures.presentIntervals = static_cast<int>(intervalMs_.size());
    // The limit is 1.5 periods, 25 ms: a gap of 24 ms passes and one of 33 ms counts. A gap of 100
    // ms also counts once, however many refreshes it covers.
    figures.missedFrames = static_cast<int>(std::count_if(intervalMs_.begin(), intervalMs_.end(),
                                                          [](double ms) { return ms > 1.5 * kPeriodMs; }));
    figures.longestIntervalMs =
        intervalMs_.empty() ? 0.0 : *std::max_element(intervalMs_.begin(), intervalMs_.end());
    figures.intervalP99Ms = percentile(intervalMs_, 0.99);
}

}  // namespace engine::sdl
