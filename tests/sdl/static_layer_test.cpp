// The cached static layer: every frame drawn through it matches, pixel for pixel, the same frame drawn
// sprite by sprite, while still sprites come from the cache and only what changed is drawn again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/particle_effect.hpp"
#include "engine/rect_transform.hpp"
#include "engine/sdl/particle_pass.hpp"
#include "engine/sdl/static_layer.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/ui_layer.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_text.hpp"
#include "tests/sdl/sdl_test_support.hpp"

namespace {

using engine::sdl::SpriteDraw;
using engine::sdl::StaticLayer;

constexpr int kW = 200;
constexpr int kH = 320;

// Pixels with varying colour and alpha, so that any difference in blending or sampling shows.
std::vector<uint32_t> Pattern(int w, int h, uint32_t seed, bool opaque) {
    std::vector<uint32_t> p(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t r = (static_cast<uint32_t>(x) * 37u + seed * 11u) & 0xFF;
            const uint32_t g = (static_cast<uint32_t>(y) * 53u + seed * 29u) & 0xFF;
            const uint32_t b = (static_cast<uint32_t>(x * y) * 7u + seed) & 0xFF;
            const uint32_t a = opaque ? 0xFFu : (60u + static_cast<uint32_t>(x + y) * 13u) & 0xFF;
            p[static_cast<size_t>(y * w + x)] = r | (g << 8) | (b << 16) | (a << 24);
        }
    }
    return p;
}

// One world drawn twice: through the layer and sprite by sprite (the reference), each on its own target.
// Run with the still sprites from the layer texture, and composed in place in the window.
class StaticLayerRender : public ::testing::TestWithParam<bool> {
  protected:
    struct View {
        std::unique_ptr<engine::sdl::OffscreenTarget> target;
        std::unique_ptr<engine::sdl::TextureStore> textures;
        std::unique_ptr<engine::sdl::SceneRenderer> renderer;
        std::unique_ptr<engine::sdl::TextCache> text;
        std::unique_ptr<engine::sdl::ParticlePass> particles;
        std::unique_ptr<engine::sdl::UiLayer> ui;
    };

    void TearDown() override {
        // Fonts and passes go before the renderer they drew with.
        for (View* v : {&cached, &direct}) {
            v->ui.reset();
            v->particles.reset();
            v->text.reset();
        }
    }

    // Particles and the UI over the world, in both views; the layered one keeps its pixels between frames
    // as the software renderer's window does, so it draws only what changed.
    void AddPasses() {
        for (View* v : {&cached, &direct}) {
            v->text = std::make_unique<engine::sdl::TextCache>(v->target->renderer());
            std::string error;
            ASSERT_TRUE(
                v->text->setFonts(engine::sdl::kDefaultRegularFont, engine::sdl::kDefaultBoldFont, error))
                << error;
            v->particles = std::make_unique<engine::sdl::ParticlePass>(v->target->renderer(), *v->textures);
            v->particles->setDefaultSprite(&ball);
            v->particles->setStyler([](const engine::ParticleEffect& e) {
                engine::sdl::ParticleStyle style;
                style.additive = e.settings.gravity > 0.f;
                style.stretch = e.settings.gravity > 0.f;
                return style;
            });
            v->ui =
                std::make_unique<engine::sdl::UiLayer>(v->target->renderer(), *v->textures, v->text.get());
            v->renderer->setParticlePass(v->particles.get());
            v->renderer->setUiPass(v->ui.get());
        }
        cached.renderer->setKeepsFrame(true);
        cached.renderer->setComposeInPlace(GetParam());
    }

    void SetUp() override {
        ASSERT_TRUE(astro::test::StartSdl());
        world.setScreenSize({static_cast<float>(kW), static_cast<float>(kH)});
        engine::GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<engine::Camera>();
        camera->setBackgroundColor({0.1f, 0.f, 0.3f, 1.f});
        cam.addComponentWith<CCamera>([this](CCamera& c) { c.camera = camera; });
        for (View* v : {&cached, &direct}) {
            std::string error;
            v->target = engine::sdl::OffscreenTarget::create(kW, kH, error);
            ASSERT_TRUE(v->target) << error;
            v->textures = std::make_unique<engine::sdl::TextureStore>(v->target->renderer());
            v->renderer = std::make_unique<engine::sdl::SceneRenderer>(v->target->renderer(), *v->textures);
            v->renderer->setLayerFormat(v->target->format());
        }
        direct.renderer->setLayerEnabled(false);
        Upload(0, 16, 8, 1, false);   // bricks
        Upload(1, 40, 64, 2, true);   // backdrop
        Upload(2, 10, 10, 3, false);  // ball
        const float ppu = static_cast<float>(kH) / (2.f * camera->orthographicSize());
        exactBrick = {"exact", {16.f / ppu, 8.f / ppu}, 0, {0, 0, 16, 8}};
        scaledBrick = {"scaled", {1.5f, 0.7f}, 0, {0, 0, 16, 8}};
        backdrop = {"backdrop",
                    {2.f * camera->orthographicSize() / 1.6f, 2.f * camera->orthographicSize()},
                    1,
                    {0, 0, 40, 64}};
        ball = {"ball", {0.9f, 0.9f}, 2, {0, 0, 10, 10}};
    }

    void Upload(int atlas, int w, int h, uint32_t seed, bool opaque) {
        const std::vector<uint32_t> pixels = Pattern(w, h, seed, opaque);
        for (View* v : {&cached, &direct}) {
            std::string error;
            ASSERT_TRUE(v->textures->upload(atlas, pixels.data(), w, h, error)) << error;
        }
    }

    engine::SpriteRenderer& Add(const engine::Sprite* sprite, engine::Vec2 at, int order) {
        engine::GameObject& object = world.createObject("Sprite");
        object.setPosition(at);
        auto& r = object.addComponent<engine::SpriteRenderer>();
        r.setSprite(sprite);
        r.setOrder(order);
        return r;
    }

    // A backdrop and two rows of bricks (one row copied 1:1, one resampled), overlapping a little.
    void BuildWall() {
        Add(&backdrop, {0.f, 0.f}, 0);
        for (int i = 0; i < 5; ++i) {
            const float x = -4.f + 1.9f * static_cast<float>(i);
            bricks.push_back(&Add(&exactBrick, {x, 6.f}, 2));
            bricks.push_back(&Add(&scaledBrick, {x + 0.3f, 5.6f}, 3));
        }
    }

    // Draws a frame both ways at `w` x `h` and returns the layered renderer's figures; fails the test
    // where any pixel differs.
    engine::sdl::RenderStats Frame(int w = kW, int h = kH) {
        const engine::sdl::RenderStats stats = cached.renderer->render(world, w, h);
        direct.renderer->render(world, w, h);
        int differing = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (cached.target->pixel(x, y) != direct.target->pixel(x, y)) {
                    if (differing++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0) << "frame " << frame << ": first at (" << firstX << ", " << firstY << ")";
        ++frame;
        return stats;
    }

    engine::World world;
    engine::Camera* camera = nullptr;
    View cached, direct;
    engine::Sprite exactBrick, scaledBrick, backdrop, ball;
    std::vector<engine::SpriteRenderer*> bricks;
    int frame = 0;
};

TEST_P(StaticLayerRender, MatchesDrawingEverythingWhileThingsMoveChangeAndGo) {
    BuildWall();
    engine::SpriteRenderer& shot = Add(&ball, {-5.f, 6.f}, 5);   // over the bricks
    engine::SpriteRenderer& ship = Add(&ball, {-5.f, 5.8f}, 1);  // under them
    const auto move = [&](engine::SpriteRenderer& r, float dx, float dy) {
        r.gameObject().setPosition(r.gameObject().position() + engine::Vec2{dx, dy});
    };
    // Each frame the shot flies on.
    const auto step = [&] {
        move(shot, 0.29f, shot.gameObject().position().x > 5.f ? -0.9f : 0.f);
        if (shot.gameObject().position().x > 5.f) move(shot, -10.f, 0.f);
        return Frame();
    };
    const int wall = static_cast<int>(bricks.size()) + 1;
    engine::sdl::RenderStats stats;
    int fewest = wall;
    for (int i = 0; i < 34; ++i) {
        move(ship, 0.41f, 0.f);
        stats = step();
        if (i >= StaticLayer::kSettleFrames) fewest = std::min(fewest, stats.cachedSprites);
    }
    // While the ship was under the wall, the bricks it touched stayed out of the layer; the rest came from
    // it.
    EXPECT_GT(fewest, 0);
    EXPECT_LT(fewest, wall);
    // The ship parks past the wall: every still sprite is cached and only the shot is drawn over them.
    move(ship, 0.f, -6.f);
    for (int i = 0; i < 3; ++i) step();
    stats = step();
    EXPECT_EQ(stats.cachedSprites, wall + 1);
    EXPECT_EQ(stats.layerPixels, 0);

    // A brick hit: it changes colour, later it goes; only about its own place is drawn again.
    bricks[2]->setColor({1.f, 0.5f, 0.5f, 1.f});
    stats = step();
    // It and the brick that overlaps it from above are drawn over the layer this frame.
    EXPECT_EQ(stats.cachedSprites, wall - 1);
    EXPECT_GT(stats.layerPixels, 0);
    EXPECT_LT(stats.layerPixels, kW * kH / 8);
    for (int i = 0; i < 3; ++i) step();
    bricks[3]->gameObject().setActive(false);
    stats = step();
    EXPECT_GT(stats.layerPixels, 0);
    EXPECT_LT(stats.layerPixels, kW * kH / 8);
    bricks[4]->gameObject().destroy();
    bricks[5]->setSprite(&exactBrick);
    move(*bricks[6], 0.f, 0.4f);
    for (int i = 0; i < 4; ++i) step();

    // A sprite that stood still starts to move (drawn over the layer from now), and a new one appears.
    for (int i = 0; i < 4; ++i) {
        move(*bricks[0], 0.f, -0.3f);
        step();
    }
    Add(&scaledBrick, {1.f, 5.8f}, 2);
    for (int i = 0; i < 4; ++i) step();

    // The sky changes and the art is painted again: all of the layer is drawn again.
    camera->setBackgroundColor({0.f, 0.2f, 0.1f, 1.f});
    Frame();
    Upload(0, 16, 8, 9, false);
    stats = Frame();
    EXPECT_EQ(stats.layerPixels, cached.renderer->viewportBox().w * cached.renderer->viewportBox().h);
}

TEST_P(StaticLayerRender, DrawingOnlyWhatChangedMatchesDrawingEverything) {
    AddPasses();
    BuildWall();
    // A panel (a resampled picture) with a score over it, low on the screen where the ball flies through.
    engine::GameObject& panel = world.createObject("Panel");
    panel.setPosition({0.f, -300.f});
    panel.addComponent<engine::RectTransform>().setSize({500.f, 220.f});
    panel.addComponent<engine::UIImage>().setSprite(&backdrop);
    engine::GameObject& label = world.createObject("Score", &panel);
    label.addComponent<engine::RectTransform>().setSize({300.f, 80.f});
    auto& score = label.addComponent<engine::UIText>();
    score.setFontSize(60.f);
    score.setText("0");
    label.addComponent<engine::UIShadow>().setDistance({3.f, -3.f});
    engine::SpriteRenderer& shot = Add(&ball, {-6.f, -3.9f}, 5);
    // A still mirrored brick on the shot's way (SDL's own flip draws it, not the picture copies), and a
    // pop-up growing through new sizes.
    Add(&scaledBrick, {0.5f, -3.7f}, 2).setFlipX(true);
    engine::SpriteRenderer& popUp = Add(&scaledBrick, {-2.f, -5.5f}, 4);
    // Sparkles in one place, and glowing streaks falling from a moving emitter.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& fx = world.createObject("Sparkles");
        fx.setPosition({i == 0 ? 3.f : -2.f, i == 0 ? -7.f : 8.f});
        auto& effect = fx.addComponent<engine::ParticleEffect>();
        effect.settings.looping = true;
        effect.settings.rate = 25.f;
        effect.settings.gravity = i == 0 ? 0.f : 4.f;
        // Big and bright to the end of their lives, so one left behind would show.
        effect.settings.startSize = effect.settings.endSize = 0.5f;
        effect.settings.endColor = {1.f, 0.8f, 0.2f, 1.f};
        effect.settings.speed = 5.f;
        effect.setStartLifetime(0.4f);
        effect.play();
    }
    world.frame(1.f / 60.f);
    int parts = 0;
    for (int i = 0; i < 90; ++i) {
        shot.gameObject().setPosition(shot.gameObject().position() + engine::Vec2{0.15f, 0.f});
        const float grow = 1.f + 0.7f * static_cast<float>(i % 30) / 30.f;
        popUp.gameObject().setLocalScale({grow, grow});
        if (i % 11 == 10) score.setText(std::to_string(i * 37));
        if (i == 40) bricks[1]->setColor({0.3f, 1.f, 0.3f, 1.f});
        if (i == 60) panel.setPosition({60.f, -300.f});
        if (i == 75) panel.setActive(false);
        world.frame(1.f / 60.f);
        const engine::sdl::RenderStats stats = Frame();
        if (stats.framePixels < kW * kH) ++parts;
    }
    // Most frames drew only their changes.
    EXPECT_GT(parts, 45);
}

TEST_P(StaticLayerRender, ResizingRedrawsTheLayerAtTheNewSize) {
    BuildWall();
    for (int i = 0; i < 4; ++i) Frame();
    // Smaller and wider than the field, so bars appear at the sides and the camera is fitted again.
    for (const auto& [w, h] : {std::pair{160, 200}, std::pair{kW, kH}, std::pair{120, 192}}) {
        world.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
        camera->setViewport(CCamera::FitViewport(w, h));
        for (int i = 0; i < 3; ++i) Frame(w, h);
        EXPECT_GT(Frame(w, h).cachedSprites, 0);
    }
}

// ---- The bookkeeping alone ----

SpriteDraw At(int id, float x, float y, int order, float size = 10.f) {
    SpriteDraw d;
    d.id = reinterpret_cast<const void*>(static_cast<uintptr_t>(id) * 16);
    d.src = {0, 0, 10, 10};
    d.x = x;
    d.y = y;
    d.w = size;
    d.h = size;
    d.order = order;
    return d;
}

std::vector<bool> Layered(const std::vector<SpriteDraw>& draws) {
    std::vector<bool> v;
    for (const SpriteDraw& d : draws) v.push_back(d.layered);
    return v;
}

INSTANTIATE_TEST_SUITE_P(LayerTextureOrInPlace, StaticLayerRender, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "InPlace" : "LayerTexture";
                         });

TEST(StaticLayerPlan, SpritesJoinOnceSettledAndStayOutAboveWhatMovesUnderThem) {
    StaticLayer layer;
    const engine::PixelBox box{0, 0, 200, 200};
    std::vector<SpriteDraw> draws;
    for (int frame = 0; frame < 6; ++frame) {
        // 1 moves under 2 (they overlap), 3 is still and apart, 4 flickers every other frame.
        draws = {At(1, 10.f + static_cast<float>(frame), 10.f, 0), At(2, 15.f, 12.f, 1),
                 At(3, 100.f, 100.f, 1), At(4, 150.f, 150.f + static_cast<float>(frame % 2), 1)};
        layer.plan(draws, box);
        const bool settled = frame >= StaticLayer::kSettleFrames;
        EXPECT_EQ(Layered(draws), (std::vector<bool>{false, false, settled, false})) << "frame " << frame;
        layer.redrawn();
    }
    // 3 leaves: its place is the only part drawn again.
    draws.erase(draws.begin() + 2);
    layer.plan(draws, box);
    EXPECT_FALSE(layer.whole());
    ASSERT_EQ(layer.dirty().size(), 1u);
    EXPECT_TRUE(engine::sdl::overlaps(layer.dirty()[0], {100, 100, 10, 10}));
    EXPECT_LE(layer.dirty()[0].w, 12);
}

TEST(StaticLayerPlan, NeighbouringChangesMergeAndScatteredOnesStayFewWhileHoldingEveryChange) {
    StaticLayer layer;
    const engine::PixelBox box{0, 0, 1000, 1000};
    std::vector<SpriteDraw> draws;
    // A row of five side by side, and thirty far apart from each other.
    for (int i = 0; i < 5; ++i) draws.push_back(At(i + 1, 10.f * static_cast<float>(i), 0.f, 0));
    for (int i = 0; i < 30; ++i) {
        draws.push_back(
            At(i + 10, 20.f + 30.f * static_cast<float>(i % 6), 100.f + 30.f * static_cast<float>(i / 6), 0));
    }
    for (int frame = 0; frame <= StaticLayer::kSettleFrames; ++frame) {
        layer.plan(draws, box);
        layer.redrawn();
    }
    // A row of touching changes is one rectangle.
    for (int i = 0; i < 5; ++i) draws[static_cast<size_t>(i)].color = {0.5f, 0.5f, 0.5f, 1.f};
    layer.plan(draws, box);
    ASSERT_FALSE(layer.whole());
    EXPECT_EQ(layer.dirty().size(), 1u);
    layer.redrawn();
    // Changes scattered everywhere: a few rectangles still, and each holds whole where a sprite was.
    std::vector<engine::PixelBox> were;
    for (size_t i = 5; i < draws.size(); ++i) {
        were.push_back(draws[i].cover());
        draws[i].y += 1.f;
    }
    layer.plan(draws, box);
    ASSERT_FALSE(layer.whole());
    EXPECT_LE(layer.dirty().size(), StaticLayer::kMaxRects);
    const auto held = [&](const engine::PixelBox& r) {
        for (const engine::PixelBox& d : layer.dirty()) {
            if (r.x >= d.x && r.y >= d.y && r.x + r.w <= d.x + d.w && r.y + r.h <= d.y + d.h) return true;
        }
        return false;
    };
    for (const engine::PixelBox& r : were) EXPECT_TRUE(held(r));
}

}  // namespace
