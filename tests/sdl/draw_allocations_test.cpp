// Drawing a steady scene allocates nothing: a score that changes every frame with its shadow and a pulse,
// a label, and sprites drawn scaled, tinted and see-through by turns, on the software renderer, once every
// value in the loop has been drawn. Counted over the whole process (engine/heap_count.hpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/heap_count.hpp"
#include "engine/rect_transform.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/ui_layer.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_text.hpp"
#include "tests/sdl/sdl_test_support.hpp"

namespace {

TEST(DrawAllocations, ASteadySceneWithAChangingScoreDrawsWithoutHeapAllocations) {
    if (!engine::heapCounted()) GTEST_SKIP() << "this build does not count heap allocations";
    ASSERT_TRUE(astro::test::StartSdl());
    astro::test::RenderScene scene(360, 576);
    engine::sdl::TextCache text(scene.target->renderer());
    std::string error;
    ASSERT_TRUE(text.setFonts(engine::sdl::kDefaultRegularFont, engine::sdl::kDefaultBoldFont, error))
        << error;
    engine::sdl::UiLayer ui(scene.target->renderer(), *scene.textures, &text);
    scene.renderer->setUiPass(&ui);

    scene.UploadSolid(0, 32, 16, 0xFFFFFFFFu);
    engine::Sprite brick;
    brick.size = {1.28f, 0.64f};
    brick.rect = {0, 0, 32, 16};
    engine::SpriteRenderer& a = scene.AddSprite(&brick, {-1.f, 1.f});
    engine::SpriteRenderer& b = scene.AddSprite(&brick, {1.f, 1.f});

    engine::GameObject& scoreObject = scene.world.createObject("Score");
    scoreObject.setPosition({0.f, 600.f});
    scoreObject.addComponent<engine::RectTransform>().setSize({600.f, 120.f});
    auto& score = scoreObject.addComponent<engine::UIText>();
    score.setFontSize(90.f);
    score.setBold(true);
    scoreObject.addComponent<engine::UIShadow>();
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

}  // namespace
