// Benchmark of the UI on a map-like screen: a scroll view with 60 level buttons (an image and two texts
// each), dragged and flung every frame. Reports the engine's layout and routing cost per frame and the heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_scroll_view.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "support/alloc_counter.hpp"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;
constexpr int kLevels = 60;
constexpr float kSpacing = 250.f;

struct Map {
    World world;
    UIScrollView* scroll = nullptr;
    GameObject* content = nullptr;
    int frame = 0;

    Map() {
        world.setScreenSize({540.f, 864.f});
        GameObject& view = world.createObject("MapView");
        view.addComponent<RectTransform>().setSize({1080.f, 1500.f});
        view.addComponent<UIImage>();
        scroll = &view.addComponent<UIScrollView>();
        content = &world.createObject("MapScroller", &view);
        content->addComponent<RectTransform>().setSize({1080.f, kSpacing * kLevels + 200.f});
        scroll->setContent(content);
        for (int i = 0; i < kLevels; ++i) {
            GameObject& button = world.createObject("ButtonLevel" + std::to_string(i + 1), content);
            const float x = std::sin(static_cast<float>(i) * 0.785398f) * 300.f;
            button.setLocalPosition({x, kSpacing * (static_cast<float>(i) - kLevels * 0.5f)});
            button.addComponent<RectTransform>().setSize({200.f, 200.f});
            button.addComponent<UIImage>();
            button.addComponent<UIButton>();
            for (const char* label : {"Number", "Score"}) {
                GameObject& text = world.createObject(label, &button);
                text.addComponent<RectTransform>().setSize({180.f, 60.f});
                text.addComponent<UIText>().setText(std::to_string(i + 1));
            }
        }
        scroll->setVerticalNormalizedPosition(0.5f);
        // Warm up: the layout's lists reach their working sizes.
        for (int i = 0; i < 240; ++i) step();
    }

    // A finger drags for 20 frames, lets go, and the content glides (and springs back at an end) for 40.
    void step() {
        InputState& in = world.input();
        in.clearEdges();
        const int phase = frame % 60;
        const float direction = (frame / 60) % 2 == 0 ? 1.f : -1.f;
        if (phase == 0) {
            in.pointerScreen = {270.f, 432.f};
            in.pointerPressed = true;
            in.pointerHeld = true;
        } else if (phase < 20) {
            in.pointerScreen.y += 12.f * direction;
        } else if (phase == 20) {
            in.pointerHeld = false;
            in.pointerReleased = true;
        }
        world.frame(kFrame);
        ++frame;
    }
};

void report(benchmark::State& state, Map& map, std::uint64_t allocsBefore, std::uint64_t frames,
            float travel) {
    const std::uint64_t allocations = astro::bench::allocationCount() - allocsBefore;
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / n);
    state.counters["items"] = static_cast<double>(map.world.ui().layout().items().size());
    // Shows that the content really moves during the measurement.
    state.counters["travel_per_frame"] = benchmark::Counter(static_cast<double>(travel) / n);
}

float contentY(const Map& map) {
    return map.content->position().y;
}

// Routing and scrolling alone: what a headless frame of the map costs (the layout is made on presses only).
void BM_UiMapFrame(benchmark::State& state) {
    Map map;
    const std::uint64_t before = astro::bench::allocationCount();
    std::uint64_t frames = 0;
    float travel = 0.f;
    for (auto _ : state) {
        const float y = contentY(map);
        map.step();
        travel += std::fabs(contentY(map) - y);
        ++frames;
    }
    report(state, map, before, frames, travel);
}
BENCHMARK(BM_UiMapFrame)->Unit(benchmark::kMicrosecond);

// The same plus the layout the window makes to draw it: the whole UI cost of a drawn frame but the drawing.
void BM_UiMapFrameAndLayout(benchmark::State& state) {
    Map map;
    const std::uint64_t before = astro::bench::allocationCount();
    std::uint64_t frames = 0;
    float travel = 0.f;
    for (auto _ : state) {
        const float y = contentY(map);
        map.step();
        benchmark::DoNotOptimize(map.world.ui().refreshLayout().items().data());
        travel += std::fabs(contentY(map) - y);
        ++frames;
    }
    report(state, map, before, frames, travel);
}
BENCHMARK(BM_UiMapFrameAndLayout)->Unit(benchmark::kMicrosecond);

// One layout of the map as it stands.
void BM_UiMapLayout(benchmark::State& state) {
    Map map;
    const std::uint64_t before = astro::bench::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.world.ui().refreshLayout().items().data());
        ++frames;
    }
    report(state, map, before, frames, 0.f);
}
BENCHMARK(BM_UiMapLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
