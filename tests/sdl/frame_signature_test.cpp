// Frame signatures: a frame is skipped only when it would draw what is on screen, and any change to what is
// drawn (sprites, camera, UI, text, textures, particles) is seen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/particle_effect.hpp"
#include "engine/rect_transform.hpp"
#include "engine/sdl/particle_pass.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/ui_layer.hpp"
#include "engine/sprite.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_scroll_view.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_system.hpp"
#include "engine/ui_text.hpp"
#include "tests/sdl/sdl_test_support.hpp"

namespace {

using engine::sdl::SceneRenderer;

// Builds a world with a sprite, a shadowed panel holding a text, and a scroll view, then compares
// the signatures SceneRenderer gives before and after something happens. Tests step the world with
// frame(), take a signature with Sign() and, where pixels matter, call Draw() after it. A
// signature has a scene part and a particles part, which can be compared separately. The raw
// pointers in the fixture point into the current world, so they are good only until Rebuild()
// replaces the scene.
class FrameSignatureTest : public ::testing::Test {
  protected:
    // Runs before each test and again from Rebuild(), so it must set every member afresh. The
    // order matters: the scene brings the renderer and textures, the text cache needs that
    // renderer, and the UI layer needs all three.
    void SetUp() override {
        ASSERT_TRUE(astro::test::StartSdl());
        scene = std::make_unique<astro::test::RenderScene>(135, 216);
        text = std::make_unique<engine::sdl::TextCache>(scene->target->renderer());
        std::string error;
        ASSERT_TRUE(text->setFonts(engine::sdl::kDefaultRegularFont, engine::sdl::kDefaultBoldFont, error))
            << error;
        ui = std::make_unique<engine::sdl::UiLayer>(scene->target->renderer(), *scene->textures, text.get());
        particles = std::make_unique<engine::sdl::ParticlePass>(scene->target->renderer(), *scene->textures);
        // The scene renderer is handed plain pointers; the fixture keeps ownership of both passes.
        scene->renderer->setUiPass(ui.get());
        scene->renderer->setParticlePass(particles.get());
        scene->UploadSolid(0, 8, 8, 0xFF00FF00u);
        scene->UploadSolid(1, 8, 8, 0xFFFFFFFFu);
        sprite.atlas = 0;
        sprite.rect = {0, 0, 8, 8};
        sprite.size = {1.f, 1.f};
        // The two sprites differ only in their atlas, so swapping them changes the picture and
        // nothing about its place or size.
        other = sprite;
        other.atlas = 1;
        brick = &scene->AddSprite(&sprite, {0.f, 1.f});

        engine::GameObject& panel = scene->world.createObject("Panel");
        panel.setPosition({0.f, -300.f});
        panel.addComponent<engine::RectTransform>().setSize({400.f, 200.f});
        panelImage = &panel.addComponent<engine::UIImage>();
        panelImage->setColor({0.2f, 0.2f, 0.2f, 0.8f});
        shadow = &panel.addComponent<engine::UIShadow>();

        engine::GameObject& label = scene->world.createObject("Score", &panel);
        label.addComponent<engine::RectTransform>().setSize({400.f, 100.f});
        score = &label.addComponent<engine::UIText>();
        score->setText("12");

        engine::GameObject& view = scene->world.createObject("View");
        view.setPosition({0.f, 400.f});
        view.addComponent<engine::RectTransform>().setSize({600.f, 300.f});
        scroll = &view.addComponent<engine::UIScrollView>();
        content = &scene->world.createObject("Content", &view);
        // The content is 900 high in a view of 300, so there is more of it than the view can show
        // at once.
        content->addComponent<engine::RectTransform>().setSize({600.f, 900.f});
        content->addComponent<engine::UIImage>().setColor({1.f, 0.f, 0.f, 1.f});
        scroll->setContent(content);
    }

    // A fresh scene; the font cache and passes go before the renderer they drew with.
    void Rebuild() {
        // The UI layer was given the text cache's pointer, so it goes before the cache. The scene
        // goes last because the others were built on its renderer and textures.
        ui.reset();
        particles.reset();
        text.reset();
        scene.reset();
        SetUp();
    }

    // Signs the world as it stands, without stepping it, at the target's own size. A change made
    // since the last frame() therefore counts too.
    SceneRenderer::Signature Sign() {
        return scene->renderer->signature(scene->world, scene->target->width(), scene->target->height());
    }

    // Members are destroyed in reverse order, so keeping the scene first makes it outlive the text
    // cache and both passes at the end of a test, the same order Rebuild() follows by hand.
    std::unique_ptr<astro::test::RenderScene> scene;
    std::unique_ptr<engine::sdl::TextCache> text;
    std::unique_ptr<engine::sdl::UiLayer> ui;
    std::unique_ptr<engine::sdl::ParticlePass> particles;
    // Sprite renderers are given the addresses of these two, so they live in the fixture and not
    // in SetUp().
    engine::Sprite sprite, other;
    engine::SpriteRenderer* brick = nullptr;
    engine::UIImage* panelImage = nullptr;
    engine::UIShadow* shadow = nullptr;
    engine::UIText* score = nullptr;
    engine::UIScrollView* scroll = nullptr;
    engine::GameObject* content = nullptr;
};

TEST_F(FrameSignatureTest, AStillSceneSignsTheSameFrameAfterFrameAndAfterDrawing) {
    scene->world.frame(1.f / 60.f);
    const SceneRenderer::Signature first = Sign();
    // Drawing comes between the first signature and the rest, so whatever drawing fills in, such
    // as cached text, must not count as a change.
    scene->Draw();
    for (int i = 0; i < 10; ++i) {
        scene->world.frame(1.f / 60.f);
        EXPECT_EQ(Sign(), first) << "frame " << i;
    }
}

TEST_F(FrameSignatureTest, EveryChangeToWhatIsDrawnIsSeen) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The lambdas capture the fixture, not the pointers, so brick, score and the others are read
    // when a change runs. By then Rebuild() has pointed them at new objects; pointers copied into
    // the lambdas here would dangle.
    const std::vector<Case> cases = {
        {"a sprite moves a hair",
         [&] {
             brick->gameObject().setPosition({0.001f, 1.f});
         }},
        {"a sprite fades",
         [&] {
             brick->setColor({1.f, 1.f, 1.f, 0.5f});
         }},
        {"a sprite shows another picture", [&] { brick->setSprite(&other); }},
        {"a sprite is flipped", [&] { brick->setFlipX(true); }},
        {"an object goes inactive", [&] { brick->gameObject().setActive(false); }},
        {"the camera moves",
         [&] {
             scene->camera->gameObject().setPosition({0.f, 0.01f});
         }},
        {"the background changes",
         [&] {
             scene->camera->setBackgroundColor({0.f, 0.f, 0.6f, 1.f});
         }},
        {"a number on screen changes", [&] { score->setText("13"); }},
        {"a text turns bold", [&] { score->setBold(true); }},
        {"a panel changes colour",
         [&] {
             panelImage->setColor({0.2f, 0.2f, 0.2f, 0.7f});
         }},
        {"a shadow moves",
         [&] {
             shadow->setDistance({2.f, -2.f});
         }},
        {"a scroll view's content moves",
         [&] {
             content->setPosition({0.f, 301.f});
         }},
        {"a texture is replaced", [&] { scene->UploadSolid(0, 8, 8, 0xFF0000FFu); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh scene, so a difference can come only from its own change
        // and not from one left by an earlier case.
        Rebuild();
        scene->world.frame(1.f / 60.f);
        const SceneRenderer::Signature before = Sign();
        c.change();
        scene->world.frame(1.f / 60.f);
        // Only the scene part is compared: a change that showed up in the particles part alone
        // would fail here.
        EXPECT_NE(Sign().scene, before.scene) << c.what;
    }
}

TEST_F(FrameSignatureTest, TheFocusGlowMovingToAnotherControlIsSeen) {
    // Two buttons with their centres 400 apart give the focus somewhere to move to.
    for (float x : {-200.f, 200.f}) {
        engine::GameObject& button = scene->world.createObject("Button");
        button.setPosition({x, 0.f});
        button.addComponent<engine::RectTransform>().setSize({200.f, 100.f});
        button.addComponent<engine::UIImage>();
        button.addComponent<engine::UIButton>();
    }
    scene->world.ui().setFocusEnabled(true);
    // Writes a Tab-like move straight into the world's input, with no SDL event, and steps one
    // frame to apply it. Both fields are set again on each call, so one call stands for one key
    // press.
    const auto key = [&] {
        scene->world.input().focusMove = engine::FocusMove::Next;
        scene->world.input().keyUsed = true;
        scene->world.frame(1.f / 60.f);
    };
    key();  // shows the glow
    key();
    ASSERT_TRUE(scene->world.ui().focusVisible());
    const engine::GameObject* first = scene->world.ui().focused();
    const SceneRenderer::Signature before = Sign();
    key();
    // Without this check a focus that stayed put would make the comparison below say nothing about
    // the glow.
    ASSERT_NE(scene->world.ui().focused(), first);
    EXPECT_NE(Sign().scene, before.scene);
}

TEST_F(FrameSignatureTest, ATweenChangesEveryFrameItRunsAndNoneAfter) {
    scene->world.tweens().move(brick->gameObject(), {1.f, 1.f}, 0.1f);
    SceneRenderer::Signature last = Sign();
    int changed = 0;
    // Twelve steps are 0.2 s, twice the length of the tween, so the loop covers both the moving
    // frames and some still ones after the end.
    for (int i = 0; i < 12; ++i) {
        scene->world.frame(1.f / 60.f);
        const SceneRenderer::Signature now = Sign();
        if (now != last) ++changed;
        last = now;
    }
    // 0.1 s is about six frames; asking for five leaves room for rounding at either end of the
    // tween.
    EXPECT_GE(changed, 5);  // 0.1 s at 60 Hz
    scene->world.frame(1.f / 60.f);
    EXPECT_EQ(Sign(), last);
}

TEST_F(FrameSignatureTest, LiveParticlesChangeTheirOwnSignatureAndLeaveTheSceneAlone) {
    engine::GameObject& fx = scene->world.createObject("Dust");
    auto& effect = fx.addComponent<engine::ParticleEffect>();
    effect.settings.looping = true;
    effect.settings.rate = 30.f;
    effect.play();
    scene->world.frame(1.f / 60.f);
    const SceneRenderer::Signature before = Sign();
    scene->world.frame(1.f / 60.f);
    const SceneRenderer::Signature after = Sign();
    // The scene part has to stay equal while particles live, so that a still scene can be told
    // apart from moving dust.
    EXPECT_EQ(after.scene, before.scene);
    EXPECT_NE(after.particles, before.particles);
}

TEST_F(FrameSignatureTest, DrawingRightAfterSigningDrawsTheCurrentScene) {
    // signature() gathers the sprites that render() then reuses; both must see the same world.
    scene->world.frame(1.f / 60.f);
    Sign();
    scene->Draw();
    const uint32_t green = scene->PixelAtWorld({0.f, 1.f});
    // The world is not stepped after this move, so the next Sign() must gather the sprites again;
    // a list kept from the first one would draw the old place. The sprite is 1 wide and moves 1.5,
    // so the old and new places do not overlap.
    brick->gameObject().setPosition({-1.5f, 1.f});
    Sign();
    scene->Draw();
    EXPECT_NE(scene->PixelAtWorld({0.f, 1.f}), green);
    EXPECT_EQ(scene->PixelAtWorld({-1.5f, 1.f}), green);
}

}  // namespace
