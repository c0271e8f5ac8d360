// The program's command-line options, parsed with engine::CommandLine.
#pragma once

#include <cstdint>
#include <string>

#include "engine/command_line.hpp"

namespace astro {

/// Everything the command line can set, with the defaults used when it does not.
struct ProgramOptions {
    bool headless = false;
    int frames = 600;   // headless run length (10 s at 60 frames per second)
    uint64_t seed = 1;  // the game's random generator
};

/// Declares the options of `astrobrick` bound to `options`.
inline engine::CommandLine programCommandLine(ProgramOptions& options) {
    engine::CommandLine cl("astrobrick");
    cl.flag("--headless", options.headless, "run without a window or sound, at a fixed 1/60 s frame")
        .integer("--frames", "N", options.frames, 0, 100'000'000,
                 "headless: run N frames, then exit (default 600)")
        .unsigned64("--seed", "S", options.seed, "seed of the random generator (default 1)");
    return cl;
}

}  // namespace astro
