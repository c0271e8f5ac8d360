// The window's frame figures report the heap allocations of the whole process a frame: the real program,
// the bot playing, on SDL's display-less video driver (the figures on a real X display come from
// tools/frame_cost.sh and bench/window_frame.cpp; tests/sdl/draw_allocations_test.cpp holds drawing to none).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct HeapFigures {
    bool counted = false;
    double mean = -1.0;
    long long max = -1;
    long long total = -1;
    int frames = 0;
    bool split = false;  // the line that tells the present's allocations apart was read
    double outside = -1.0;
    long long outsideMax = -1;
    int outsideFrames = -1;
    double inside = -1.0;
};

// Reads "heap allocations per frame mean M max X (T in F frames, ...)" from the program's output.
HeapFigures ParseHeap(const std::string& output) {
    HeapFigures f;
    const size_t at = output.find("heap allocations per frame mean ");
    if (at == std::string::npos) return f;
    f.counted = std::sscanf(output.c_str() + at, "heap allocations per frame mean %lf max %lld (%lld in %d",
                            &f.mean, &f.max, &f.total, &f.frames) == 4;
    // "heap allocations a frame: O outside the present (max M, N frames allocating), I inside it"
    const size_t split = output.find("heap allocations a frame: ");
    if (split != std::string::npos) {
        f.split =
            std::sscanf(output.c_str() + split,
                        "heap allocations a frame: %lf outside the present (max %lld, %d frames allocating), "
                        "%lf inside it",
                        &f.outside, &f.outsideMax, &f.outsideFrames, &f.inside) == 4;
    }
    return f;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WindowAllocations, TheFrameFiguresCountTheProcesssHeapAllocationsFrameByFrame) {
    const std::filesystem::path exe = std::filesystem::path(ASTRO_BINARY_DIR) / "astrobrick";
    ASSERT_TRUE(std::filesystem::exists(exe)) << exe;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("astro_allocs_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path log = dir / "out.txt";
    // The warm-up ends before the level's bricks are all in, so the measured frames do allocate.
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + exe.string() +
                                " --level 59 --autoplay --mute --software --width 360 --height 576 "
                                "--bench-warmup 5 --bench-frames 120 --data-dir " +
                                (dir / "data").string() + " > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadFile(log);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    if (output.find("heap allocations per frame not counted") != std::string::npos) {
        GTEST_SKIP() << "this build does not count heap allocations (a sanitizer build, or not glibc)";
    }
    const HeapFigures heap = ParseHeap(output);
    ASSERT_TRUE(heap.counted) << output;
    EXPECT_EQ(heap.frames, 119) << output;  // from one measured frame to the next
    EXPECT_GT(heap.total, 0) << output;
    EXPECT_GE(heap.total, heap.max) << output;
    EXPECT_NEAR(heap.mean * heap.frames, static_cast<double>(heap.total), heap.frames * 0.01) << output;
    // Told apart: the display-less driver's present has no display server to ask, so what was counted was
    // all made outside it.
    ASSERT_TRUE(heap.split) << output;
    EXPECT_NEAR(heap.outside + heap.inside, heap.mean, 0.011) << output;
    EXPECT_EQ(heap.inside, 0.0) << output;
    EXPECT_GT(heap.outsideFrames, 0) << output;
    EXPECT_EQ(heap.outsideMax, heap.max) << output;
}

}  // namespace
