// Headless play: the preferences store and data folder, custom levels, the session loop and the summary.
#include "src/headless.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "engine/prefs/preferences.hpp"
#include "game/bot/play_session.hpp"
#include "src/exit_codes.hpp"
#include "src/player_storage.hpp"
#include "src/run_checks.hpp"

namespace astro {

int runHeadless(const ProgramOptions& options) {
    const auto wallStart = std::chrono::steady_clock::now();

    PlayerStorage storage(options.dataDir);
    engine::Preferences& prefs = storage.preferences();

    SessionOptions session;
    session.nLevel = options.level;
    session.seed = options.seed;
    session.autoplay = options.autoplay;
    session.maxGameSeconds = options.seconds;
    session.eventsPath = options.events;
    session.preferences = &prefs;
    CPlaySession play(session);
    if (!play.Start()) {
        std::fprintf(stderr, "astrobrick: cannot start the level%s%s\n",
                     options.events.empty() ? "" : " or write ", options.events.c_str());
        return kExitFailed;
    }
    int frames = 0;
    while (play.result() == SessionResult::RUNNING && (options.frames == 0 || frames < options.frames)) {
        play.Frame();
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const SessionResult result =
        play.result() == SessionResult::RUNNING ? SessionResult::STALLED : play.result();
    std::printf("astrobrick: level %d result %s score %d stars %d game %.2f s wall %.3f s\n", options.level,
                std::string(SessionResultName(result)).c_str(), play.score(), play.stars(),
                play.gameSeconds(), wall);
    play.world().makeCurrent();
    return finishEvents(options, std::cerr);
}

}  // namespace astro
