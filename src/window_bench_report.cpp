// PrintBenchFigures.
#include "src/window_bench_report.hpp"

#if ASTRO_HAVE_WINDOW

#include <cstdio>

#include "engine/sdl/window_driver.hpp"

namespace astro {

// Formats one bench run's figures as text on stdout and stores nothing. The first line, on timing,
// and the last, on picture copies, are printed for each call. Between them the heap, left-play and
// present-interval lines depend on what was counted, so a script reading this output must allow
// for their absence.
void PrintBenchFigures(const engine::sdl::BenchFigures& b, double firstFrameMs, int leftPlayAt) {
    std::printf(
        "astrobrick: %d frames, logic+render median %.3f ms (p95 %.3f; logic %.3f, render %.3f), "
        "CPU %.1f%% of one core, peak RSS %.1f MB, first frame %.1f ms, %d frames drawn, %d threads\n",
        b.frames, b.medianMs, b.p95Ms, b.logicMedianMs, b.renderMedianMs, b.cpuPercent, b.peakRssMb,
        firstFrameMs, b.framesDrawn, b.threads);
    if (b.heapCounted) {
        std::printf(
            "astrobrick: heap allocations per frame mean %.2f max %llu (%llu in %d frames, %d of them "
            "allocating)\n",
            b.heapAllocsMean, static_cast<unsigned long long>(b.heapAllocsMax),
            static_cast<unsigned long long>(b.heapAllocs), b.frames - 1, b.framesAllocating);
        // The mean outside the present is a difference: 5.00 in all with 3.50 inside prints 1.50.
        // The maximum has its own counter, because the frame that allocated most in all need not
        // be the one that allocated most outside the present.
        std::printf(
            "astrobrick: heap allocations a frame: %.2f outside the present (max %llu, %d frames "
            "allocating), %.2f inside it\n",
            b.heapAllocsMean - b.heapAllocsPresentMean,
            static_cast<unsigned long long>(b.heapAllocsOutsideMax), b.framesAllocatingOutside,
            b.heapAllocsPresentMean);
        if (b.heapAllocsOutsideMax > 0) {
            // When to look (--screenshot-at) for what the busiest frame showed.
            std::printf(
                "astrobrick: the frame that allocated most outside the present came %.2f s after the "
                "first frame\n",
                b.heapAllocsOutsideMaxAt);
        }
    } else {
        std::puts("astrobrick: heap allocations per frame not counted in this build");
    }
    // Frame 0 is a real answer, play having stopped by the first counted frame, so only a negative
    // number means none.
    if (leftPlayAt >= 0)
        std::printf("astrobrick: play stopped at counted frame %d (a dialog, a won or lost level)\n",
                    leftPlayAt);
    if (b.presentIntervals > 0) {
        std::printf(
            "astrobrick: %d intervals between presents, %d of them a missed frame at 60 Hz (longer than "
            "25 ms), longest %.1f ms, p99 %.1f ms\n",
            b.presentIntervals, b.missedFrames, b.longestIntervalMs, b.intervalP99Ms);
    }
    // Four bytes a pixel: a peak of 1,048,576 pixels prints as 4.0 MB. The count becomes a double
    // before it is multiplied, so the product cannot overflow an integer.
    std::printf(
        "astrobrick: picture copies: %llu textures made, at most %.1f MB held, %llu drawn by pixman\n",
        static_cast<unsigned long long>(b.copyTextures),
        static_cast<double>(b.copyPeakPixels) * 4.0 / (1024.0 * 1024.0),
        static_cast<unsigned long long>(b.copiesBlended));
}

}  // namespace astro

#endif
