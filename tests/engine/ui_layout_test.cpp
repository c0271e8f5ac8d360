// UI layout: canvas to screen through the letterboxed view, and scroll views clipping what lies under them.
#include <gtest/gtest.h>

#include "engine/camera.hpp"
#include "engine/ui_scroll_view.hpp"
#include "engine/ui_text.hpp"
#include "tests/engine/ui_test_support.hpp"

namespace {

using astro::test::UiWorld;
using engine::GameObject;
using engine::Vec2;

void ExpectRect(const engine::ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}

TEST(UiLayout, CanvasMapsOntoTheLetterboxedViewWithYUp) {
    UiWorld ui;
    // A square screen: the 1.6 view is a 270-pixel column in the middle, the canvas at a quarter size.
    ui.world.setScreenSize({432.f, 432.f});
    GameObject& cam = ui.world.createObject("Camera");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>().setViewport({0.1875f, 0.f, 0.625f, 1.f});

    GameObject& panel = ui.Panel("Panel", {0.f, 600.f}, {200.f, 100.f});
    auto rect = ui.world.ui().rectOf(panel);
    ASSERT_TRUE(rect);
    ExpectRect(rect->screen, 81.f + 135.f - 25.f, 216.f - 150.f - 12.5f, 50.f, 25.f);
    EXPECT_EQ(rect->canvas, (engine::CanvasRect{-100.f, 550.f, 200.f, 100.f}));

    // The pivot is the point at the position; a scaled parent scales the rectangle.
    panel.getComponent<engine::RectTransform>()->setPivot({0.f, 1.f});
    panel.setLocalScale({2.f, 2.f});
    rect = ui.world.ui().rectOf(panel);
    EXPECT_EQ(rect->canvas, (engine::CanvasRect{0.f, 400.f, 400.f, 200.f}));

    // Sliding half off the sheet, only the part inside the view can be touched.
    panel.setLocalScale({1.f, 1.f});
    panel.getComponent<engine::RectTransform>()->setPivot({0.5f, 0.5f});
    panel.setPosition({-600.f, 0.f});  // canvas -700 .. -500: pixels 41 .. 91, the view starts at 81
    rect = ui.world.ui().rectOf(panel);
    ExpectRect(rect->visible, 81.f, 216.f - 12.5f, 10.f, 25.f);
    EXPECT_EQ(ui.world.ui().layout().hit({60.f, 216.f}), nullptr);
    EXPECT_NE(ui.world.ui().layout().hit({85.f, 216.f}), nullptr);

    // Every graphic of an object is drawn, in component order, however many there are.
    for (int i = 0; i < 5; ++i) panel.addComponent<engine::UIImage>();
    ui.world.ui().refreshLayout();
    int items = 0;
    for (const auto& item : ui.world.ui().layout().items()) items += item.object == &panel ? 1 : 0;
    EXPECT_EQ(items, 6);

    // An inactive object is not laid out.
    panel.setActive(false);
    EXPECT_FALSE(ui.world.ui().rectOf(panel));
}

TEST(UiLayout, AScrollViewClipsWhatLiesUnderIt) {
    UiWorld ui;
    GameObject& view = ui.Panel("View", {0.f, 0.f}, {600.f, 400.f});
    view.addComponent<engine::UIScrollView>();
    GameObject& content = ui.world.createObject("Content", &view);
    content.addComponent<engine::RectTransform>().setSize({600.f, 2000.f});
    GameObject& inside = ui.Panel("Inside", {0.f, 0.f}, {100.f, 100.f}, &content);
    GameObject& edge = ui.Panel("Edge", {0.f, 200.f}, {100.f, 100.f}, &content);  // half above the window
    GameObject& outside = ui.Panel("Outside", {0.f, 600.f}, {100.f, 100.f}, &content);
    GameObject& above = ui.Panel("Above", {0.f, 600.f}, {100.f, 100.f});  // not in the view: not clipped

    EXPECT_TRUE(ui.world.ui().rectOf(inside));
    EXPECT_FALSE(ui.world.ui().rectOf(outside));
    EXPECT_TRUE(ui.world.ui().rectOf(above));
    const auto rect = ui.world.ui().rectOf(edge);
    ASSERT_TRUE(rect);
    ExpectRect(rect->screen, 245.f, 432.f - 125.f, 50.f, 50.f);
    ExpectRect(rect->visible, 245.f, 432.f - 100.f, 50.f, 25.f);
    // Only the visible half catches a touch; above the window the touch goes to the view's own image.
    const engine::UILayout& layout = ui.world.ui().refreshLayout();
    EXPECT_EQ(layout.hit(UiWorld::Px({0.f, 190.f}))->object, &edge);
    EXPECT_EQ(layout.hit(UiWorld::Px({0.f, 230.f})), nullptr);

    // A window inside a window shows only what both show.
    GameObject& inner = ui.Panel("Inner", {200.f, 0.f}, {400.f, 200.f}, &content);
    inner.addComponent<engine::UIScrollView>();
    GameObject& deep = ui.Panel("Deep", {250.f, 0.f}, {200.f, 200.f}, &inner);
    const auto deepRect = ui.world.ui().rectOf(deep);
    ASSERT_TRUE(deepRect);
    EXPECT_NEAR(deepRect->visible.x + deepRect->visible.w, UiWorld::Px({300.f, 0.f}).x, 0.01f);
    EXPECT_NEAR(deepRect->visible.x, UiWorld::Px({300.f, 0.f}).x - 75.f, 0.01f);
}

}  // namespace
