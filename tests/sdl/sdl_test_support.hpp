// Test support for the SDL back end: SDL started once on a display-less video driver, and a small world
// with a camera drawn by the software renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/sdl/offscreen_target.hpp"
#include "engine/sdl/scene_renderer.hpp"
#include "engine/sdl/sdl_system.hpp"
#include "engine/sdl/texture_store.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "visuals/camera.hpp"

namespace astro::test {

/// Starts SDL once for the whole test program with the dummy video driver (no display needed).
inline bool StartSdl() {
    static engine::sdl::SdlSystem* system = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto* s = new engine::sdl::SdlSystem();
        std::string error;
        if (!s->init(error)) ADD_FAILURE() << error;
        return s;
    }();
    return system->ready();
}

/// Byte channels of a pixel read from an off-screen target.
struct Rgb {
    int r, g, b;
};
inline Rgb Channels(uint32_t p) {
    return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>((p >> 16) & 0xFF)};
}

/// A world with a main camera fitted by CCamera to a `width` x `height` software target.
class RenderScene {
  public:
    RenderScene(int width, int height) {
        std::string error;
        target = engine::sdl::OffscreenTarget::create(width, height, error);
        if (!target) throw std::runtime_error(error);
        textures = std::make_unique<engine::sdl::TextureStore>(target->renderer());
        renderer = std::make_unique<engine::sdl::SceneRenderer>(target->renderer(), *textures);
        renderer->setLayerFormat(target->format());
        world.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
        engine::GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<engine::Camera>();
        camera->setBackgroundColor({0.f, 0.f, 0.5f, 1.f});
        cam.addComponentWith<CCamera>([this](CCamera& c) { c.camera = camera; });
    }

    /// Uploads a solid `w` x `h` texture of one packed colour as atlas `id`.
    void UploadSolid(int id, int w, int h, uint32_t rgba) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w * h), rgba);
        std::string error;
        ASSERT_TRUE(textures->upload(id, pixels.data(), w, h, error)) << error;
    }

    /// A sprite renderer on a new object at `position`.
    engine::SpriteRenderer& AddSprite(const engine::Sprite* sprite, engine::Vec2 position,
                                      engine::GameObject* parent = nullptr) {
        engine::GameObject& object = world.createObject("Sprite", parent);
        object.setPosition(position);
        auto& r = object.addComponent<engine::SpriteRenderer>();
        r.setSprite(sprite);
        return r;
    }

    /// Draws one frame.
    /// A frame as the window draws one.
    engine::sdl::RenderStats Draw() {
        textures->copies().beginFrame();
        return renderer->render(world, target->width(), target->height());
    }

    /// Pixel at the screen position of a world point.
    uint32_t PixelAtWorld(engine::Vec2 p) const {
        const engine::Vec2 s = camera->worldToScreen(p);
        return target->pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    engine::World world;
    std::unique_ptr<engine::sdl::OffscreenTarget> target;
    std::unique_ptr<engine::sdl::TextureStore> textures;
    std::unique_ptr<engine::sdl::SceneRenderer> renderer;
    engine::Camera* camera = nullptr;
};

}  // namespace astro::test
