// Level play benchmarks: the bot plays Level059 (234 bricks) headless; game time per wall second, and heap
// allocations per frame once the level is running.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "game/game.hpp"
#include "game/session/play_session.hpp"
#include "support/alloc_counter.hpp"

namespace {

constexpr int32_t kLevel = 59;
constexpr double kGameSeconds = 120.0;

SessionOptions BotOn(int32_t level, uint64_t seed) {
    SessionOptions options;
    options.nLevel = level;
    options.seed = seed;
    options.autoplay = true;
    return options;
}

/// Plays until `seconds` of game time have passed, starting the level again whenever it ends.
void PlayFor(CPlaySession& session, double seconds) {
    const double end = session.world().clock().time() + seconds;
    while (session.world().clock().time() < end) {
        session.Frame();
        if (session.result() != LevelResult::NONE) session.Restart(kLevel);
    }
}

void BM_Level059BotTwoMinutes(benchmark::State& state) {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        CPlaySession session(BotOn(kLevel, seed++));
        session.Start();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        PlayFor(session, kGameSeconds);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += kGameSeconds;
        benchmark::DoNotOptimize(session.score());
    }
    // The figure that matters: how many times faster than real time a level plays.
    state.counters["x_real_time"] = benchmark::Counter(wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0);
}
BENCHMARK(BM_Level059BotTwoMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Level059FrameAllocations(benchmark::State& state) {
    CPlaySession session(BotOn(kLevel, 3));
    session.Start();
    // Warm up into steady play: the bricks are in, the ball is moving, vectors and Box2D's blocks have
    // reached their working sizes.
    PlayFor(session, 20.0);
    const std::uint64_t before = astro::bench::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        session.Frame();
        if (session.result() != LevelResult::NONE) {
            state.SkipWithError("the level ended during the measurement");
            break;
        }
        ++frames;
    }
    const std::uint64_t allocations = astro::bench::allocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1));
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["bricks_left"] = static_cast<double>(session.game()->listBricks.size());
}
BENCHMARK(BM_Level059FrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
