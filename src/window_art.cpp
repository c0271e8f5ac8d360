// The art on a window's renderer.
#include "src/window_art.hpp"

#if ASTRO_HAVE_WINDOW
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/flow/app_scenes.hpp"
#include "engine/camera.hpp"
#include "engine/heap_policy.hpp"
#include "engine/sdl/particle_pass.hpp"
#include "engine/sdl/texture_store.hpp"
#include "engine/sdl/ui_layer.hpp"
#include "engine/sdl/window_driver.hpp"
#include "engine/world.hpp"
#include "tools/icon/app_icon.hpp"
#include "visuals/camera.hpp"
#include "visuals/content/game_content.hpp"

namespace astro {

// The camera fit is a creation-time rule; a desktop window can be resized, so fit again when it is.
void RefitCameras(engine::World& world, int width, int height) {
    std::vector<CCamera*> cameras;
    for (engine::GameObject* root : world.roots()) root->getComponentsInChildren(cameras);
    for (CCamera* c : cameras) {
        if (c->camera) c->camera->setViewport(CCamera::FitViewport(width, height));
    }
}

// The textures are the only copy kept: the pixels are freed, and painted again should the textures be lost.
bool UploadArt(engine::sdl::WindowDriver& driver, content::GameContent& content, std::string& error) {
    for (const auto& t : content.textures()) {
        if (!driver.textures().upload(t.id, t.image->rgba.data(), t.image->width, t.image->height, error))
            return false;
    }
    for (const art::SpriteEntry& e : content.book().sprites) {
        if (e.corner > 0) driver.ui().setSliceCorner(content.sprite(e.name), e.corner);
    }
    content.ReleasePictures();
    engine::trimHeap();
    return true;
}

// Art too large for the renderer is not adopted, and the old keeps drawing, scaled.
void AdoptRepaintedArt(engine::sdl::WindowDriver& driver, content::GameContent& content,
                       content::ArtRepainter::Painted art, bool report) {
    const int limit = driver.textures().maxTextureSize();
    const auto fits = [limit](const art::Image& i) {
        return limit <= 0 || (i.width <= limit && i.height <= limit);
    };
    bool usable = fits(art.book.atlas);
    for (const art::BackdropImage& b : art.book.backdrops) usable = usable && fits(b.image);
    if (!usable || !content.AdoptArt(std::move(art.book), art.scale.pixelsPerUnit)) return;
    std::string error;
    if (!UploadArt(driver, content, error)) {
        std::fprintf(stderr, "astrobrick: repainting the art: %s\n", error.c_str());
    } else if (report) {
        std::fprintf(stderr, "astrobrick: art repainted at %.1f px a unit, %.1f ms\n",
                     static_cast<double>(art.scale.pixelsPerUnit), driver.sinceStartMs());
    }
}

content::ContentOptions ArtOptions(content::ArtScale scale, std::string voices) {
    content::ContentOptions o;
    o.pixelsPerUnit = scale.pixelsPerUnit;
    o.backdropWidth = scale.backdropWidth;
    o.backdropHeight = scale.backdropHeight;
    o.voiceDirectory = std::move(voices);
    o.renderMusic = false;
    return o;
}

std::future<std::unique_ptr<content::GameContent>> PaintContent(content::ArtScale guessed,
                                                                std::string voices) {
    return std::async(std::launch::async, [guessed, voices = std::move(voices)] {
        content::ContentOptions o = ArtOptions(guessed, voices);
        // Measuring a track's levels on one thread holds one note at a time and is still done within a
        // second of the start.
        o.musicThreads = 1;
        return std::make_unique<content::GameContent>(o);
    });
}

void ShowTitleAndIcon(engine::sdl::WindowDriver& driver) {
    int w = 0, h = 0;
    driver.window().drawableSize(w, h);
    const engine::ViewportRect view = CCamera::FitViewport(w, h);
    driver.presentTitle("ASTROBRICK", kSplashTitleY, kSplashTitleSize, view.x, view.y, view.w, view.h);
    // The same icon as the desktop entry's, for window managers that do not match the window to it.
    const art::Image icon = icon::PaintAppIcon(64);
    driver.window().setIcon(icon.rgba.data(), icon.width, icon.height);
}

void StyleParticles(engine::sdl::WindowDriver& driver, const content::GameContent& content) {
    driver.particles().setDefaultSprite(content.sprite("particleDot"));
    const content::GameContent* contentPtr = &content;
    driver.particles().setStyler([contentPtr](const engine::ParticleEffect& fx) {
        const content::EffectStyle s = contentPtr->effectStyle(fx);
        return engine::sdl::ParticleStyle{s.sprite, s.additive, s.stretch};
    });
}

}  // namespace astro

#endif
