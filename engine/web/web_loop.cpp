// The browser's frame.
#include "engine/web/web_loop.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/sdl/input_mapper.hpp"
#include "engine/sdl/openal_backend.hpp"
#include "engine/sdl/picture_copies.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/texture_store.hpp"
#include "engine/sdl/window.hpp"
#include "engine/sdl/window_driver.hpp"
#include "engine/web/browser_page.hpp"
#include "engine/world.hpp"

namespace engine::web {

WebLoop::WebLoop(sdl::WindowDriver& driver, World& world, WebHooks hooks)
    : driver_(driver), world_(world), hooks_(std::move(hooks)) {
    // Taking the size here means the resized hook stays quiet on the first frame unless an event
    // reports a resize or the size has changed since.
    driver_.refreshDrawable(world_);
}

void WebLoop::handleEvents(InputState& input) {
    sdl::InputMapper& mapper = driver_.input();
    mapper.beginFrame(input);
    SDL_Event event;
    bool resized = false;
    while (SDL_PollEvent(&event)) {
        const sdl::WindowSignals signals = mapper.handle(event, input);
        if (event.type == SDL_WINDOWEVENT) {
            mustDraw_ = true;
            const bool hide = event.window.event == SDL_WINDOWEVENT_HIDDEN;
            // Only a change of state touches the sound, so a repeated hidden event does not
            // suspend it twice, while the paused hook runs for each one.
            if (hide || event.window.event == SDL_WINDOWEVENT_SHOWN) {
                // A hidden tab is paused and silent; the sound comes back with the tab.
                if (hide != hidden_) suspendSound(hide);
                hidden_ = hide;
                if (hide && hooks_.paused) hooks_.paused();
            }
        }
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            driver_.scene().invalidateLayer();
            mustDraw_ = true;
        }
        if (event.type == SDL_RENDER_DEVICE_RESET && hooks_.texturesLost) hooks_.texturesLost();
        if (signals.focusLost && hooks_.paused) hooks_.paused();
        resized = resized || signals.resized;
    }
    int w = 0, h = 0;
    driver_.window().drawableSize(w, h);
    // Comparing sizes also catches a change that came without an event; a zero width or height is
    // ignored unless an event reported a resize.
    if (resized || (w > 0 && h > 0 && (w != driver_.drawableWidth() || h != driver_.drawableHeight()))) {
        driver_.refreshDrawable(world_);
        if (hooks_.resized) hooks_.resized(driver_.drawableWidth(), driver_.drawableHeight());
        mustDraw_ = true;
    }
    // The page turns the browser's back into presses of the back key.
    if (takeBackPresses() > 0) input.backReleased = true;
}

void WebLoop::frame() {
    const double now = nowMs();
    // The first frame has no predecessor (lastMs_ is -1) and counts as 1/60 s. Later, a 20 ms gap
    // gives 0.02, a 5 s gap gives 0.1, and a clock that stepped back gives 0.
    const float dt =
        lastMs_ < 0.0 ? 1.f / 60.f : static_cast<float>(std::clamp((now - lastMs_) * 1e-3, 0.0, 0.1));
    lastMs_ = now;
    elapsed_ += static_cast<double>(dt);
    // The hooks called from handleEvents and beforeFrame run ahead of World::frame, which makes
    // the world current only for itself.
    world_.makeCurrent();
    handleEvents(device_);
    // The world gets a copy, so buttons the UI masks during the frame stay intact in device_,
    // which the mapper carries on from.
    world_.input() = device_;
    if (hooks_.beforeFrame) hooks_.beforeFrame();
    world_.frame(dt);
    if (hooks_.afterFrame) hooks_.afterFrame();
    driver_.audio().pump();
    draw();
}

void WebLoop::draw() {
    const int w = driver_.drawableWidth();
    const int h = driver_.drawableHeight();
    sdl::SceneRenderer& scene = driver_.scene();
    const sdl::SceneRenderer::Signature signature = scene.signature(world_, w, h);
    // Sparkles over a still scene are drawn ten times a second, as in the window.
    constexpr double kParticleOnlyPeriod = 0.1;
    // At 60 frames a second, particles alone redraw on every sixth frame; the 0.001 keeps rounding
    // in the summed times from pushing that to the seventh.
    const bool draw =
        mustDraw_ || signature.scene != shown_.scene ||
        (signature.particles != shown_.particles && elapsed_ - lastDrawn_ >= kParticleOnlyPeriod - 0.001);
    if (!draw) return;
    driver_.text().beginFrame();
    driver_.textures().copies().beginFrame();
    if (mustDraw_) scene.invalidateFrame();
    scene.render(world_, w, h);
    driver_.window().present(scene.drawnParts());
    // Stored only after drawing, so a particle change held back by the period still differs on
    // later frames.
    shown_ = signature;
    lastDrawn_ = elapsed_;
    mustDraw_ = false;
}

}  // namespace engine::web
