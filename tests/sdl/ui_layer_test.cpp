// UI layer: canvas placement, text through the font cache, and pointer clicks on buttons and sliders.
#include <gtest/gtest.h>

#include "engine/rect_transform.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/ui_layer.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_slider.hpp"
#include "engine/ui_text.hpp"
#include "tests/sdl/sdl_test_support.hpp"

namespace {

using astro::test::Channels;

// Counts the named message a button sends from its object.
class ClickCounter : public engine::Component {
  public:
    void MessageClick() { ++clicks; }
    int clicks = 0;
    static constexpr engine::MessageHandler<ClickCounter> kMessages[] = {
        {"MessageClick", &ClickCounter::MessageClick}};
    ENGINE_MESSAGES(kMessages)
};

int& AddButton(engine::GameObject& o) {
    o.addComponent<engine::UIButton>().setMessage("MessageClick");
    return o.addComponent<ClickCounter>().clicks;
}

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

    engine::GameObject& Panel(engine::Vec2 canvasPos, engine::Vec2 size, engine::Color colour) {
        engine::GameObject& o = scene->world.createObject("Panel");
        o.setPosition(canvasPos);
        o.addComponent<engine::RectTransform>().setSize(size);
        o.addComponent<engine::UIImage>().setColor(colour);
        return o;
    }

    engine::InputState Pointer(engine::Vec2 px, bool pressed, bool held, bool released) {
        engine::InputState in;
        in.pointerScreen = px;
        in.pointerPressed = pressed;
        in.pointerHeld = held;
        in.pointerReleased = released;
        return in;
    }

    std::unique_ptr<astro::test::RenderScene> scene;
    std::unique_ptr<engine::sdl::TextCache> text;
    std::unique_ptr<engine::sdl::UiLayer> ui;
};

TEST_F(UiLayerTest, CanvasCentreIsTheViewCentreAndYGoesUp) {
    Panel({0.f, 600.f}, {200.f, 100.f}, {1.f, 0.f, 0.f, 1.f});
    scene->Draw();
    float x, y, w, h;
    ASSERT_TRUE(ui->rectOf(*scene->world.find("Panel"), x, y, w, h));
    EXPECT_NEAR(w, 50.f, 0.5f);  // 270 / 1080 of the canvas
    EXPECT_NEAR(x + w / 2, 135.f, 0.5f);
    EXPECT_NEAR(y + h / 2, 216.f - 150.f, 0.5f);  // above the centre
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
    const engine::sdl::PixelBox box = wide.renderer->viewportBox();
    ASSERT_GT(box.x, 10);
    EXPECT_EQ(Channels(wide.target->pixel(box.x + 3, 216)).r, 255);
    EXPECT_EQ(Channels(wide.target->pixel(box.x - 3, 216)).r, 0);
}

TEST_F(UiLayerTest, TextIsDrawnInItsColourAndCachedByStringAndSize) {
    engine::GameObject& o = scene->world.createObject("Label");
    o.addComponent<engine::RectTransform>().setSize({1000.f, 200.f});
    auto& label = o.addComponent<engine::UIText>();
    label.setText("8888");
    label.setFontSize(120.f);
    label.setColor({0.f, 1.f, 0.f, 1.f});
    scene->Draw();
    int green = 0;
    for (int y = 190; y < 242; ++y) {
        for (int x = 100; x < 170; ++x) green += Channels(scene->target->pixel(x, y)).g > 200 ? 1 : 0;
    }
    EXPECT_GT(green, 50);
    scene->Draw();
    EXPECT_EQ(text->renders(), 1u);
    label.setText("9999");
    scene->Draw();
    EXPECT_EQ(text->renders(), 2u);
}

TEST_F(UiLayerTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    engine::GameObject& a = Panel({-300.f, 0.f}, {300.f, 200.f}, {1.f, 1.f, 1.f, 1.f});
    engine::GameObject& b = Panel({300.f, 0.f}, {300.f, 200.f}, {1.f, 1.f, 1.f, 1.f});
    int& clicksA = AddButton(a);
    int& clicksB = AddButton(b);
    scene->Draw();
    const engine::Vec2 onA{135.f - 75.f, 216.f};
    const engine::Vec2 onB{135.f + 75.f, 216.f};

    ui->handlePointer(Pointer(onA, true, true, false));
    ui->handlePointer(Pointer(onA, false, false, true));
    EXPECT_EQ(clicksA, 1);

    ui->handlePointer(Pointer(onA, true, true, false));
    ui->handlePointer(Pointer(onB, false, false, true));  // slid off onto another button
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);

    b.getComponent<engine::UIButton>()->setInteractable(false);
    ui->handlePointer(Pointer(onB, true, true, false));
    ui->handlePointer(Pointer(onB, false, false, true));
    EXPECT_EQ(clicksB, 0);
}

TEST_F(UiLayerTest, AGestureStartedOnAButtonBelongsToTheUiUntilItsRelease) {
    engine::GameObject& button = Panel({0.f, 0.f}, {300.f, 200.f}, {1.f, 1.f, 1.f, 1.f});
    AddButton(button);
    scene->Draw();
    const engine::Vec2 on{135.f, 216.f};
    const engine::Vec2 off{20.f, 400.f};
    EXPECT_TRUE(ui->handlePointer(Pointer(on, true, true, false)));
    EXPECT_TRUE(ui->handlePointer(Pointer(off, false, true, false)));  // dragged away, still the UI's
    EXPECT_TRUE(ui->handlePointer(Pointer(off, false, false, true)));  // its release too
    EXPECT_FALSE(ui->handlePointer(Pointer(off, false, false, false)));
    // A press beside every control is the game's from start to end.
    EXPECT_FALSE(ui->handlePointer(Pointer(off, true, true, false)));
    EXPECT_FALSE(ui->handlePointer(Pointer(on, false, false, true)));
}

TEST_F(UiLayerTest, TopmostGraphicCatchesTheTouch) {
    engine::GameObject& under = Panel({0.f, 0.f}, {400.f, 400.f}, {1.f, 1.f, 1.f, 1.f});
    int& clicks = AddButton(under);
    Panel({0.f, 0.f}, {400.f, 400.f}, {0.f, 0.f, 0.f, 0.5f});  // drawn later, catches touches
    scene->Draw();
    ui->handlePointer(Pointer({135.f, 216.f}, true, true, false));
    ui->handlePointer(Pointer({135.f, 216.f}, false, false, true));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiLayerTest, SliderFollowsTheDragAcrossItsWidth) {
    engine::GameObject& s = Panel({0.f, 0.f}, {800.f, 80.f}, {1.f, 1.f, 1.f, 1.f});
    auto& slider = s.addComponent<engine::UISlider>();
    float seen = -1.f;
    slider.setOnValueChanged([&](float v) { seen = v; });
    scene->Draw();
    const float left = 135.f - 100.f;
    ui->handlePointer(Pointer({left + 50.f, 216.f}, true, true, false));
    EXPECT_NEAR(slider.value(), 0.25f, 0.01f);
    ui->handlePointer(Pointer({500.f, 216.f}, false, true, false));  // dragged past the end
    EXPECT_NEAR(slider.value(), 1.f, 1e-4f);
    EXPECT_NEAR(seen, 1.f, 1e-4f);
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

}  // namespace
