// Level benchmarks: reading all built-in levels (4,712 bricks) and exporting the whole authoring scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "game/levels/level_reader.hpp"
#include "game/levels/levels.hpp"
#include "support/alloc_counter.hpp"
#include "tools/authoring_scene.hpp"
#include "tools/buildjson.hpp"

namespace {

// Target: well under 5 ms for the 60 levels, and no allocation per brick.
void BM_ParseAllLevels(benchmark::State& state) {
    const auto& levels = CLevels::BuiltInLevels();
    int64_t bricks = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = astro::bench::allocationCount();
        float sum = 0.0f;
        for (const CLevels::BuiltIn& level : levels) {
            const CLevelSchedule schedule =
                ReadLevelString(level.value, [&](CBrick::COLOUR kind, bool small, engine::Vec2 p) {
                    sum += p.x + p.y + static_cast<float>(kind) + (small ? 1.0f : 0.0f);
                    ++bricks;
                });
            benchmark::DoNotOptimize(schedule.fSpaceshipGap);
        }
        allocations += astro::bench::allocationCount() - before;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["bricks"] =
        benchmark::Counter(static_cast<double>(bricks), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ParseAllLevels)->Unit(benchmark::kMicrosecond);

std::string SceneText() {
    std::ifstream in(std::string(ASTRO_SOURCE_DIR) + "/game/levels/levels.scene", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Target: under 5 ms for reading the scene text, building its 4,773 objects, ordering and writing the table.
void BM_ExportScene(benchmark::State& state) {
    const std::string text = SceneText();
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "astro_bench_Levels.json";
    for (auto _ : state) {
        engine::World world;
        world.log().setSink([](std::string_view) {});
        std::vector<CSceneProblem> problems;
        engine::GameObject* root = CAuthoringScene::Build(world, text, problems);
        std::vector<std::string> refused;
        if (root == nullptr || !root->getComponent<CBuildjson>()->Sort(out, refused)) {
            state.SkipWithError("the committed scene does not export");
            break;
        }
    }
    std::filesystem::remove(out);
}
BENCHMARK(BM_ExportScene)->Unit(benchmark::kMillisecond);

// Reading the scene text and building its objects, the first half of the export.
void BM_BuildScene(benchmark::State& state) {
    const std::string text = SceneText();
    for (auto _ : state) {
        engine::World world;
        std::vector<CSceneProblem> problems;
        benchmark::DoNotOptimize(CAuthoringScene::Build(world, text, problems));
    }
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);

// The export without the disk: scene already built, ordering and text only.
void BM_ExportText(benchmark::State& state) {
    const std::string text = SceneText();
    engine::World world;
    world.log().setSink([](std::string_view) {});
    std::vector<CSceneProblem> problems;
    CBuildjson& build = *CAuthoringScene::Build(world, text, problems)->getComponent<CBuildjson>();
    for (auto _ : state) {
        build.Check();
        benchmark::DoNotOptimize(build.Text());
    }
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
