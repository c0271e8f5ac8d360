// The game's own art drawn by the back end: brick colours, fades, sizes, and particles on screen.
#include <gtest/gtest.h>

#include "engine/particle_effect.hpp"
#include "engine/sdl/particle_pass.hpp"
#include "tests/sdl/sdl_test_support.hpp"
#include "visuals/content/game_content.hpp"

namespace {

using astro::test::Channels;

// Draws the game's painted sprites and effects into a 540 by 864 target and judges them by the
// pixels read back. The content is built on first use and shared by all the tests, while each test
// gets its own scene, so SetUp uploads every texture again before anything is drawn. Tests then
// add sprites or an effect, call Draw, and sample the target through world or screen positions.
const content::GameContent& Content() {
    static const content::GameContent* c = [] {
        content::ContentOptions o;
        o.music = false;
        // Never deleted, so the sprites and images that scenes point to stay valid until the
        // process ends.
        return new content::GameContent(o);
    }();
    return *c;
}

class ContentRender : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(astro::test::StartSdl());
        scene = std::make_unique<astro::test::RenderScene>(540, 864);
        for (const auto& t : Content().textures()) {
            std::string error;
            ASSERT_TRUE(
                scene->textures->upload(t.id, t.image->rgba.data(), t.image->width, t.image->height, error))
                << error;
        }
    }

    int LitWidth(engine::Vec2 at) const {
        const engine::Vec2 s = scene->camera->worldToScreen(at);
        // Counts lit pixels across the whole row, not one connected run, so only one object may
        // lie at that height. Blue is ignored because the background is blue.
        int n = 0;
        for (int x = 0; x < scene->target->width(); ++x) {
            const auto c = Channels(scene->target->pixel(x, static_cast<int>(s.y)));
            if (c.r > 60 || c.g > 60) ++n;
        }
        return n;
    }

    std::unique_ptr<astro::test::RenderScene> scene;
};

TEST_F(ContentRender, RedBrickCentreIsThePaletteRed) {
    scene->AddSprite(Content().sprite("CBrick.spriteRedBig"), {0.f, 0.f});
    scene->Draw();
    const auto c = Channels(scene->PixelAtWorld({0.f, 0.f}));
    EXPECT_NEAR(c.r, 223, 3);
    EXPECT_NEAR(c.g, 14, 3);
    // The background's blue is 128, so a value near 25 also shows that the brick is opaque here.
    EXPECT_NEAR(c.b, 25, 3);
}

TEST_F(ContentRender, FadedBrickIsInvisible) {
    auto& brick = scene->AddSprite(Content().sprite("CBrick.spriteRedBig"), {0.f, 0.f});
    brick.setColor({1.f, 1.f, 1.f, 0.f});  // the spawn fade starts here
    scene->Draw();
    const auto c = Channels(scene->PixelAtWorld({0.f, 0.f}));
    // The background has no red or green, so any trace of the brick would raise one of them.
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 0);
}

TEST_F(ContentRender, SmallBrickIsHalfABigBricksWidth) {
    scene->AddSprite(Content().sprite("CBrick.spriteGreyBig"), {0.f, 3.f});
    scene->AddSprite(Content().sprite("CBrick.spriteGreySmall"), {0.f, -3.f});
    // The authoring preview squeezes a big sprite to half width instead.
    engine::GameObject& preview = scene->world.createObject("Preview");
    preview.setPosition({0.f, -6.f});
    preview.setLocalScale({0.5f, 1.f});
    preview.addComponent<engine::SpriteRenderer>().setSprite(Content().sprite("CLevelBrick.spriteGreyBig"));
    scene->Draw();
    const int big = LitWidth({0.f, 3.f});
    EXPECT_NEAR(big, 49, 2);  // 1.28 units at 864 / 22.4 pixels per unit
    // Half of 49.4 pixels is about 24.7, so a count of 24 or 25 doubles to 48 or 50. Doubling also
    // doubles the rounding error, hence the wider tolerance.
    EXPECT_NEAR(LitWidth({0.f, -3.f}) * 2, big, 3);
    EXPECT_NEAR(LitWidth({0.f, -6.f}) * 2, big, 3);
}

TEST_F(ContentRender, BackdropFillsTheView) {
    scene->AddSprite(Content().sprite("CBackdrop.sprite1"), {0.f, 0.f}).setOrder(-100);
    scene->Draw();
    // The camera background is pure blue; the space picture covers it in every corner.
    for (auto [x, y] : {std::pair{2, 2}, {537, 2}, {2, 861}, {537, 861}}) {
        const auto c = Channels(scene->target->pixel(x, y));
        EXPECT_FALSE(c.r == 0 && c.g == 0 && c.b == 128) << x << "," << y;
    }
}

TEST_F(ContentRender, BurstParticlesShowInTheirLookAndVanishWhenDone) {
    // The renderer keeps a pointer to this local object, so nothing may be drawn after the test
    // body ends.
    engine::sdl::ParticlePass particles(scene->target->renderer(), *scene->textures);
    particles.setStyler([](const engine::ParticleEffect& fx) {
        const content::EffectStyle s = Content().effectStyle(fx);
        return engine::sdl::ParticleStyle{s.sprite, s.additive, s.stretch};
    });
    scene->renderer->setParticlePass(&particles);
    engine::GameObject& o = scene->world.createObject("effectBurstGreen");
    // Switched off before the effect is added, because enabling starts it: the style and
    // deactivateWhenDone must be in place by then.
    o.setActive(false);
    auto& fx = o.addComponent<engine::ParticleEffect>();
    Content().styleEffect("effectBurstGreen", fx);
    fx.deactivateWhenDone = true;
    o.setActive(true);  // plays on enable
    scene->world.frame(1.f / 60.f);
    const engine::sdl::RenderStats stats = scene->Draw();
    EXPECT_EQ(stats.particles, fx.settings.burstCount);
    int greenish = 0;
    for (int y = 300; y < 560; ++y) {
        for (int x = 140; x < 400; ++x) {
            const auto c = Channels(scene->target->pixel(x, y));
            // The background (0, 0, 128) fails both conditions, so only particle pixels count. The
            // scanned square surrounds the middle of the screen, where the effect sits.
            greenish += (c.g > c.r + 20 && c.g > 80) ? 1 : 0;
        }
    }
    EXPECT_GT(greenish, 20);
    // Two seconds of frames, enough for the burst to die out and deactivateWhenDone to switch the
    // object off.
    for (int i = 0; i < 120; ++i) scene->world.frame(1.f / 60.f);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(scene->Draw().particles, 0);

    // An effect the UI shows itself is not drawn in the play field as well.
    fx.drawnInWorld = false;
    o.setActive(true);
    scene->world.frame(1.f / 60.f);
    // Live particles are required first, since a count of zero drawn would prove nothing if the
    // effect had not restarted.
    ASSERT_FALSE(fx.particles().empty());
    EXPECT_EQ(scene->Draw().particles, 0);
}

}  // namespace
