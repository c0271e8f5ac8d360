// Camera aspect fitting and the letterbox bars it produces on screens taller, wider and equal to 1.6.
#include <gtest/gtest.h>

#include "engine/letterbox.hpp"
#include "tests/sdl/sdl_test_support.hpp"
#include "visuals/camera.hpp"

namespace {

// One screen size in pixels and the viewport expected for it, where x, y, w and h are fractions of
// the screen from 0 to 1, not pixels.
struct ScreenCase {
    int width, height;
    float x, y, w, h;
};

class CameraFit : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraFit, ViewportHasEqualBarsOnTheLongAxis) {
    const ScreenCase c = GetParam();
    const engine::ViewportRect v = CCamera::FitViewport(c.width, c.height);
    EXPECT_NEAR(v.x, c.x, 1e-4f);
    EXPECT_NEAR(v.y, c.y, 1e-4f);
    EXPECT_NEAR(v.w, c.w, 1e-4f);
    EXPECT_NEAR(v.h, c.h, 1e-4f);
}

// The view keeps height = 1.6 x width. At 1080 x 2400 it is 1080 * 1.6 = 1728 high, so h = 1728 /
// 2400 = 0.72 and each bar is (1 - 0.72) / 2 = 0.14. At 1536 x 2048 it is 2048 / 1.6 = 1280 wide,
// so w = 1280 / 1536 = 0.8333.
INSTANTIATE_TEST_SUITE_P(Screens, CameraFit,
                         ::testing::Values(ScreenCase{1080, 2400, 0.f, 0.14f, 1.f, 0.72f},
                                           ScreenCase{1536, 2048, 0.083333f, 0.f, 0.833333f, 1.f},
                                           ScreenCase{1000, 1600, 0.f, 0.f, 1.f, 1.f}));

TEST(CameraFit, ZeroSizedScreenKeepsTheFullViewport) {
    // A screen with a zero side has no ratio to fit, so the default rectangle is expected
    // whichever side is zero.
    EXPECT_EQ(CCamera::FitViewport(0, 800), engine::ViewportRect{});
    EXPECT_EQ(CCamera::FitViewport(600, 0), engine::ViewportRect{});
}

TEST(CameraFit, CameraIsFittedAtCreationFromTheWorldScreen) {
    engine::World world;
    world.setScreenSize({1080.f, 2400.f});
    engine::GameObject& object = world.createObject("Camera");
    auto& camera = object.addComponent<engine::Camera>();
    // No frame is run after this, so the fit has to happen while the component is being added; the
    // screen size and the camera pointer must both be set by then.
    object.addComponentWith<CCamera>([&](CCamera& c) { c.camera = &camera; });
    EXPECT_NEAR(camera.viewport().y, 0.14f, 1e-4f);
    EXPECT_NEAR(camera.viewport().h, 0.72f, 1e-4f);
}

TEST(Letterbox, PixelBoxFlipsTheBottomUpViewport) {
    // A viewport in the upper half lands at the top of a y-down drawable.
    const engine::PixelBox box = engine::viewportPixels(0.f, 0.5f, 1.f, 0.5f, 100, 200);
    EXPECT_EQ(box.x, 0);
    // The box spans 0.5 to 1 measured from the bottom, so its top edge is 200 - (0.5 + 0.5) * 200
    // = 0; unflipped it would be 100.
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.w, 100);
    EXPECT_EQ(box.h, 100);
}

// Drawn at a tenth of each size so the software renderer stays quick; the ratios are the same.
class LetterboxBars : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LetterboxBars, BarsAreBlackAndTheViewShowsTheBackground) {
    ASSERT_TRUE(astro::test::StartSdl());
    const ScreenCase c = GetParam();
    // Integer division gives 108 x 240, 153 x 204 and 100 x 160.
    astro::test::RenderScene scene(c.width / 10, c.height / 10);
    scene.Draw();
    const engine::PixelBox box = scene.renderer->viewportBox();
    const int W = scene.target->width();
    const int H = scene.target->height();
    // The tolerance is wide because the box is in whole pixels: one pixel of 153 is already about
    // 0.0065.
    EXPECT_NEAR(static_cast<float>(box.w) / static_cast<float>(W), c.w, 0.02f);
    EXPECT_NEAR(static_cast<float>(box.h) / static_cast<float>(H), c.h, 0.02f);
    // Bars on both sides are equal to within a pixel.
    EXPECT_LE(std::abs(box.x - (W - box.x - box.w)), 1);
    EXPECT_LE(std::abs(box.y - (H - box.y - box.h)), 1);

    // Equal bars keep the centre inside the view; blue 128 marks the background there, and blue 0
    // marks a bar below.
    const auto inside = astro::test::Channels(scene.target->pixel(W / 2, H / 2));
    EXPECT_EQ(inside.r, 0);
    EXPECT_EQ(inside.b, 128);
    // Half the bar's depth samples its middle, clear of rounding at the view's edge.
    if (box.y > 0) {
        EXPECT_EQ(astro::test::Channels(scene.target->pixel(W / 2, box.y / 2)).b, 0);
        EXPECT_EQ(astro::test::Channels(scene.target->pixel(W / 2, H - 1 - box.y / 2)).b, 0);
    }
    if (box.x > 0) {
        EXPECT_EQ(astro::test::Channels(scene.target->pixel(box.x / 2, H / 2)).b, 0);
        EXPECT_EQ(astro::test::Channels(scene.target->pixel(W - 1 - box.x / 2, H / 2)).b, 0);
    }
    // Without bars the view must reach opposite corners of the target.
    if (box.x == 0 && box.y == 0) {
        EXPECT_EQ(astro::test::Channels(scene.target->pixel(0, 0)).b, 128);
        EXPECT_EQ(astro::test::Channels(scene.target->pixel(W - 1, H - 1)).b, 128);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LetterboxBars,
                         ::testing::Values(ScreenCase{1080, 2400, 0.f, 0.14f, 1.f, 0.72f},
                                           ScreenCase{1536, 2048, 0.083333f, 0.f, 0.833333f, 1.f},
                                           ScreenCase{1000, 1600, 0.f, 0.f, 1.f, 1.f}));

}  // namespace
