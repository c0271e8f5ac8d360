// Window mode: content made while the window opens, textures uploaded, then the real-time loop.
#include "src/window_main.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iostream>
#include <optional>
#include <string>

#include "src/exit_codes.hpp"

#if ASTRO_HAVE_WINDOW
#include "app/session/app_session.hpp"
#include "engine/data_location.hpp"
#include "engine/heap_policy.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/sdl/openal_backend.hpp"
#include "engine/sdl/texture_store.hpp"
#include "engine/sdl/ui_layer.hpp"
#include "engine/sdl/window_driver.hpp"
#include "engine/texts/texts.hpp"
#include "engine/world.hpp"
#include "src/player_storage.hpp"
#include "src/player_texts.hpp"
#include "src/quit_signal.hpp"
#include "src/run_checks.hpp"
#include "src/session_options.hpp"
#include "src/window_art.hpp"
#include "src/window_bench_report.hpp"
#include "src/window_driver_options.hpp"
#include "src/window_memory.hpp"
#include "visuals/art/art_book.hpp"
#include "visuals/art/png.hpp"
#include "visuals/camera.hpp"
#include "visuals/content/art_repainter.hpp"
#include "visuals/content/art_scale.hpp"
#include "visuals/content/game_content.hpp"
#endif

namespace astro {

#if ASTRO_HAVE_WINDOW

namespace {

// Installed, the voice recordings sit under the data folder beside the program's; in a build they are
// read from the checkout. Without them the synthesised stand-ins speak.
std::string FindVoiceDirectory() {
    return engine::findDataFolder(engine::runningProgram(), ASTRO_DATA_FROM_PROGRAM "/voices", "audio/voices")
        .string();
}

bool SavePng(const std::vector<uint32_t>& pixels, int width, int height, const std::string& path) {
    art::Image image(width, height);
    image.rgba = pixels;
    return art::WritePng(image, path);
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int runWindow(const ProgramOptions& program, const WindowProgramOptions& options) {
    // Painting the art and preparing music make large temporaries; their memory goes back once freed. The
    // threads that play sound allocate little and seldom, so they share the one heap rather than keep theirs.
    engine::returnLargeBlocks();
    engine::shareOneHeap();
    engine::sdl::DriverOptions driverOptions;
    if (const int status = DriverOptionsFrom(options, driverOptions); status != 0) return status;
    // Player data, as in headless play: the preferences store and the blob folder. The window opens as the
    // player left it.
    PlayerStorage storage(program.dataDir);
    engine::Preferences& prefs = storage.preferences();
    RecallWindow(prefs, options, driverOptions.window);

    engine::sdl::WindowDriver driver;
    // The art is painted while SDL opens the window, at the density of the size asked for (a window fitted
    // to the desktop, or on a high-density display, repaints once it is open); music renders in the
    // background after that.
    const content::ArtScale guessed = options.width > 0 && options.height > 0
                                          ? content::ArtScaleFor(options.width, options.height)
                                          : content::ArtScaleFor(540, 864);
    auto made = PaintContent(guessed, FindVoiceDirectory());
    std::string error;
    if (!driver.open(driverOptions, error)) {
        std::fprintf(stderr, "astrobrick: %s\n", error.c_str());
        return kExitFailed;
    }
    auto trace = [&](const char* what) {
        if (options.startupReport)
            std::fprintf(stderr, "astrobrick: %-22s %.1f ms\n", what, driver.sinceStartMs());
    };
    trace("window open");
    ShowTitleAndIcon(driver);
    std::unique_ptr<content::GameContent> content = made.get();
    trace("content ready");
    if (!UploadArt(driver, *content, error)) {
        std::fprintf(stderr, "astrobrick: %s\n", error.c_str());
        return kExitFailed;
    }
    trace("textures uploaded");
    // The art follows the window's pixel size so that sprites are copied, not scaled, every frame.
    content::ArtRepainter repainter(guessed);
    {
        int w = 0, h = 0;
        driver.window().drawableSize(w, h);
        repainter.want(content::ArtScaleFor(w, h), -1e9);  // a wrong guess is painted again at once
    }
    StyleParticles(driver, *content);

    // The rotation plays the stored track next, so that one is rendered first. Every sound is handed to the
    // device now: the first play of each in a level would otherwise allocate on the way.
    if (driver.audible()) {
        content->StartMusic(prefs.getInt("Music Track", 0));
        for (const engine::AudioClip* clip : content->soundClips()) driver.audio().preload(*clip);
    }

    InstallQuitSignals();
    engine::Texts texts;  // outlives the world that points at it
    engine::World world;
    world.random().seed(program.seed);
    world.setPreferences(&prefs);
    driver.attach(world);
    AppSessionOptions sessionOptions;
    if (const int status = SessionOptionsFrom(program, world, sessionOptions); status != 0) return status;
    texts = LoadPlayerTexts(world.device());
    world.setTexts(&texts);
    driver.window().setTitle(std::string(texts.tr("Astrobrick")));
    sessionOptions.content = content.get();
    // Scripted presses reach the game as real pointer events, through SDL like a player's mouse.
    sessionOptions.tap = [&driver](engine::Vec2 p) { driver.injectTap(p.x, p.y); };
    sessionOptions.deviceInput = true;
    CAppSession app(world, sessionOptions);
    if (!app.Start(error)) {
        std::fprintf(stderr, "astrobrick: %s\n", error.c_str());
        return kExitFailed;
    }
    trace("scene built");

    engine::sdl::DriverHooks hooks;
    // The first counted frame not in play (a hint, a won or lost level): its dialog's new texts are no part
    // of steady play, so a figure that takes them in says so.
    int frameNo = 0;
    int leftPlayAt = -1;
    hooks.beforeFrame = [&] {
        if (std::optional<content::ArtRepainter::Painted> art = repainter.poll(SteadySeconds()))
            AdoptRepaintedArt(driver, *content, std::move(*art), options.startupReport);
        app.Frame();
        if (options.benchFrames > 0) {
            // Frame figures are taken with three balls in play, as the busiest ordinary moment.
            const bool inPlay = app.LevelInPlay();
            if (inPlay) app.KeepBallsInPlay(3);
            if (!inPlay && leftPlayAt < 0 && frameNo >= options.benchWarmup)
                leftPlayAt = frameNo - options.benchWarmup;
        }
        ++frameNo;
    };
    hooks.afterFrame = [&] { app.Watch(); };
    // Losing the window pauses a level as its pause control would (the controller pauses only in play).
    hooks.focusLost = [&app] { app.PauseLevel(); };
    bool quitByApp = false;  // read while the window's device is still the world's
    hooks.finished = [&] {
        quitByApp = app.quitRequested();
        return quitByApp || QuitSignalled() || app.script().failed();
    };
    hooks.resized = [&](int w, int h) {
        RefitCameras(world, w, h);
        repainter.want(content::ArtScaleFor(w, h), SteadySeconds());
    };
    hooks.texturesLost = [&] { repainter.again(); };
    hooks.savePng = SavePng;
    // However the window closed (quit button, close box, SIGTERM, SIGHUP, a display that went away), what
    // was played is kept and the event file closed.
    const auto keepWhatWasPlayed = [&](bool windowThere) {
        if (windowThere) RememberWindow(driver.window(), prefs);
        prefs.save();
        world.makeCurrent();
        return finishEvents(program, std::cerr);
    };
    hooks.displayLost = [&] {
        keepWhatWasPlayed(false);
        return kExitFailed;
    };
    int status = driver.run(world, hooks);
    if (quitByApp) std::puts("astrobrick: quit from the app");
    app.RunEnded(quitByApp ? "quit" : "window closed");
    if (app.script().failed()) {
        std::fprintf(stderr, "astrobrick: --press: %s\n", app.script().error().c_str());
        status = kExitFailed;
    }
    if (const int events = keepWhatWasPlayed(true); events != kExitOk && status == kExitOk) status = events;
    if (options.benchFrames > 0) PrintBenchFigures(driver.bench(), driver.firstFrameMs(), leftPlayAt);
    return status;
}

#else

int runWindow(const ProgramOptions&, const WindowProgramOptions&) {
    std::fputs("astrobrick: built without the window back end; use --headless\n", stderr);
    return kExitFailed;
}

#endif

}  // namespace astro
