// Window frame benchmarks: the real program in its window, the bot playing level 59 (long enough that play
// goes on through the counted frames), measured by its own --bench-frames figures in steady play: heap
// allocations of the whole process per frame (every thread and library), and of them apart those outside the
// present and inside it, the frame's cost and the CPU share, with and without a sound device (OpenAL Soft
// writing to a wave file). A run whose play stopped while it was counted (a won or lost level, a dialog) says
// at which frame, in its label and its play_stopped_at counter. On the X display in DISPLAY when there is
// one (run under xvfb-run for a virtual one), else on SDL's display-less video driver.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

struct WindowRun {
    bool ok = false;
    std::string output;
    double frameMs = 0.0;
    double cpuPercent = 0.0;
    double allocsMean = 0.0;
    long long allocsMax = 0;
    long long allocs = 0;
    int frames = 0;
    int allocatingFrames = 0;
    // Told apart, where the build does: outside the present (the game's own) and inside it.
    double outsideMean = -1.0;
    long long outsideMax = -1;
    int outsideFrames = -1;
    double insideMean = -1.0;
    int playStoppedAt = -1;  // the counted frame at which play stopped, or -1 when it went on throughout
};

// Runs astrobrick on `level` with the bot and returns its figures.
WindowRun Run(int level, bool software, bool sound, int warmup, int frames) {
    WindowRun run;
    const std::filesystem::path exe = std::filesystem::path(ASTRO_BINARY_DIR) / "astrobrick";
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("astro_bench_window_" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // A sound device that every machine has: OpenAL Soft's wave writer.
    const std::filesystem::path soundConf = data / "alsoft.conf";
    if (FILE* conf = std::fopen(soundConf.c_str(), "w")) {
        std::fprintf(conf, "[general]\ndrivers=wave\n[wave]\nfile=%s\n", (data / "heard.wav").c_str());
        std::fclose(conf);
    }
    const char* display = std::getenv("DISPLAY");
    const std::string command =
        std::string(display && *display ? "" : "SDL_VIDEODRIVER=offscreen ") +
        (sound ? "ALSOFT_CONF=" + soundConf.string() + " " : "") + exe.string() + " --level " +
        std::to_string(level) + " --autoplay" + (sound ? "" : " --mute") + (software ? " --software" : "") +
        " --width 540 --height 864 --bench-warmup " + std::to_string(warmup) + " --bench-frames " +
        std::to_string(frames) + " --data-dir " + (data / "player").string() + " 2>&1";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof(buffer), pipe)) run.output += buffer;
        run.ok = pclose(pipe) == 0;
    }
    std::filesystem::remove_all(data);
    const size_t figures = run.output.find("logic+render median ");
    const size_t cpu = run.output.find("CPU ");
    const size_t heap = run.output.find("heap allocations per frame mean ");
    if (figures == std::string::npos || cpu == std::string::npos || heap == std::string::npos) {
        run.ok = false;
        return run;
    }
    std::sscanf(run.output.c_str() + figures, "logic+render median %lf", &run.frameMs);
    std::sscanf(run.output.c_str() + cpu, "CPU %lf", &run.cpuPercent);
    run.ok = run.ok && std::sscanf(run.output.c_str() + heap,
                                   "heap allocations per frame mean %lf max %lld (%lld in %d frames, %d",
                                   &run.allocsMean, &run.allocsMax, &run.allocs, &run.frames,
                                   &run.allocatingFrames) == 5;
    const size_t stopped = run.output.find("play stopped at counted frame ");
    if (stopped != std::string::npos) {
        std::sscanf(run.output.c_str() + stopped, "play stopped at counted frame %d", &run.playStoppedAt);
    }
    const size_t split = run.output.find("heap allocations a frame: ");
    if (split != std::string::npos) {
        std::sscanf(run.output.c_str() + split,
                    "heap allocations a frame: %lf outside the present (max %lld, %d frames allocating), %lf "
                    "inside it",
                    &run.outsideMean, &run.outsideMax, &run.outsideFrames, &run.insideMean);
    }
    return run;
}

// Arguments: the level, 1 for --software (0: the renderer the program picks), 1 for a sound device.
void BM_WindowLevelPlay(benchmark::State& state) {
    const auto level = static_cast<int>(state.range(0));
    const bool software = state.range(1) != 0;
    const bool sound = state.range(2) != 0;
    WindowRun run;
    for (auto _ : state) {
        // Fifteen seconds to reach steady play (the bricks flown in, three balls going), then twenty counted.
        run = Run(level, software, sound, 900, 1200);
        if (!run.ok) {
            state.SkipWithError(("the window run failed: " + run.output).c_str());
            return;
        }
    }
    state.counters["allocs_per_frame"] = run.allocsMean;
    state.counters["allocs_max"] = static_cast<double>(run.allocsMax);
    state.counters["frames_allocating"] = run.allocatingFrames;
    if (run.outsideMean >= 0.0) {
        state.counters["allocs_outside_present"] = run.outsideMean;
        state.counters["allocs_outside_present_max"] = static_cast<double>(run.outsideMax);
        state.counters["frames_allocating_outside_present"] = run.outsideFrames;
        state.counters["allocs_in_present"] = run.insideMean;
    }
    state.counters["frame_ms"] = run.frameMs;
    state.counters["cpu_percent"] = run.cpuPercent;
    state.counters["play_stopped_at"] = run.playStoppedAt;
    state.SetLabel(run.playStoppedAt < 0
                       ? "steady play throughout"
                       : "play stopped at counted frame " + std::to_string(run.playStoppedAt) +
                             ": the figures take in what came after");
}
BENCHMARK(BM_WindowLevelPlay)
    ->ArgNames({"level", "software", "sound"})
    ->Args({59, 0, 1})
    ->Args({59, 0, 0})
    ->Args({59, 1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
