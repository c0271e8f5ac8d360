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

/// One run in a window, step by step: the player's store, the window with the art painted while it opens,
/// the app session, the frame loop's hooks, and what is kept when the window closes. Each part is made at
/// the step that needs it and freed in the reverse order.
class WindowRun {
  public:
    WindowRun(const ProgramOptions& program, const WindowProgramOptions& options)
        : program_(program), options_(options) {}

    int run() {
        if (const int status = DriverOptionsFrom(options_, driverOptions_); status != kExitOk) return status;
        // Player data, as in headless play: the preferences store and the blob folder. The window opens as
        // the player left it.
        storage_.emplace(program_.dataDir);
        RecallWindow(prefs(), options_, driverOptions_.window);
        if (const int status = openWithArt(); status != kExitOk) return status;
        if (const int status = startSession(); status != kExitOk) return status;
        return finish(driver_.run(*world_, hooks()));
    }

  private:
    engine::Preferences& prefs() { return storage_->preferences(); }

    void trace(const char* what) const {
        if (options_.startupReport)
            std::fprintf(stderr, "astrobrick: %-22s %.1f ms\n", what, driver_.sinceStartMs());
    }

    static int failed(const std::string& error) {
        std::fprintf(stderr, "astrobrick: %s\n", error.c_str());
        return kExitFailed;
    }

    // The art is painted while SDL opens the window, at the density of the size asked for (a window fitted
    // to the desktop, or on a high-density display, repaints once it is open); music renders in the
    // background after that.
    int openWithArt() {
        const content::ArtScale guessed = options_.width > 0 && options_.height > 0
                                              ? content::ArtScaleFor(options_.width, options_.height)
                                              : content::ArtScaleFor(540, 864);
        auto made = PaintContent(guessed, FindVoiceDirectory());
        std::string error;
        if (!driver_.open(driverOptions_, error)) return failed(error);
        trace("window open");
        ShowTitleAndIcon(driver_);
        content_ = made.get();
        trace("content ready");
        if (!UploadArt(driver_, *content_, error)) return failed(error);
        trace("textures uploaded");
        // The art follows the window's pixel size so that sprites are copied, not scaled, every frame.
        repainter_.emplace(guessed);
        int w = 0, h = 0;
        driver_.window().drawableSize(w, h);
        repainter_->want(content::ArtScaleFor(w, h), -1e9);  // a wrong guess is painted again at once
        StyleParticles(driver_, *content_);
        // The rotation plays the stored track next, so that one is rendered first. Every sound is handed to
        // the device now: the first play of each in a level would otherwise allocate on the way.
        if (driver_.audible()) {
            content_->StartMusic(prefs().getInt("Music Track", 0));
            for (const engine::AudioClip* clip : content_->soundClips()) driver_.audio().preload(*clip);
        }
        return kExitOk;
    }

    int startSession() {
        InstallQuitSignals();
        world_.emplace();
        world_->random().seed(program_.seed);
        world_->setPreferences(&prefs());
        driver_.attach(*world_);
        if (const int status = SessionOptionsFrom(program_, *world_, sessionOptions_); status != kExitOk)
            return status;
        texts_ = LoadPlayerTexts(world_->device());
        world_->setTexts(&texts_);
        driver_.window().setTitle(std::string(texts_.tr("Astrobrick")));
        sessionOptions_.content = content_.get();
        // Scripted presses reach the game as real pointer events, through SDL like a player's mouse.
        sessionOptions_.tap = [this](engine::Vec2 p) { driver_.injectTap(p.x, p.y); };
        sessionOptions_.deviceInput = true;
        app_.emplace(*world_, sessionOptions_);
        std::string error;
        if (!app_->Start(error)) return failed(error);
        trace("scene built");
        return kExitOk;
    }

    engine::sdl::DriverHooks hooks() {
        engine::sdl::DriverHooks hooks;
        hooks.beforeFrame = [this] { beforeFrame(); };
        hooks.afterFrame = [this] { app_->Watch(); };
        // Losing the window pauses a level as its pause control would (the controller pauses only in play).
        hooks.focusLost = [this] { app_->PauseLevel(); };
        hooks.finished = [this] {
            quitByApp_ = app_->quitRequested();  // read while the window's device is still the world's
            return quitByApp_ || QuitSignalled() || app_->script().failed();
        };
        hooks.resized = [this](int w, int h) {
            RefitCameras(*world_, w, h);
            repainter_->want(content::ArtScaleFor(w, h), SteadySeconds());
        };
        hooks.texturesLost = [this] { repainter_->again(); };
        hooks.savePng = SavePng;
        hooks.displayLost = [this] {
            keepWhatWasPlayed(false);
            return kExitFailed;
        };
        return hooks;
    }

    void beforeFrame() {
        if (std::optional<content::ArtRepainter::Painted> art = repainter_->poll(SteadySeconds()))
            AdoptRepaintedArt(driver_, *content_, std::move(*art), options_.startupReport);
        app_->Frame();
        if (options_.benchFrames > 0) {
            // Frame figures are taken with three balls in play, as the busiest ordinary moment.
            const bool inPlay = app_->LevelInPlay();
            if (inPlay) app_->KeepBallsInPlay(3);
            if (!inPlay && leftPlayAt_ < 0 && frameNo_ >= options_.benchWarmup)
                leftPlayAt_ = frameNo_ - options_.benchWarmup;
        }
        ++frameNo_;
    }

    // However the window closed (quit button, close box, SIGTERM, SIGHUP, a display that went away), what
    // was played is kept and the event file closed.
    int keepWhatWasPlayed(bool windowThere) {
        if (windowThere) RememberWindow(driver_.window(), prefs());
        if (app_) app_->Leaving();
        prefs().save();
        world_->makeCurrent();
        return finishEvents(program_, std::cerr);
    }

    int finish(int status) {
        if (quitByApp_) std::puts("astrobrick: quit from the app");
        app_->RunEnded(quitByApp_ ? "quit" : "window closed");
        if (app_->script().failed()) {
            std::fprintf(stderr, "astrobrick: --press: %s\n", app_->script().error().c_str());
            status = kExitFailed;
        }
        if (const int events = keepWhatWasPlayed(true); events != kExitOk && status == kExitOk)
            status = events;
        if (options_.benchFrames > 0) PrintBenchFigures(driver_.bench(), driver_.firstFrameMs(), leftPlayAt_);
        return status;
    }

    const ProgramOptions& program_;
    const WindowProgramOptions& options_;
    engine::sdl::DriverOptions driverOptions_;
    std::optional<PlayerStorage> storage_;
    engine::sdl::WindowDriver driver_;
    std::unique_ptr<content::GameContent> content_;
    std::optional<content::ArtRepainter> repainter_;
    engine::Texts texts_;  // outlives the world that points at it
    std::optional<engine::World> world_;
    AppSessionOptions sessionOptions_;
    std::optional<CAppSession> app_;
    // The first counted frame not in play (a hint, a won or lost level): its dialog's new texts are no part
    // of steady play, so a figure that takes them in says so.
    int frameNo_ = 0;
    int leftPlayAt_ = -1;
    bool quitByApp_ = false;
};

}  // namespace

int runWindow(const ProgramOptions& program, const WindowProgramOptions& options) {
    // Painting the art and preparing music make large temporaries; their memory goes back once freed. The
    // threads that play sound allocate little and seldom, so they share the one heap rather than keep theirs.
    engine::returnLargeBlocks();
    engine::shareOneHeap();
    return WindowRun(program, options).run();
}

#else

int runWindow(const ProgramOptions&, const WindowProgramOptions&) {
    std::fputs("astrobrick: built without the window back end; use --headless\n", stderr);
    return kExitFailed;
}

#endif

}  // namespace astro
