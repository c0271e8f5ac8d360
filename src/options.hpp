// The program's command-line options, parsed with engine::CommandLine.
#pragma once

#include <cstdint>
#include <string>

#include "engine/command_line.hpp"

namespace astro {

/// Everything the command line can set, with the defaults used when it does not.
struct ProgramOptions {
    bool headless = false;
    int frames = 0;                 // headless: stop after this many frames (0: no frame limit)
    uint64_t seed = 1;              // the game's random generator
    int level = 0;                  // 0: start at the map; N: start level N as its play button would
    bool autoplay = false;          // headless: the bot plays
    std::string hands = "pointer";  // what the bot plays with
    std::string events;             // headless: JSON-lines event file
    float seconds = 600.f;          // headless: stop after this much game time
    std::string dataDir;            // where the preferences store lives ("" : the per-user data folder)
    std::string levels;             // a custom "Levels.json" applied over the built-in levels
    std::string press;              // controls pressed by object name, comma-separated
    std::string ads = "house";      // the advert network
    std::string lang;               // the device language ("" : the system's)
};

/// Declares the options of `astrobrick` bound to `options`.
inline engine::CommandLine programCommandLine(ProgramOptions& options) {
    engine::CommandLine cl("astrobrick");
    cl.flag("--headless", options.headless, "run without a window or sound, at a fixed 1/60 s frame")
        .integer("--frames", "N", options.frames, 0, 100'000'000,
                 "headless: stop after N frames (default 0: no frame limit)")
        .unsigned64("--seed", "S", options.seed, "seed of the random generator (default 1)")
        .integer("--level", "N", options.level, 1, 100,
                 "start level N at once, as its play button would (default: the map)")
        .flag("--autoplay", options.autoplay, "a bot moves the bat, launches, aims and catches ships")
        .text("--hands", "HANDS", options.hands,
              "with --autoplay: pointer (default), keys or pad; keys and pad also work the screens with "
              "Enter (pad A) alone")
        .text("--events", "FILE", options.events, "write each game event to FILE as a JSON line")
        .number("--seconds", "S", options.seconds, 0.f, 1e7f,
                "headless: stop after S seconds of game time (default 600; 0: no limit)")
        .text("--data-dir", "DIR", options.dataDir,
              "folder of the preferences store (default: per-user data folder)")
        .text("--levels", "FILE", options.levels,
              "apply the levels of a custom Levels.json (bad entries skipped)")
        .text("--press", "LIST", options.press,
              "press controls by object name in turn, each once it is on screen (\"back\" is the back "
              "key, wait:S waits S seconds), e.g. ButtonLevel1,ButtonPlay,ButtonNext")
        .text("--ads", "NETWORK", options.ads,
              "advert network: house (the game's own cards, default) or none (adverts never load)")
        .text("--lang", "CODE", options.lang,
              "language to play in, e.g. de or pt_BR; English when the game has none for it (default: the "
              "system's)");
    return cl;
}

}  // namespace astro
