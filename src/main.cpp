// The astrobrick program: command line, then the headless frame loop.
#include <cstdio>
#include <string>

#include "engine/world.hpp"
#include "src/options.hpp"
#include "src/window_main.hpp"

namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;

int runHeadless(const astro::ProgramOptions& options) {
    engine::World world;
    world.random().seed(options.seed);
    // The game scene is still empty; it only has to exist so that the frame loop runs a real scene.
    world.registerScene("Game", [](engine::World& w) { w.createObject("Game"); });
    world.loadScene("Game");
    for (int i = 0; i < options.frames; ++i) {
        world.frame(kHeadlessFrame);
        world.input().clearEdges();
    }
    std::printf("astrobrick: %d frames, %.2f game seconds\n", options.frames, world.clock().time());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    astro::ProgramOptions options;
    astro::WindowProgramOptions windowOptions;
    int windowLevel = 1;
    engine::CommandLine commandLine = astro::programCommandLine(options);
    astro::addWindowOptions(commandLine, windowOptions)
        .integer("--window-level", "N", windowLevel, 1, 100, "window: the level shown (default 1)");
    const engine::CommandLine::Result result = commandLine.parse(argc, argv);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 2;
    }
    if (result.helpRequested) {
        std::fputs(commandLine.usage().c_str(), stdout);
        return 0;
    }
    if (!options.headless) return astro::runWindow(options, windowOptions, windowLevel);
    return runHeadless(options);
}
