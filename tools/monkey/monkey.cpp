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

}  // namespace

bool RunMonkey(const MonkeyOptions& options, MonkeyFigures& figures, std::string& report) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    const std::filesystem::path file = options.dataDir / engine::Preferences::kFileName;
    std::ostringstream storeSaid;
    engine::Preferences prefs = engine::Preferences::open(file, storeSaid);
    const Setup setup = SetupFor(options);
    // The map opens on the level last chosen: the furthest one here, so what lies there gets pressed.
    prefs.setInt("_HighestLevel", setup.progress);
    prefs.setInt("_CurrentLevel", setup.progress);
    prefs.save();

    std::ostringstream levelsSaid;
    if (!options.levels.empty()) LoadCustomLevels(options.levels, levelsSaid);

    engine::World world;
    world.makeCurrent();
    world.random().seed(options.seed);
    world.setPreferences(&prefs);
    std::string capture;
    AppSessionOptions session;
    session.autoplay = setup.bot;
    session.eventsCapture = &capture;
    session.deviceInput = true;
    CAppSession app(world, session);
    std::string error;
    if (!app.Start(error)) {
        report = "astrobrick-monkey: " + error;
        return false;
    }

    CMonkeyHands hands(options.seed, setup.bot);
    CMonkeyEvents events(capture);
    CMonkeyWatch watch(options.rules);
    std::mt19937_64 schedule(options.seed + 7);
    // How long the monkey plays before it looks for the way back to the map: longer under a bot, so
    // that its levels can be won.
    const int homeMost = setup.bot ? 400 * 60 : 120 * 60;
    const auto nextHome = [&] { return std::uniform_int_distribution<int>(20 * 60, homeMost)(schedule); };
    uint64_t homeAt = static_cast<uint64_t>(nextHome());
    bool home = false;
    std::string broken;
    bool ok = true;
    while (ok && world.clock().unscaledTime() < options.seconds && !app.quitRequested()) {
        if (!home && world.clock().frameCount() >= homeAt) home = true;
        hands.Frame(world, home);
        app.Frame();
        world.frame(kFrameSeconds);
        app.Watch();
        ok = watch.Frame(world, events, home, broken);
        if (watch.SomethingBegan()) hands.PauseWithin(2.4);
        if (home && watch.homes() > figures.homes) {
            figures.homes = watch.homes();
            home = false;
            homeAt = world.clock().frameCount() + static_cast<uint64_t>(nextHome());
        }
    }
    if (ok) ok = watch.End(file, broken);
    if (!ok || options.tail) report = Report(options, world, ok ? "no rule broke" : broken, hands, events);

    figures.frames = world.clock().frameCount();
    figures.gameSeconds = world.clock().time();
    figures.checks = watch.checks();
    figures.levels = watch.levels();
    figures.wins = watch.wins();
    figures.homes = watch.homes();
    CLevels::ResetToBuiltIn();
    return ok;
}
