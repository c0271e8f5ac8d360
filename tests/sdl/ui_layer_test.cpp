// UI layer: drawing the engine's layout: canvas placement, the bars, scroll view clipping, text through the
// font cache. Where the pointer goes is tested with the engine (tests/engine/ui_pointer_test.cpp).
#include <gtest/gtest.h>

#include "engine/rect_transform.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/ui_layer.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_scroll_view.hpp"
#include "engine/ui_system.hpp"
#include "engine/ui_text.hpp"
#include "tests/sdl/sdl_test_support.hpp"

namespace {

using astro::test::Channels;

class UiLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(astro::test::StartSdl());
        scene = std::make_unique<astro::test::RenderScene>(270, 432);  // a quarter of the canvas
        text = std::make_unique<engine::sdl::TextCache>(scene->target->renderer());
        std::string error;
        ASSERT_TRUE(text->setFonts(engine::sdl::kDefaultRegularFont, engine::sdl::kDefaultBoldFont, error))
            << error;
        ui = std::make_unique<engine::sdl::UiLayer>(scene->target->renderer(), *scene->textures, text.get());
        scene->renderer->setUiPass(ui.get());
    }

    // A fresh text cache, so that its counts are this case's own.
    void RecreateText() {
        text = std::make_unique<engine::sdl::TextCache>(scene->target->renderer());
        std::string error;
        ASSERT_TRUE(text->setFonts(engine::sdl::kDefaultRegularFont, engine::sdl::kDefaultBoldFont, error))
            << error;
        ui = std::make_unique<engine::sdl::UiLayer>(scene->target->renderer(), *scene->textures, text.get());
        scene->renderer->setUiPass(ui.get());
    }

    engine::GameObject& Panel(engine::Vec2 canvasPos, engine::Vec2 size, engine::Color colour) {
        engine::GameObject& o = scene->world.createObject("Panel");
        o.setPosition(canvasPos);
        o.addComponent<engine::RectTransform>().setSize(size);
        o.addComponent<engine::UIImage>().setColor(colour);
        return o;
    }

    std::unique_ptr<astro::test::RenderScene> scene;
    std::unique_ptr<engine::sdl::TextCache> text;
    std::unique_ptr<engine::sdl::UiLayer> ui;
};

TEST_F(UiLayerTest, CanvasCentreIsTheViewCentreAndYGoesUp) {
    Panel({0.f, 600.f}, {200.f, 100.f}, {1.f, 0.f, 0.f, 1.f});
    scene->Draw();
    const auto rect = scene->world.ui().rectOf(*scene->world.find("Panel"));
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->screen.w, 50.f, 0.5f);  // 270 / 1080 of the canvas
    EXPECT_NEAR(rect->screen.centre().x, 135.f, 0.5f);
    EXPECT_NEAR(rect->screen.centre().y, 216.f - 150.f, 0.5f);  // above the centre
    EXPECT_EQ(Channels(scene->target->pixel(135, 66)).r, 255);
}

TEST_F(UiLayerTest, WidgetsSlidingPastTheViewStayOutOfTheBars) {
    astro::test::RenderScene wide(432, 432);  // square: bars left and right of a 270-pixel view
    engine::sdl::UiLayer layer(wide.target->renderer(), *wide.textures, nullptr);
    wide.renderer->setUiPass(&layer);
    engine::GameObject& o = wide.world.createObject("Sliding");
    o.setPosition({-700.f, 0.f});  // half off the sheet's left edge
    o.addComponent<engine::RectTransform>().setSize({600.f, 300.f});
    o.addComponent<engine::UIImage>().setColor({1.f, 0.f, 0.f, 1.f});
    wide.Draw();
    const engine::PixelBox box = wide.renderer->viewportBox();
    ASSERT_GT(box.x, 10);
    EXPECT_EQ(Channels(wide.target->pixel(box.x + 3, 216)).r, 255);
    EXPECT_EQ(Channels(wide.target->pixel(box.x - 3, 216)).r, 0);
}

TEST_F(UiLayerTest, TextIsDrawnInItsColourWordsCachedByStringAndNumbersFromGlyphs) {
    struct Case {
        const char* first;
        const char* next;
        uint64_t renders;  // whole strings rendered for the two
    };
    for (const Case& c : {Case{"HHHH", "EEEE", 2}, Case{"8888", "9999", 0}}) {
        RecreateText();
        engine::GameObject& o = scene->world.createObject("Label");
        o.addComponent<engine::RectTransform>().setSize({1000.f, 200.f});
        auto& label = o.addComponent<engine::UIText>();
        label.setText(c.first);
        label.setFontSize(120.f);
        label.setColor({0.f, 1.f, 0.f, 1.f});
        for (const char* shown : {c.first, c.first, c.next}) {
            label.setText(shown);
            scene->Draw();
            int green = 0;
            for (int y = 190; y < 242; ++y) {
                for (int x = 100; x < 170; ++x) green += Channels(scene->target->pixel(x, y)).g > 200 ? 1 : 0;
            }
            EXPECT_GT(green, 50) << shown;
        }
        EXPECT_EQ(text->renders(), c.renders) << c.first;
        o.destroy();
    }
}

TEST_F(UiLayerTest, AScrollViewShowsItsContentOnlyInsideItsWindow) {
    engine::GameObject& view = Panel({0.f, 0.f}, {800.f, 400.f}, {0.f, 0.f, 0.f, 1.f});
    view.addComponent<engine::UIScrollView>();
    engine::GameObject& content = scene->world.createObject("Content", &view);
    content.addComponent<engine::RectTransform>().setSize({800.f, 2000.f});
    // A red bar across the window's top edge and a green one wholly above it.
    engine::GameObject& red = Panel({0.f, 200.f}, {600.f, 200.f}, {1.f, 0.f, 0.f, 1.f});
    red.setParent(&content);
    engine::GameObject& green = Panel({0.f, 500.f}, {600.f, 200.f}, {0.f, 1.f, 0.f, 1.f});
    green.setParent(&content);
    scene->Draw();
    // Canvas y 200 is pixel 166; the window ends there.
    EXPECT_EQ(Channels(scene->target->pixel(135, 180)).r, 255);
    EXPECT_EQ(Channels(scene->target->pixel(135, 155)).r, 0);
    EXPECT_EQ(Channels(scene->target->pixel(135, 91)).g, 0);
    // Without the scroll view both are drawn whole.
    view.getComponent<engine::UIScrollView>()->setEnabled(false);
    scene->Draw();
    EXPECT_EQ(Channels(scene->target->pixel(135, 155)).r, 255);
    EXPECT_EQ(Channels(scene->target->pixel(135, 91)).g, 255);
}

}  // namespace

namespace {

TEST_F(UiLayerTest, AShrinkingTextStaysOnOneLineInsideItsBox) {
    // A score too long for its cell: smaller, on one line, and nothing of it outside the cell.
    engine::GameObject& o = scene->world.createObject("Score");
    o.addComponent<engine::RectTransform>().setSize({400.f, 200.f});  // 100 x 50 pixels in the middle
    auto& label = o.addComponent<engine::UIText>();
    label.setText("12345678");
    label.setFontSize(120.f);
    label.setBold(true);
    label.setFit(engine::TextFit::Shrink);
    label.setColor({0.f, 1.f, 0.f, 1.f});
    scene->Draw();
    int inside = 0, outside = 0, top = 432, bottom = 0;
    for (int y = 0; y < 432; ++y) {
        for (int x = 0; x < 270; ++x) {
            if (Channels(scene->target->pixel(x, y)).g < 128) continue;
            (x >= 85 && x < 185 ? inside : outside) += 1;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
    EXPECT_LT(bottom - top, 30);  // one line of the smaller face, not two of the full one
}

// The keys' focus glow follows a round control's shape and stays inside the view, even at its very edge.
TEST_F(UiLayerTest, TheFocusGlowIsRoundForARoundControlAndShowsWholeAtTheViewsEdge) {
    auto button = [&](engine::Vec2 at) {
        engine::GameObject& o = Panel(at, {200.f, 200.f}, {1.f, 0.f, 0.f, 1.f});  // 50 x 50 pixels here
        o.addComponent<engine::UIButton>();
        return &o;
    };
    engine::GameObject* middle = button({0.f, 0.f});
    engine::GameObject* edge = button({-440.f, -500.f});  // its left side on the view's left edge
    scene->world.ui().setFocusEnabled(true);
    for (engine::GameObject* focused : {middle, edge}) {
        scene->world.ui().setFocus(focused);
        scene->world.input().keyUsed = true;
        scene->world.frame(1.f / 60.f);
        ASSERT_TRUE(scene->world.ui().focusVisible());
        scene->Draw();
        const auto rect = scene->world.ui().rectOf(*focused);
        ASSERT_TRUE(rect);
        const engine::ScreenRect r = rect->screen;
        const int cx = static_cast<int>(r.centre().x), cy = static_cast<int>(r.centre().y);
        auto glows = [&](int x, int y) { return Channels(scene->target->pixel(x, y)).g > 60; };
        if (focused == middle) {
            EXPECT_TRUE(glows(cx, static_cast<int>(r.y) - 2)) << "above the top";
            EXPECT_TRUE(glows(static_cast<int>(r.x + r.w) + 1, cy)) << "right of the side";
            // Where a square frame's corner would be, a round glow leaves the background.
            EXPECT_FALSE(glows(static_cast<int>(r.x) - 2, static_cast<int>(r.y) - 2)) << "a square corner";
        } else {
            ASSERT_LT(r.x, 1.f);
            bool shown = false;
            for (int x = 0; x < 8; ++x) shown = shown || glows(x, cy);
            EXPECT_TRUE(shown) << "the glow at the view's edge is drawn, not cut off";
        }
    }
}

}  // namespace
