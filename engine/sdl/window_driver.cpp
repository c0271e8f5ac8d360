// Window driver: the real-time frame loop of the window back end.
#include "engine/sdl/window_driver.hpp"

#include <SDL.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/heap_count.hpp"
#include "engine/letterbox.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/sdl/display_loss.hpp"
#include "engine/sdl/draw_decision.hpp"
#include "engine/sdl/font_files.hpp"
#include "engine/sdl/frame_figures.hpp"
#include "engine/sdl/frame_pacer.hpp"
#include "engine/sdl/input_mapper.hpp"
#include "engine/sdl/offscreen_target.hpp"
#include "engine/sdl/openal_backend.hpp"
#include "engine/sdl/particle_pass.hpp"
#include "engine/sdl/scene_renderer.hpp"
#include "engine/sdl/sdl_device.hpp"
#include "engine/sdl/sdl_system.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/texture_store.hpp"
#include "engine/sdl/ui_layer.hpp"
#include "engine/ui_layout.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

namespace {

// Milliseconds since the process was started by the kernel (Linux; -1 elsewhere), so that start-up time
// counts loading and static set-up too.
double msSinceProcessStart() {
#if defined(__linux__)
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1.0;
    char buffer[1024] = {};
    const size_t n = std::fread(buffer, 1, sizeof(buffer) - 1, f);
    std::fclose(f);
    buffer[n] = '\0';
    // Field 22 (start time in clock ticks since boot) counts from the field after the ")" of the name.
    const char* p = std::strrchr(buffer, ')');
    if (!p) return -1.0;
    int field = 2;
    unsigned long long ticks = 0;
    for (++p; *p && field < 22; ++p) {
        if (*p == ' ') {
            ++field;
            if (field == 22) ticks = std::strtoull(p + 1, nullptr, 10);
        }
    }
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMs = static_cast<double>(boot.tv_sec) * 1e3 + static_cast<double>(boot.tv_nsec) * 1e-6;
    return nowMs - static_cast<double>(ticks) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
#else
    return -1.0;
#endif
}

// SDL keeps each queued drawing command, and the buffer of their corners, for reuse after a flush, and
// allocates only when a frame queues more than any before: a busy frame's worth queued once (points off the
// drawable, blended clear; then as many corners in one command) keeps steady play from setting a new record
// now and then.
void reserveRenderQueue(SDL_Renderer* renderer, int commands) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (int i = 0; i < commands; ++i) SDL_RenderDrawPointF(renderer, -2.f - static_cast<float>(i % 2), -2.f);
    SDL_RenderFlush(renderer);
    // A drawn picture's corners take four times a point's room.
    const std::vector<SDL_FPoint> corners(static_cast<size_t>(commands) * 4, SDL_FPoint{-2.f, -2.f});
    SDL_RenderDrawPointsF(renderer, corners.data(), static_cast<int>(corners.size()));
    SDL_RenderFlush(renderer);
}

}  // namespace

struct WindowDriver::Sdl {
    SdlSystem system;
    InputMapper input;
};

WindowDriver::WindowDriver() : sdl_(std::make_unique<Sdl>()), created_(steadyNs()) {}

WindowDriver::~WindowDriver() {
    // Textures and fonts belong to the renderer and SDL_ttf: free them before the window and SDL go.
    device_.reset();
    renderer_.reset();
    ui_.reset();
    particles_.reset();
    text_.reset();
    textures_.reset();
    window_.reset();
}

bool WindowDriver::open(const DriverOptions& options, std::string& error) {
    options_ = options;
    auto trace = [&](const char* what) {
        if (options.reportStartup) std::fprintf(stderr, "astrobrick: %-22s %.1f ms\n", what, sinceStartMs());
    };
    if (!sdl_->system.init(error)) return false;
    if (!SdlSystem::onDisplay()) {
        error = "no display; use --headless to play without a window";
        return false;
    }
    trace("SDL started");
    window_ = Window::open(options.window, error);
    if (!window_) return false;
    trace("window and renderer");
    if (options.reportStartup) {
        std::fprintf(stderr, "astrobrick: renderer %s\n", window_->rendererReport().c_str());
    }
    constexpr int kQueuedCommands = 4096;
    reserveRenderQueue(window_->renderer(), kQueuedCommands);
    device_ = std::make_unique<SdlDevice>(*window_);
    textures_ = std::make_unique<TextureStore>(window_->renderer());
    text_ = std::make_unique<TextCache>(window_->renderer());
    text_->setCopies(&textures_->copies());
    // A game without its words cannot be played: no fonts, no window.
    FontFiles fonts;
    if (!findFonts(fonts, error)) return false;
    if (!text_->setFonts(fonts.regular, fonts.bold, error)) return false;
    if (options.reportStartup)
        std::fprintf(stderr, "astrobrick: fonts %s, %s\n", fonts.regular.c_str(), fonts.bold.c_str());
    particles_ = std::make_unique<ParticlePass>(window_->renderer(), *textures_);
    ui_ = std::make_unique<UiLayer>(window_->renderer(), *textures_, text_.get());
    renderer_ = std::make_unique<SceneRenderer>(window_->renderer(), *textures_);
    renderer_->setParticlePass(particles_.get());
    renderer_->setUiPass(ui_.get());
    // The software renderer draws into the window's own surface, which keeps its pixels between frames.
    renderer_->setKeepsFrame(window_->software());
    audio_ = std::make_unique<OpenAlBackend>();
    if (options.audio) audio_->open();
    return true;
}

InputMapper& WindowDriver::input() {
    return sdl_->input;
}

bool WindowDriver::audible() const {
    return audio_ && audio_->audible();
}

void WindowDriver::presentTitle(std::string_view text, float canvasY, float canvasSize, float viewX,
                                float viewY, float viewW, float viewH) {
    SDL_Renderer* renderer = window_->renderer();
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    const PixelBox box = viewportPixels(viewX, viewY, viewW, viewH, w, h);
    const float scale = static_cast<float>(box.h) / kCanvasSize.y;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const TextTexture* title = text_->get(text, static_cast<int>(canvasSize * scale), true);
    if (title != nullptr && title->texture != nullptr) {
        const SDL_FRect dst{
            static_cast<float>(box.x) + (static_cast<float>(box.w) - static_cast<float>(title->width)) * 0.5f,
            static_cast<float>(box.y) + static_cast<float>(box.h) * 0.5f - canvasY * scale -
                static_cast<float>(title->height) * 0.5f,
            static_cast<float>(title->width), static_cast<float>(title->height)};
        SDL_RenderCopyF(renderer, title->texture, nullptr, &dst);
    }
    window_->present();
    if (options_.reportStartup) {
        std::fprintf(stderr,
                     "astrobrick: title shown %.1f ms after the driver started, %.0f ms after the process "
                     "started\n",
                     sinceStartMs(), msSinceProcessStart());
    }
}

void WindowDriver::injectTap(float x, float y) {
    if (!script_ || drawableW_ <= 0 || drawableH_ <= 0) return;
    const float fx = x / static_cast<float>(drawableW_);
    const float fy = y / static_cast<float>(drawableH_);
    const auto at = static_cast<float>(elapsed_);
    script_->add({at, ScriptStep::Kind::Down, fx, fy});
    script_->add({at + 0.03f, ScriptStep::Kind::Up, fx, fy});
}

double WindowDriver::sinceStartMs() const {
    return static_cast<double>(steadyNs() - created_) * 1e-6;
}

void WindowDriver::refreshDrawable(World& world) {
    window_->drawableSize(drawableW_, drawableH_);
    float sx = 1.f, sy = 1.f;
    window_->pixelScale(sx, sy);
    sdl_->input.setDrawable(sx, sy, drawableW_, drawableH_);
    world.setScreenSize({static_cast<float>(drawableW_), static_cast<float>(drawableH_)});
    // Room, besides the pages made ready below, for what one screen draws stretched and for the kept
    // textures that the sizes of large pictures take over (level 59 holds about 2.5 MB at 540 x 864): about
    // 3.7 MB at a phone's size, and more only for a larger window. A result dialog's bursts fill it.
    textures_->copies().setLimit(size_t{2} * static_cast<size_t>(drawableW_) *
                                 static_cast<size_t>(drawableH_));
    textures_->prepareCopies();
}

void WindowDriver::attach(World& world) {
    refreshDrawable(world);
    world.setAudioBackend(audio_->audible() ? audio_.get() : nullptr);
    world.setDevice(device_.get());
}

bool WindowDriver::pumpEvents(World& world, const DriverHooks& hooks, InputState& input, bool& mustDraw) {
    sdl_->input.beginFrame(input);
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const WindowSignals signals = sdl_->input.handle(event, input);
        if (signals.toggleFullscreen) window_->toggleFullscreen();
        // The system may have lost what was on screen: a covered, restored or resized window.
        if (event.type == SDL_WINDOWEVENT && event.window.event != SDL_WINDOWEVENT_MOVED) mustDraw = true;
        // The renderer lost what its target textures held.
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            renderer_->invalidateLayer();
            mustDraw = true;
        }
        if (event.type == SDL_RENDER_DEVICE_RESET && hooks.texturesLost) hooks.texturesLost();
        if (signals.resized) {
            refreshDrawable(world);
            if (hooks.resized) hooks.resized(drawableW_, drawableH_);
        }
        if (signals.focusLost && hooks.focusLost) hooks.focusLost();
        quit = quit || signals.quit;
    }
    return quit;
}

void WindowDriver::followDrawableSize(World& world, const DriverHooks& hooks, bool& mustDraw) {
    // Going fullscreen gives the window a surface of its new size at once, before SDL's resize event comes:
    // a frame drawn there in parts would leave the rest of it empty.
    int nowW = 0, nowH = 0;
    window_->drawableSize(nowW, nowH);
    if (nowW > 0 && nowH > 0 && (nowW != drawableW_ || nowH != drawableH_)) {
        refreshDrawable(world);
        if (hooks.resized) hooks.resized(drawableW_, drawableH_);
        mustDraw = true;
    }
}

WindowDriver::FrameVerdict WindowDriver::watchChanges(World& world, ChangeWatch& watch, bool mustDraw,
                                                      bool screenshotPending, double elapsed) {
    // A scene loaded this frame has not run its start callbacks: the map would show its buttons and notices
    // as built, not as the player's progress and settings have them. It is drawn next frame.
    const bool sceneSettling = world.sceneLoads() != watch.sceneLoads;
    watch.sceneLoads = world.sceneLoads();
    FrameVerdict verdict;
    verdict.screenshotDue =
        !sceneSettling && screenshotPending && elapsed >= static_cast<double>(options_.screenshotAt);
    const bool forced = mustDraw || verdict.screenshotDue;
    const bool moved = world.physics().movingSteps() != watch.movingSteps;
    watch.movingSteps = world.physics().movingSteps();
    const SceneRenderer::Signature signature = DrawDecision::needsSignature(forced, moved)
                                                   ? renderer_->signature(world, drawableW_, drawableH_)
                                                   : SceneRenderer::Signature{};
    const DrawDecision::Verdict decided = watch.decision.decide(forced, moved, elapsed, signature);
    verdict.draw = !sceneSettling && decided.draw;
    verdict.sceneChanged = decided.sceneChanged;
    return verdict;
}

void WindowDriver::draw(World& world, bool mustDraw) {
    text_->beginFrame();
    textures_->copies().beginFrame();
    if (mustDraw) renderer_->invalidateFrame();
    renderer_->render(world, drawableW_, drawableH_);
    // Renderers queue their drawing until present; flush so the timing below is the drawing's.
    SDL_RenderFlush(window_->renderer());
}

bool WindowDriver::takeScreenshot(const DriverHooks& hooks) {
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = readPixels(window_->renderer(), w, h);
    if (pixels.empty() || !hooks.savePng || !hooks.savePng(pixels, w, h, options_.screenshotPath)) {
        std::fprintf(stderr, "astrobrick: cannot write the screenshot %s\n", options_.screenshotPath.c_str());
        return false;
    }
    return true;
}

void WindowDriver::present(PresentChecks& checks, double elapsed) {
    // What the present allocates is counted apart: SDL's own present (a GPU renderer, another video driver,
    // --sdl-present) waits for the display server, and its reply is allocated.
    {
        const HeapAside aside;
        window_->present(renderer_->drawnParts());
    }
    if (options_.checkPresentFrom >= 0.f && elapsed >= checks.next) {
        checks.next = std::max(elapsed, static_cast<double>(options_.checkPresentFrom)) + 1.0;
        checkPresent(checks);
    }
}

void WindowDriver::noteFirstFrame(uint64_t t0, uint64_t t1, uint64_t t2, uint64_t t3) {
    if (options_.reportStartup) {
        std::fprintf(stderr, "astrobrick: first frame: logic %.1f ms, drawing %.1f ms, present %.1f ms\n",
                     static_cast<double>(t1 - t0) * 1e-6, static_cast<double>(t2 - t1) * 1e-6,
                     static_cast<double>(steadyNs() - t3) * 1e-6);
    }
    firstFrameMs_ = static_cast<double>(steadyNs() - created_) * 1e-6;
    if (options_.reportStartup) {
        const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
        std::fprintf(stderr,
                     "astrobrick: first frame shown %.1f ms after the driver started, %.0f ms after the "
                     "process started (unix %lld.%06lld)\n",
                     firstFrameMs_, msSinceProcessStart(), static_cast<long long>(wall / 1000000),
                     static_cast<long long>(wall % 1000000));
    }
}

bool WindowDriver::reportPresentChecks(const PresentChecks& checks) const {
    if (options_.checkPresentFrom < 0.f) return true;
    std::printf(
        "astrobrick: present checks: %d, %d of them with pixels shown otherwise than drawn "
        "(at most %ld), %d could not read the window\n",
        checks.made, checks.differing, checks.mostPixels, checks.unread);
    return checks.differing == 0 && checks.unread == 0 && checks.made > 0;
}

int WindowDriver::run(World& world, const DriverHooks& hooks) {
    const DisplayLossGuard displayLoss(window_->sdlWindow(), hooks.displayLost);
    world.makeCurrent();
    refreshDrawable(world);
    script_ = std::make_unique<ScriptPlayer>(options_.script);
    ScriptPlayer& script = *script_;
    // SDL's software renderer never waits for the display, whatever it reports.
    SDL_DisplayMode mode{};
    const int refresh = SDL_GetWindowDisplayMode(window_->sdlWindow(), &mode) == 0 ? mode.refresh_rate : 0;
    FramePacer pacer(window_->vsync() && !window_->software(), refresh);
    pacer.start();
    if (options_.window.hidden) window_->show();

    FrameFigures figures(options_.benchFrames, options_.benchWarmup);
    InputState device;
    int status = 0;
    ChangeWatch watch;
    watch.movingSteps = world.physics().movingSteps();
    watch.sceneLoads = world.sceneLoads();
    bool mustDraw = true;
    int drawnFrames = 0;
    int stillFrames = 0;      // frames in a row in which nothing but sparkles changed
    bool idleRate = false;    // the pacer waited at the idle rate after the frame before
    bool drewBefore = false;  // the frame before drew (an interval from one that did not shows nothing late)
    bool screenshotDone = options_.screenshotPath.empty();
    double elapsed = 0.0;  // real seconds since the first frame
    PresentChecks presentChecks;
    presentChecks.next = options_.checkPresentFrom;
    float dt = 1.f / 60.f;
    for (int frameNo = 0;; ++frameNo) {
        int ww = 0, wh = 0;
        window_->windowSize(ww, wh);
        script.pump(static_cast<float>(elapsed), ww, wh, SDL_GetWindowID(window_->sdlWindow()));
        // The device's own pointer state is kept apart from the world's input, which a bot may overwrite.
        if (pumpEvents(world, hooks, device, mustDraw)) break;
        followDrawableSize(world, hooks, mustDraw);
        if (device.backReleased && hooks.back) hooks.back();
        // The world's frame routes the pointer to the UI first (engine/ui_system.hpp).
        world.input() = device;
        if (hooks.beforeFrame) hooks.beforeFrame();

        const uint64_t t0 = steadyNs();
        world.frame(dt);
        if (hooks.afterFrame) hooks.afterFrame();
        audio_->pump();
        const uint64_t t1 = steadyNs();
        const FrameVerdict verdict = watchChanges(world, watch, mustDraw, !screenshotDone, elapsed);
        if (verdict.draw) draw(world, mustDraw);
        const uint64_t t2 = steadyNs();

        if (verdict.screenshotDue) {
            screenshotDone = true;
            if (!takeScreenshot(hooks)) status = 1;
            if (options_.seconds <= options_.screenshotAt) break;
        }
        const uint64_t t3 = steadyNs();
        if (verdict.draw) {
            present(presentChecks, elapsed);
            if (figures.measuring(frameNo)) figures.presented(steadyNs(), !idleRate && drewBefore);
            watch.decision.drawn(elapsed);
            mustDraw = false;
            ++drawnFrames;
        }
        if (frameNo == 0) noteFirstFrame(t0, t1, t2, t3);
        if (figures.measuring(frameNo) && figures.add(frameNo, t0, t1, t2, drawnFrames, elapsed_, bench_))
            break;

        // Half a second without change drops the loop to the idle rate until something moves or comes in.
        constexpr int kStillFramesToIdle = 30;
        stillFrames = verdict.sceneChanged ? 0 : stillFrames + 1;
        idleRate = stillFrames >= kStillFramesToIdle && !device.pointerHeld;
        drewBefore = verdict.draw;
        dt = pacer.endFrame(verdict.draw, idleRate);
        elapsed += static_cast<double>(dt);
        elapsed_ = elapsed;
        if (options_.seconds > 0.f && elapsed >= static_cast<double>(options_.seconds)) break;
        if (hooks.finished && hooks.finished()) break;
    }

    figures.finish(drawnFrames, textures_->copies(), bench_);
    if (!reportPresentChecks(presentChecks)) status = 1;
    world.setAudioBackend(nullptr);
    world.setDevice(nullptr);
    return status;
}

void WindowDriver::checkPresent(PresentChecks& checks) {
    ++checks.made;
    const long differing = window_->differingPixels();
    if (differing < 0) {
        ++checks.unread;
    } else if (differing > 0) {
        ++checks.differing;
        checks.mostPixels = std::max(checks.mostPixels, differing);
        std::fprintf(stderr, "astrobrick: %.2f s: the window shows %ld pixels otherwise than drawn\n",
                     elapsed_, differing);
    }
}

}  // namespace engine::sdl
