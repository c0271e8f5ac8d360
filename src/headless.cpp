// Headless runs: the app on a fixed 1/60 s frame, ended by the level's result (with --level), the end of
// the scripted presses, a quit, or the time limits; then a one-line summary.
#include "src/headless.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/session/app_session.hpp"
#include "app/session/control_script.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/texts/texts.hpp"
#include "engine/world.hpp"
#include "src/exit_codes.hpp"
#include "src/player_storage.hpp"
#include "src/player_texts.hpp"
#include "src/quit_signal.hpp"
#include "src/run_checks.hpp"
#include "src/session_options.hpp"

namespace astro {

namespace {

// Runs the app in fixed steps, whatever the wall time of a frame. Set-up goes from storage and
// world through session options and texts to the app, and a failure there returns its status
// before the loop. Each pass first tests the endings, then advances the app and the world by one
// step. Every way out of the loop leads through the same saving, summary and closing of the event
// output.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// After the last scripted press, the run goes on long enough for what it started to be seen.
constexpr double kSettleSeconds = 3.0;

}  // namespace

int runHeadless(const ProgramOptions& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    InstallQuitSignals();

    // Declared before the world, so it is destroyed after it: the world is given a pointer to
    // these preferences.
    PlayerStorage storage(options.dataDir);
    engine::Texts texts;  // outlives the world that points at it
    engine::World world;
    // Seeded before the app starts, so draws made during its start already follow the chosen seed.
    world.random().seed(options.seed);
    world.setPreferences(&storage.preferences());

    AppSessionOptions session;
    if (const int status = SessionOptionsFrom(options, world, session); status != 0) return status;
    texts = LoadPlayerTexts(world.device());
    world.setTexts(&texts);
    CAppSession app(world, session);
    std::string error;
    if (!app.Start(error)) {
        std::fprintf(stderr, "astrobrick: %s\n", error.c_str());
        return kExitFailed;
    }

    int frames = 0;
    // Negative means the script has not finished yet.
    double scriptDoneAt = -1.0;
    // Kept when the seconds limit breaks the loop, the one exit that sets no ending.
    const char* ending = "time limit";
    for (;;) {
        // The order of these tests decides the ending reported when several hold at once; a quit
        // comes first.
        if (app.quitRequested() || QuitSignalled()) {
            ending = "quit";
            break;
        }
        // Zero means no limit; with 3, three frames run and the fourth pass stops here.
        if (options.frames > 0 && frames >= options.frames) {
            ending = "frame limit";
            break;
        }
        if (options.seconds > 0.f && world.clock().unscaledTime() >= static_cast<double>(options.seconds))
            break;
        if (app.script().failed()) {
            ending = "script failed";
            break;
        }
        // With a script, a level result doesn't end the run, so later presses still happen. A
        // script done at 10 s ends the run on the first pass at 13 s or later.
        if (!session.script.empty() && app.script().done()) {
            if (scriptDoneAt < 0.0) scriptDoneAt = world.clock().unscaledTime();
            if (world.clock().unscaledTime() - scriptDoneAt >= kSettleSeconds) {
                ending = "script done";
                break;
            }
        } else if (session.script.empty() && options.level > 0 && app.firstResult() != LevelResult::NONE) {
            ending = "level ended";
            break;
        }
        app.Frame();
        world.frame(kFrameSeconds);
        app.Watch();
        ++frames;
    }
    // Leaving the app, however it happened, keeps what was played.
    app.Leaving();
    // Comes after Leaving, so what that call stores reaches the disk too.
    storage.preferences().save();
    app.RunEnded(ending);

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (app.script().failed())
        std::fprintf(stderr, "astrobrick: --press: %s\n", app.script().error().c_str());
    if (options.level > 0 && session.script.empty()) {
        // A run stopped before any result is reported as STALLED, with the game clock's time.
        const bool ended = app.firstResult() != LevelResult::NONE;
        std::printf(
            "astrobrick: level %d result %s score %d stars %d game %.2f s wall %.3f s\n", options.level,
            std::string(LevelResultName(ended ? app.firstResult() : LevelResult::STALLED)).c_str(),
            app.resultScore(), app.resultStars(), ended ? app.resultSeconds() : world.clock().time(), wall);
    } else {
        std::printf(
            "astrobrick: %s in scene %s after %d frames, %zu of %zu presses, game %.2f s wall %.3f s\n",
            ending, world.activeSceneName().c_str(), frames, app.script().stepsDone(), session.script.size(),
            world.clock().time(), wall);
    }
    world.makeCurrent();
    const int events = finishEvents(options, std::cerr);
    // The events are finished even when the script failed, but that failure decides the status.
    return app.script().failed() ? kExitFailed : events;
}

}  // namespace astro
