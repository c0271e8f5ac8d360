// Window mode: content made while the window opens, textures uploaded, then the real-time loop.
#include "src/window_main.hpp"

#include <cstdio>
#include <filesystem>
#include <future>
#include <iostream>
#include <string>

#include "src/exit_codes.hpp"

#if ASTRO_HAVE_WINDOW
#include "engine/camera.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/sdl/event_script.hpp"
#include "engine/sdl/openal_backend.hpp"
#include "engine/sdl/particle_pass.hpp"
#include "engine/sdl/texture_store.hpp"
#include "engine/sdl/ui_layer.hpp"
#include "engine/sdl/window_driver.hpp"
#include "engine/ui_button.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"
#include "game/ball.hpp"
#include "game/bot/bot.hpp"
#include "game/game.hpp"
#include "game/scene/game_scene.hpp"
#include "panels/message.hpp"
#include "progress/data.hpp"
#include "progress/player_prefs.hpp"
#include "src/player_storage.hpp"
#include "src/run_checks.hpp"
#include "visuals/art/art_book.hpp"
#include "visuals/art/png.hpp"
#include "visuals/camera.hpp"
#include "visuals/content/game_content.hpp"
#endif

namespace astro {

#if ASTRO_HAVE_WINDOW

namespace {

// The voice recordings sit in the source tree; the build folder is inside it, and the program may also be
// started from the tree's root. Without them the synthesised stand-ins speak.
std::string FindVoiceDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::vector<std::filesystem::path> roots = {std::filesystem::current_path(ec)};
    if (!exe.empty()) {
        roots.push_back(exe.parent_path().parent_path());
        roots.push_back(exe.parent_path().parent_path().parent_path());
    }
    for (const auto& root : roots) {
        const std::filesystem::path dir = root / "audio" / "voices";
        if (std::filesystem::is_directory(dir, ec)) return dir.string();
    }
    return {};
}

// Sees the level's end (the named message the won and lost sequences send) so the level can start again:
// until the map and its dialogs exist, a finished level is followed by the same level.
class LevelEndObserver : public engine::Component {
  public:
    bool* ended = nullptr;
    void MessageWon() { End("won"); }
    void MessageHiScore() { End("won with a new best score"); }
    void MessageLost() { End("lost"); }
    static constexpr engine::MessageHandler<LevelEndObserver> kMessages[] = {
        {"MessageWon", &LevelEndObserver::MessageWon},
        {"MessageHiScore", &LevelEndObserver::MessageHiScore},
        {"MessageLost", &LevelEndObserver::MessageLost},
    };
    ENGINE_MESSAGES(kMessages)

  private:
    void End(const char* how) {
        std::printf("astrobrick: level %s; playing it again\n", how);
        std::fflush(stdout);
        if (ended) *ended = true;
    }
};

// With the bot at the controls nobody reads the opening messages: close each by its own button after a
// second on screen, as a player would.
class OpeningCloser {
  public:
    void Frame(CGame& game, int32_t level, double now) {
        CMessage* message = game.TipForLevel(level);
        if (!message || !message->isActiveAndEnabled()) message = game.IntroductionForLevel(level);
        if (!message || !message->isActiveAndEnabled()) return;
        if (message != seen_) {
            seen_ = message;
            since_ = now;
            return;
        }
        if (now - since_ < 1.0) return;
        if (engine::GameObject* button = message->gameObject().findChild("ButtonClose")) {
            if (auto* close = button->getComponent<engine::UIButton>()) close->click();
        }
        seen_ = nullptr;
    }

  private:
    const CMessage* seen_ = nullptr;
    double since_ = 0.0;
};

bool SavePng(const std::vector<uint32_t>& pixels, int width, int height, const std::string& path) {
    art::Image image(width, height);
    image.rgba = pixels;
    return art::WritePng(image, path);
}

// The camera fit is a creation-time rule; a desktop window can be resized, so fit again when it is.
void RefitCameras(engine::World& world, int width, int height) {
    std::vector<CCamera*> cameras;
    for (engine::GameObject* root : world.roots()) root->getComponentsInChildren(cameras);
    for (CCamera* c : cameras) {
        if (c->camera) c->camera->setViewport(CCamera::FitViewport(width, height));
    }
}

}  // namespace

int runWindow(const ProgramOptions& program, const WindowProgramOptions& options) {
    engine::sdl::DriverOptions driverOptions;
    driverOptions.window.fullscreen = options.fullscreen;
    driverOptions.window.software = options.software;
    driverOptions.window.vsync = !options.noVsync;
    driverOptions.window.width = options.width;
    driverOptions.window.height = options.height;
    driverOptions.audio = !options.mute;
    driverOptions.seconds = options.windowSeconds;
    driverOptions.screenshotPath = options.screenshot;
    driverOptions.screenshotAt = options.screenshotAt;
    driverOptions.benchFrames = options.benchFrames;
    driverOptions.reportStartup = options.startupReport;
    if (!options.script.empty()) {
        std::string error;
        if (!engine::sdl::loadEventScript(options.script, driverOptions.script, error)) {
            std::fprintf(stderr, "astrobrick: %s\n", error.c_str());
            return kExitUsage;
        }
    } else if (options.smoke) {
        driverOptions.script = engine::sdl::smokeScript();
    }

    engine::sdl::WindowDriver driver;
    // The art is painted while SDL opens the window; music renders in the background after that.
    auto made = std::async(std::launch::async, [] {
        content::ContentOptions o;
        o.voiceDirectory = FindVoiceDirectory();
        o.renderMusic = false;  // only worth the time and memory once a sound device is known
        return std::make_unique<content::GameContent>(o);
    });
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
    std::unique_ptr<content::GameContent> content = made.get();
    trace("content ready");
    for (const auto& t : content->textures()) {
        if (!driver.textures().upload(t.id, t.image->rgba.data(), t.image->width, t.image->height, error)) {
            std::fprintf(stderr, "astrobrick: %s\n", error.c_str());
            return kExitFailed;
        }
    }
    trace("textures uploaded");
    const float ppu = content::ContentOptions{}.pixelsPerUnit;
    driver.ui().setSliceCorner(content->sprite(art::kUiPanel), static_cast<int>(art::kUiPanelCorner * ppu));
    driver.ui().setSliceCorner(content->sprite(art::kUiButton), static_cast<int>(art::kUiButtonCorner * ppu));
    driver.particles().setDefaultSprite(content->sprite("particleDot"));
    const content::GameContent* contentPtr = content.get();
    driver.particles().setStyler([contentPtr](const engine::ParticleEffect& fx) {
        const content::EffectStyle s = contentPtr->effectStyle(fx);
        return engine::sdl::ParticleStyle{s.sprite, s.additive, s.stretch};
    });

    // Player data, as in headless play: the preferences store and the blob folder.
    PlayerStorage storage(program.dataDir);
    engine::Preferences& prefs = storage.preferences();
    // The rotation plays the stored track next, so that one is rendered first.
    if (driver.audible()) content->StartMusic(prefs.getInt("Music Track", 0));

    engine::World world;
    world.random().seed(program.seed);
    world.setPreferences(&prefs);
    driver.attach(world);
    registerGameScene(world, content.get());
    world.loadScene("Game");
    world.frame(0.f);  // the load happens at the end of a frame
    CGame* game = CGame::Instance();
    if (!game) {
        std::fputs("astrobrick: the game scene has no controller\n", stderr);
        return kExitFailed;
    }
    bool ended = false;
    if (engine::GameObject* root = world.find("Game")) {
        root->addComponentWith<LevelEndObserver>([&](LevelEndObserver& o) { o.ended = &ended; });
    }
    if (!program.events.empty()) {
        CEventLog* log = CEventLog::Instance();
        if (!log || !log->Open(program.events)) {
            std::fprintf(stderr, "astrobrick: --events %s: cannot create the file (%s)\n",
                         program.events.c_str(),
                         log ? log->WriteError().c_str() : "no event log in the scene");
            return kExitFailed;
        }
    }
    if (CData* data = CData::Instance()) data->SetCurrentLevel(program.level);
    game->Run();
    trace("scene built");

    engine::sdl::DriverHooks hooks;
    std::vector<engine::AudioClip*> arrived;
    CBot bot;
    OpeningCloser closer;
    hooks.beforeFrame = [&] {
        arrived.clear();
        content->PumpMusic(&arrived);
        // Once OpenAL holds a track (as 16-bit samples) the float copy is only dead weight.
        for (engine::AudioClip* clip : arrived) {
            if (driver.audio().preload(*clip)) clip->samples.reset();
        }
        if (ended) {
            ended = false;
            game->Run();
        }
        if (program.autoplay) {
            closer.Frame(*game, program.level, world.clock().time());
            bot.Think(world);
        }
        // Frame figures are taken with three balls in play, as the busiest ordinary moment.
        if (options.benchFrames > 0 && game->state() == CGame::STATE::RUNNING && game->listBalls.size() < 3) {
            game->CreateNewBall();
        }
    };
    const auto pause = [&] { game->gameObject().sendMessage("MessageIconPause"); };
    hooks.focusLost = pause;
    hooks.back = pause;
    hooks.resized = [&](int w, int h) { RefitCameras(world, w, h); };
    hooks.savePng = SavePng;
    int status = driver.run(world, hooks);
    world.makeCurrent();
    if (const int events = finishEvents(program, std::cerr); events != kExitOk && status == kExitOk)
        status = events;
    if (options.benchFrames > 0) {
        const engine::sdl::BenchFigures& b = driver.bench();
        std::printf(
            "astrobrick: %d frames, logic+render median %.3f ms (p95 %.3f; logic %.3f, render %.3f), "
            "CPU %.1f%% of one core, peak RSS %.1f MB, first frame %.1f ms\n",
            b.frames, b.medianMs, b.p95Ms, b.logicMedianMs, b.renderMedianMs, b.cpuPercent, b.peakRssMb,
            driver.firstFrameMs());
    }
    return status;
}

#else

int runWindow(const ProgramOptions&, const WindowProgramOptions&) {
    std::fputs("astrobrick: built without the window back end; use --headless\n", stderr);
    return kExitFailed;
}

#endif

}  // namespace astro
