// The browser run: the window's parts on the canvas, content made in the first frames, then the loop.
#include "src/web/web_app.hpp"

#include <cstdio>
#include <iostream>

#include "app/flow/app_scenes.hpp"
#include "app/session/app_session.hpp"
#include "app/texts/game_texts.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/sdl/openal_backend.hpp"
#include "engine/sdl/window_driver.hpp"
#include "engine/texts/texts.hpp"
#include "engine/web/browser_page.hpp"
#include "engine/web/web_loop.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "src/player_storage.hpp"
#include "src/run_checks.hpp"
#include "src/session_options.hpp"
#include "src/window_art.hpp"
#include "visuals/camera.hpp"
#include "visuals/content/art_scale.hpp"
#include "visuals/content/game_content.hpp"

namespace astro {

namespace {

// Where the page keeps what the build packs beside the program (cmake/web.cmake).
constexpr const char* kVoiceDirectory = "/voices";
constexpr const char* kLocaleFolder = "/locale";

// Music is measured on the main thread a little each frame, a few milliseconds of it in play; off play
// (the screens around it, where frames have little else to do) three times as much.
constexpr size_t kMusicSamplesPerFrame = 8192;
constexpr size_t kMusicSamplesPerFrameOffPlay = 3 * kMusicSamplesPerFrame;

bool InPlay() {
    const CGame* game = CGame::Instance();
    return game != nullptr && game->isActiveAndEnabled() && game->state() == CGame::STATE::RUNNING;
}

}  // namespace

WebApp::WebApp(ProgramOptions options)
    : options_(std::move(options)), driver_(std::make_unique<engine::sdl::WindowDriver>()) {}

WebApp::~WebApp() = default;

bool WebApp::Open(std::string& error) {
    engine::sdl::DriverOptions o;
    // The browser paces the frames; the canvas is drawn through WebGL when the browser has it.
    o.window.vsync = false;
    if (!driver_->open(o, error)) return false;
    int w = 0, h = 0;
    driver_->window().drawableSize(w, h);
    const engine::ViewportRect view = CCamera::FitViewport(w, h);
    driver_->presentTitle("ASTROBRICK", kSplashTitleY, kSplashTitleSize, view.x, view.y, view.w, view.h);
    engine::web::unlockSoundOnGesture();
    return true;
}

bool WebApp::Load(std::string& error) {
    int w = 0, h = 0;
    driver_->window().drawableSize(w, h);
    const content::ArtScale scale = content::ArtScaleFor(w, h);
    content_ = std::make_unique<content::GameContent>(ArtOptions(scale, kVoiceDirectory));
    if (!UploadArt(*driver_, *content_, error)) return false;
    repainter_ = std::make_unique<content::ArtRepainter>(scale);
    StyleParticles(*driver_, *content_);

    storage_ = std::make_unique<PlayerStorage>(options_.dataDir);
    engine::Preferences& prefs = storage_->preferences();
    prefs.setOnSaved([] { engine::web::syncStorage(); });
    if (driver_->audible()) content_->StartMusic(prefs.getInt("Music Track", 0));

    world_ = std::make_unique<engine::World>();
    world_->random().seed(options_.seed);
    world_->setPreferences(&prefs);
    driver_->attach(*world_);
    AppSessionOptions sessionOptions;
    if (SessionOptionsFrom(options_, *world_, sessionOptions) != 0) {
        // The query was checked before; a language the device reports that SDL cannot parse is no reason
        // to stop.
        sessionOptions = AppSessionOptions{};
    }
    texts_ = std::make_unique<engine::Texts>(App::LoadTexts(world_->device(), kLocaleFolder, std::cerr));
    world_->setTexts(texts_.get());
    // SDL gives the window's title to the page.
    driver_->window().setTitle(std::string(texts_->tr("Astrobrick")));
    sessionOptions.content = content_.get();
    sessionOptions.deviceInput = true;
    session_ = std::make_unique<CAppSession>(*world_, sessionOptions);
    if (!session_->Start(error)) return false;

    engine::web::WebHooks hooks;
    hooks.beforeFrame = [this] {
        if (auto art = repainter_->poll(engine::web::nowMs() * 1e-3))
            AdoptRepaintedArt(*driver_, *content_, std::move(*art), false);
        content_->StepMusic(InPlay() ? kMusicSamplesPerFrame : kMusicSamplesPerFrameOffPlay);
        session_->Frame();
    };
    hooks.afterFrame = [this] { session_->Watch(); };
    // A hidden tab or a window left pauses a level as its pause control would.
    hooks.paused = [] {
        CGame* game = CGame::Instance();
        if (game != nullptr && game->isActiveAndEnabled()) game->gameObject().sendMessage("MessageIconPause");
    };
    hooks.resized = [this](int width, int height) {
        RefitCameras(*world_, width, height);
        repainter_->want(content::ArtScaleFor(width, height), engine::web::nowMs() * 1e-3);
    };
    hooks.texturesLost = [this] { repainter_->again(); };
    loop_ = std::make_unique<engine::web::WebLoop>(*driver_, *world_, std::move(hooks));
    return true;
}

void WebApp::Frame() {
    if (failed_ || quit_) return;
    if (!loop_) {
        if (--framesBeforeLoad_ > 0) return;
        std::string error;
        if (!Load(error)) {
            std::fprintf(stderr, "astrobrick: %s\n", error.c_str());
            failed_ = true;
        }
        return;
    }
    loop_->frame();
    if (session_->quitRequested()) Quit();
}

void WebApp::SaveNow() {
    // A hidden page may never be shown again: a won ending under way keeps its win now.
    if (session_) session_->Leaving();
    if (storage_) storage_->preferences().save();
}

void WebApp::Quit() {
    quit_ = true;
    SaveNow();
    world_->makeCurrent();
    finishEvents(options_, std::cerr);
    std::puts("astrobrick: quit from the app");
    engine::web::leavePage();
}

}  // namespace astro
