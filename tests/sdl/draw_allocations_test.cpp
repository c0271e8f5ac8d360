// Drawing a steady scene allocates nothing: a score that changes every frame with its shadow and a pulse,
// a label, a status switching among the words it foresaw, and sprites drawn scaled, tinted and see-through by
// turns, on the software renderer, once every value in the loop has been drawn; and, where the drawable keeps
// its pixels, a wall whose bricks change and pictures that grow through sizes never drawn in the loop before,
// with the still ones from the cached layer's texture or composed in the window's own pixels. Counted over
// the whole process (engine/heap_count.hpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/heap_count.hpp"
#include "engine/rect_transform.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/ui_layer.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_text.hpp"
#include "tests/sdl/sdl_test_support.hpp"

namespace {

// A scene on the software renderer with the window's UI pass and text, whose copies are the window's own.
class DrawAllocations : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!engine::heapCounted()) GTEST_SKIP() << "this build does not count heap allocations";
        ASSERT_TRUE(astro::test::StartSdl());
        scene_ = std::make_unique<astro::test::RenderScene>(360, 576);
        text_ = std::make_unique<engine::sdl::TextCache>(scene_->target->renderer());
        text_->setCopies(&scene_->textures->copies());
        std::string error;
        ASSERT_TRUE(text_->setFonts(engine::sdl::kDefaultRegularFont, engine::sdl::kDefaultBoldFont, error))
            << error;
        ui_ = std::make_unique<engine::sdl::UiLayer>(scene_->target->renderer(), *scene_->textures,
                                                     text_.get());
        scene_->renderer->setUiPass(ui_.get());
    }

    // A bold, shadowed label of `fontSize` at `y`, in a box of `size`.
    engine::UIText& ShadowedLabel(const char* name, float y, engine::Vec2 size, float fontSize) {
        engine::GameObject& object = scene_->world.createObject(name);
        object.setPosition({0.f, y});
        object.addComponent<engine::RectTransform>().setSize(size);
        auto& label = object.addComponent<engine::UIText>();
        label.setFontSize(fontSize);
        label.setBold(true);
        object.addComponent<engine::UIShadow>();
        return label;
    }

    // Destroyed in this order's reverse: the UI pass, then the text it draws, then the scene.
    std::unique_ptr<astro::test::RenderScene> scene_;
    std::unique_ptr<engine::sdl::TextCache> text_;
    std::unique_ptr<engine::sdl::UiLayer> ui_;
};

TEST_F(DrawAllocations, ASteadySceneWithAChangingScoreDrawsWithoutHeapAllocations) {
    astro::test::RenderScene& scene = *scene_;
    engine::sdl::TextCache& text = *text_;

    scene.UploadSolid(0, 32, 16, 0xFFFFFFFFu);
    engine::Sprite brick;
    brick.size = {1.28f, 0.64f};
    brick.rect = {0, 0, 32, 16};
    engine::SpriteRenderer& a = scene.AddSprite(&brick, {-1.f, 1.f});
    engine::SpriteRenderer& b = scene.AddSprite(&brick, {1.f, 1.f});

    engine::UIText& score = ShadowedLabel("Score", 600.f, {600.f, 120.f}, 90.f);
    engine::GameObject& scoreObject = score.gameObject();
    engine::GameObject& labelObject = scene.world.createObject("Label");
    labelObject.setPosition({0.f, 480.f});
    labelObject.addComponent<engine::RectTransform>().setSize({600.f, 100.f});
    labelObject.addComponent<engine::UIText>().setText("SCORE");

    // One turn of the loop: every digit in every place, the pulse's heights, the sprites' sizes and tints.
    const auto frame = [&](int i) {
        score.setText(std::to_string(1000 + (i * 7919) % 9000));
        scoreObject.setLocalScale({1.f, 1.f - 0.05f * static_cast<float>(i % 4)});
        a.gameObject().setLocalScale({1.f + 0.25f * static_cast<float>(i % 3), 1.f});
        a.setColor(i % 2 ? engine::Color{1.f, 0.3f, 0.2f, 1.f} : engine::Color{1.f, 1.f, 1.f, 1.f});
        b.setColor({1.f, 1.f, 1.f, i % 2 ? 0.5f : 1.f});
        scene.Draw();
    };
    for (int i = 0; i < 400; ++i) frame(i);
    const uint64_t before = engine::heapAllocations();
    for (int i = 400; i < 1000; ++i) frame(i);
    EXPECT_EQ(engine::heapAllocations() - before, 0u);
    EXPECT_EQ(text.renders(), 1u);  // "SCORE"; the numbers came as glyphs
}

// A status that shows one of a few words, shadowed, switching to each for the first time in the middle of
// play: the words were made with its first drawing, so the switches render and allocate nothing.
TEST_F(DrawAllocations, AStatusSwitchingToWordsItForesawRendersAndAllocatesNothing) {
    astro::test::RenderScene& scene = *scene_;
    engine::sdl::TextCache& text = *text_;
    engine::UIText& status = ShadowedLabel("PowerUp", 500.f, {300.f, 60.f}, 40.f);
    status.setText("POWER");
    const std::vector<std::string> words{"POWER", "BIG BAT", "STICKY", "LASER"};
    status.setForeseen(words);
    // Idle and plain by turns, as the status is before the first power-up comes.
    for (int i = 0; i < 6; ++i) {
        status.setColor({1.f, 1.f, 1.f, i % 2 ? 0.55f : 1.f});
        scene.Draw();
    }
    const uint64_t renders = text.renders();
    EXPECT_EQ(renders, words.size());
    const uint64_t before = engine::heapAllocations();
    for (int i = 0; i < 40; ++i) {
        status.setText(words[static_cast<size_t>(1 + (i / 10) % 3)]);
        status.setColor({1.f, 1.f, 1.f, i % 2 ? 0.55f : 1.f});
        scene.Draw();
    }
    EXPECT_EQ(engine::heapAllocations() - before, 0u);
    EXPECT_EQ(text.renders(), renders);
}

// A counter's number squashed by its pulse, first at rest and then through every size between: the sizes of
// type were made with its first drawing, so the pulse of the first count allocates nothing.
TEST_F(DrawAllocations, ACounterPulsingThroughSizesItForesawAllocatesNothing) {
    astro::test::RenderScene& scene = *scene_;
    engine::UIText& value =
        ShadowedLabel("Score", 500.f, {200.f, 60.f}, 66.f);  // 22 pixels, as the top panel's
    engine::GameObject& object = value.gameObject();
    value.setText("0");
    value.setForeseenScale(0.85f);
    for (int i = 0; i < 4; ++i) scene.Draw();
    const uint64_t before = engine::heapAllocations();
    for (int i = 0; i < 30; ++i) {
        const float squash = 1.f - 0.15f * static_cast<float>(i % 10) / 9.f;
        object.setLocalScale({1.f + (1.f - squash), squash});
        value.setText(std::to_string(i * 7));
        scene.Draw();
    }
    EXPECT_EQ(engine::heapAllocations() - before, 0u);
}

// Still sprites come from the cached layer's texture, or are composed again in the window's own pixels.
class DrawAllocationsInWindow : public ::testing::TestWithParam<bool> {};

TEST_P(DrawAllocationsInWindow,
       ChangingBricksAndGrowingPicturesInAWindowThatKeepsItsPixelsDrawWithoutHeapAllocations) {
    if (!engine::heapCounted()) GTEST_SKIP() << "this build does not count heap allocations";
    ASSERT_TRUE(astro::test::StartSdl());
    astro::test::RenderScene scene(360, 576);
    scene.renderer->setKeepsFrame(true);
    scene.renderer->setComposeInPlace(GetParam());
    scene.UploadSolid(0, 32, 16, 0xFF40C0FFu);
    scene.UploadSolid(1, 12, 12, 0xC0FFFFFFu);
    engine::Sprite brick;
    brick.size = {1.28f, 0.64f};
    brick.rect = {0, 0, 32, 16};
    engine::Sprite ball;
    ball.size = {0.5f, 0.5f};
    ball.atlas = 1;
    ball.rect = {0, 0, 12, 12};
    std::vector<engine::SpriteRenderer*> wall;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 6; ++col) {
            wall.push_back(&scene.AddSprite(
                &brick, {-4.f + 1.5f * static_cast<float>(col), 6.f - 0.8f * static_cast<float>(row)}));
        }
    }
    engine::SpriteRenderer& shot = scene.AddSprite(&ball, {0.f, 0.f});
    // Pop-ups that grow from their own size to twice it, wider and taller at rates of their own: a pair of
    // width and height comes back only after its texture has served other pairs, each made again then.
    std::vector<engine::SpriteRenderer*> popUps;
    for (int i = 0; i < 3; ++i)
        popUps.push_back(&scene.AddSprite(&brick, {-3.f + 3.f * static_cast<float>(i), -4.f}));

    const auto frame = [&](int i) {
        // A brick changes colour now and then, so the still picture under it is drawn again.
        if (i % 9 == 0) {
            engine::SpriteRenderer& hit = *wall[static_cast<size_t>(i / 9) % wall.size()];
            hit.setColor(hit.color().g < 1.f ? engine::Color{1.f, 1.f, 1.f, 1.f}
                                             : engine::Color{1.f, 0.6f, 0.6f, 1.f});
        }
        const float t = static_cast<float>(i);
        shot.gameObject().setPosition({4.f * std::sin(t * 0.05f), -1.f + 5.f * std::cos(t * 0.037f)});
        for (size_t p = 0; p < popUps.size(); ++p) {
            const float grow = std::fmod(t / 40.f + 0.31f * static_cast<float>(p), 1.f);
            const float tall = std::fmod(t / 60.f + 0.57f * static_cast<float>(p), 1.f);
            popUps[p]->gameObject().setLocalScale({1.f + grow, 1.f + tall});
            popUps[p]->setColor({1.f, 0.9f, 0.3f, 1.f - 0.5f * grow});
        }
        scene.Draw();
    };
    for (int i = 0; i < 600; ++i) frame(i);
    const uint64_t textures = scene.textures->copies().texturesMade();
    const uint64_t made = scene.textures->copies().made();
    const uint64_t before = engine::heapAllocations();
    for (int i = 600; i < 1800; ++i) frame(i);
    EXPECT_EQ(engine::heapAllocations() - before, 0u);
    // The pop-ups' new sizes were stretched into textures kept from before.
    EXPECT_GT(scene.textures->copies().made(), made);
    EXPECT_EQ(scene.textures->copies().texturesMade(), textures);
}

INSTANTIATE_TEST_SUITE_P(LayerTextureOrInPlace, DrawAllocationsInWindow, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "InPlace" : "LayerTexture";
                         });

}  // namespace
