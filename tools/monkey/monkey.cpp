// RunMonkey: the frame loop of a headless run with the monkey's hands before each frame and its watch after.
#include "tools/monkey/monkey.hpp"

#include <random>
#include <sstream>

#include "app/session/app_session.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/world.hpp"
#include "game/levels/custom_levels.hpp"
#include "game/levels/levels.hpp"
#include "tools/monkey/monkey_events.hpp"
#include "tools/monkey/monkey_hands.hpp"
#include "tools/monkey/monkey_watch.hpp"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

struct Setup {
    int32_t progress;
    bool bot;
};

// A seed fixes the player too: how far they already got, and whether a bot plays beneath the monkey
// (random hands alone rarely win, and wins are what the store rules are about).
Setup SetupFor(const MonkeyOptions& options) {
    std::mt19937_64 random(options.seed * 0x9E3779B97F4A7C15ull + 1);
    // Mostly early levels, which a bot wins in a minute or two; now and then anywhere up to the last.
    const int most = std::bernoulli_distribution(0.7)(random) ? 12 : 61;
    const auto highest = static_cast<int32_t>(std::uniform_int_distribution<int>(1, most)(random));
    const bool bot = std::bernoulli_distribution(0.7)(random);
    return {options.progress > 0 ? options.progress : highest, options.bot >= 0 ? options.bot == 1 : bot};
}

std::string Report(const MonkeyOptions& options, const engine::World& world, const std::string& broken,
                   const CMonkeyHands& hands, const CMonkeyEvents& events) {
    std::ostringstream text;
    text << "astrobrick-monkey: seed " << options.seed << " at frame " << world.clock().frameCount()
         << " (game " << world.clock().time() << " s)\n  " << broken << "\nreplay: astrobrick-monkey --seed "
         << options.seed << " --seconds " << options.seconds
         << (options.levels.empty() ? "" : " --levels " + options.levels.string()) << "\nlast actions:\n"
         << hands.Tail() << "last events:\n"
         << events.Tail();
    return text.str();
}

// Everything that lasts from one launch of the app to the next within a run.
struct Run {
    const MonkeyOptions& options;
    Setup setup;
    std::filesystem::path file;
    CMonkeyHands hands;
    CMonkeyWatch watch;
    std::mt19937_64 schedule;
    std::mt19937_64 closing;  // when the player closes the game (its own, so the rest replays as before)
    double seconds = 0.0;     // real seconds of the launches before this one
};

// One launch, as the program runs one: the store opened from disk, the app from its first scene, until the
// run's time is up, the app quits or the player closes it. The app saves on leaving as the program does,
// after the store rule has looked at what the app itself saved. Sets `quit` when the app quit or was
// closed, so the run launches it again.
bool Launch(Run& run, MonkeyFigures& figures, std::string& report, bool& quit) {
    const MonkeyOptions& options = run.options;
    std::ostringstream storeSaid;
    engine::Preferences prefs = engine::Preferences::open(run.file, storeSaid);
    engine::World world;
    world.makeCurrent();
    world.random().seed(options.seed + static_cast<uint64_t>(figures.launches));
    world.setPreferences(&prefs);
    std::string capture;
    AppSessionOptions session;
    session.autoplay = run.setup.bot;
    session.eventsCapture = &capture;
    session.deviceInput = true;
    CAppSession app(world, session);
    std::string error;
    if (!app.Start(error)) {
        report = "astrobrick-monkey: " + error;
        return false;
    }
    ++figures.launches;

    CMonkeyEvents events(capture);
    run.watch.Launched();
    // How long the monkey plays before it looks for the way back to the map: longer under a bot, so
    // that its levels can be won.
    const int homeMost = run.setup.bot ? 400 * 60 : 120 * 60;
    const auto nextHome = [&] { return std::uniform_int_distribution<int>(20 * 60, homeMost)(run.schedule); };
    uint64_t homeAt = static_cast<uint64_t>(nextHome());
    bool home = false;
    int homes = run.watch.homes();
    // Now and then the player closes the game just as a level's ending begins: what was won must stay won.
    uint64_t closeAt = 0;
    bool closed = false;
    std::string broken;
    bool ok = true;
    while (ok && run.seconds + world.clock().unscaledTime() < options.seconds && !app.quitRequested() &&
           !closed) {
        if (!home && world.clock().frameCount() >= homeAt) home = true;
        run.hands.Frame(world, home);
        app.Frame();
        world.frame(kFrameSeconds);
        app.Watch();
        ok = run.watch.Frame(world, events, home, broken);
        if (run.watch.SomethingBegan()) run.hands.PauseWithin(2.4);
        if (run.watch.EndingBegan() && closeAt == 0 && std::bernoulli_distribution(0.1)(run.closing))
            closeAt =
                world.clock().frameCount() + std::uniform_int_distribution<uint64_t>(1, 150)(run.closing);
        closed = closeAt > 0 && world.clock().frameCount() >= closeAt;
        if (home && run.watch.homes() > homes) {
            homes = run.watch.homes();
            home = false;
            homeAt = world.clock().frameCount() + static_cast<uint64_t>(nextHome());
        }
    }
    if (ok) ok = run.watch.End(run.file, broken);
    app.Leaving();
    prefs.save();
    quit = app.quitRequested() || closed;
    if (!ok || options.tail)
        report = Report(options, world, ok ? "no rule broke" : broken, run.hands, events);

    figures.frames += world.clock().frameCount();
    figures.gameSeconds += world.clock().time();
    run.seconds += world.clock().unscaledTime();
    return ok;
}

}  // namespace

bool RunMonkey(const MonkeyOptions& options, MonkeyFigures& figures, std::string& report) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    const Setup setup = SetupFor(options);
    Run run{options,
            setup,
            options.dataDir / engine::Preferences::kFileName,
            CMonkeyHands(options.seed, setup.bot),
            CMonkeyWatch(options.rules),
            std::mt19937_64(options.seed + 7),
            std::mt19937_64(options.seed + 11)};
    {
        std::ostringstream storeSaid;
        engine::Preferences prefs = engine::Preferences::open(run.file, storeSaid);
        // The map opens on the level last chosen: the furthest one here, so what lies there gets pressed.
        prefs.setInt("_HighestLevel", run.setup.progress);
        prefs.setInt("_CurrentLevel", run.setup.progress);
        prefs.save();
    }
    std::ostringstream levelsSaid;
    if (!options.levels.empty()) LoadCustomLevels(options.levels, levelsSaid);

    // A quit (a tap can land on the quit dialog's button) is a launch's end, not the run's: the player
    // starts the game again, and what was won must be there.
    bool ok = true;
    for (bool quit = true; ok && quit && run.seconds < options.seconds;)
        ok = Launch(run, figures, report, quit);

    figures.checks = run.watch.checks();
    figures.levels = run.watch.levels();
    figures.wins = run.watch.wins();
    figures.homes = run.watch.homes();
    CLevels::ResetToBuiltIn();
    return ok;
}
