// Steady play in the window allocates nothing: the real program, bot playing, heap allocations of the whole
// process counted frame by frame once the level is under way (SDL's display-less video driver, so that it
// runs without a display; the same figure on a real X display comes from tools/frame_cost.sh).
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
};

// Reads "heap allocations per frame mean M max X (T in F frames, ...)" from the program's output.
HeapFigures ParseHeap(const std::string& output) {
    HeapFigures f;
    const size_t at = output.find("heap allocations per frame mean ");
    if (at == std::string::npos) return f;
    f.counted = std::sscanf(output.c_str() + at, "heap allocations per frame mean %lf max %lld (%lld in %d",
                            &f.mean, &f.max, &f.total, &f.frames) == 4;
    return f;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WindowAllocations, SteadyPlayOnALevelMakesNoHeapAllocationsAFrame) {
    const std::filesystem::path exe = std::filesystem::path(ASTRO_BINARY_DIR) / "astrobrick";
    ASSERT_TRUE(std::filesystem::exists(exe)) << exe;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("astro_allocs_" + std::to_string(::getpid()));
    for (const int level : {59, 1}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::filesystem::path log = dir / "out.txt";
        // Seven seconds of play first, so that pools, the glyph faces and the renderer's queues have grown
        // to their working sizes; then eight seconds counted.
        const std::string command =
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + exe.string() + " --level " +
            std::to_string(level) +
            " --autoplay --mute --software --width 360 --height 576 --bench-warmup 420 "
            "--bench-frames 480 --data-dir " +
            (dir / "data").string() + " > " + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        const std::string output = ReadFile(log);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        if (output.find("heap allocations per frame not counted") != std::string::npos) {
            GTEST_SKIP() << "this build does not count heap allocations (a sanitizer build, or not glibc)";
        }
        const HeapFigures heap = ParseHeap(output);
        ASSERT_TRUE(heap.counted) << output;
        EXPECT_EQ(heap.frames, 479) << output;
        EXPECT_EQ(heap.total, 0) << "level " << level << ": " << output;
        EXPECT_EQ(heap.max, 0) << "level " << level << ": " << output;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
