// Sprite drawing through the camera: tint multiply, alpha, draw order, and sizes under parent scales.
#include <gtest/gtest.h>

#include "tests/sdl/sdl_test_support.hpp"

namespace {

using astro::test::Channels;

// Draws plain white bricks with a camera and reads single pixels back to check colour, order, size
// and clipping. White leaves a tint unchanged when multiplied, and the camera's background has no
// red, so the red channel tells a brick from the background. World points are turned into pixels
// by the same camera that drew the frame.
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class SpriteRender : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(astro::test::StartSdl());
        scene = std::make_unique<astro::test::RenderScene>(250, 400);
        scene->UploadSolid(0, 16, 8, kWhite);
        brick.size = {1.28f, 0.64f};
        brick.rect = {0, 0, 16, 8};
    }

    // Width in pixels of the non-background run on the row through a world point.
    int RunWidthAt(engine::Vec2 p) const {
        const engine::Vec2 s = scene->camera->worldToScreen(p);
        const int y = static_cast<int>(s.y);
        int count = 0;
        for (int x = 0; x < scene->target->width(); ++x) {
            // Counts over the entire row, so the result is one brick's width only while no other
            // brick crosses that row.
            if (Channels(scene->target->pixel(x, y)).r > 128) ++count;
        }
        return count;
    }

    std::unique_ptr<astro::test::RenderScene> scene;
    engine::Sprite brick;
};

TEST_F(SpriteRender, TintMultipliesTheTexture) {
    scene->AddSprite(&brick, {0.f, 0.f}).setColor({223.f / 255.f, 14.f / 255.f, 25.f / 255.f, 1.f});
    scene->Draw();
    const auto c = Channels(scene->PixelAtWorld({0.f, 0.f}));
    EXPECT_NEAR(c.r, 223, 1);
    EXPECT_NEAR(c.g, 14, 1);
    EXPECT_NEAR(c.b, 25, 1);
}

TEST_F(SpriteRender, AlphaBlendsOverTheBackgroundAndZeroAlphaIsInvisible) {
    auto& r = scene->AddSprite(&brick, {0.f, 0.f});
    r.setColor({1.f, 1.f, 1.f, 0.f});
    // A fully transparent sprite is left out of the count of drawn sprites, not merely blended to
    // nothing.
    EXPECT_EQ(scene->Draw().sprites, 0);
    auto c = Channels(scene->PixelAtWorld({0.f, 0.f}));
    EXPECT_EQ(c.r, 0);
    // The background's blue of 0.5 is 127.5 of 255, stored as 128.
    EXPECT_EQ(c.b, 128);

    r.setColor({1.f, 1.f, 1.f, 0.5f});
    scene->Draw();
    c = Channels(scene->PixelAtWorld({0.f, 0.f}));
    // Half of white over a red of 0 gives about 128.
    EXPECT_NEAR(c.r, 128, 2);
}

TEST_F(SpriteRender, DisabledInactiveOrSpritelessRenderersDrawNothing) {
    auto& disabled = scene->AddSprite(&brick, {-3.f, 0.f});
    disabled.setEnabled(false);
    auto& hidden = scene->AddSprite(&brick, {0.f, 0.f});
    hidden.gameObject().setActive(false);
    scene->AddSprite(nullptr, {3.f, 0.f});
    EXPECT_EQ(scene->Draw().sprites, 0);
    for (float x : {-3.f, 0.f, 3.f}) EXPECT_EQ(Channels(scene->PixelAtWorld({x, 0.f})).r, 0);
}

TEST_F(SpriteRender, LowerOrderDrawsFirst) {
    // The upper sprite is created first, so drawing in order of creation would leave red on top
    // and fail the test.
    auto& top = scene->AddSprite(&brick, {0.f, 0.f});
    top.setColor({0.f, 1.f, 0.f, 1.f});
    top.setOrder(5);
    auto& bottom = scene->AddSprite(&brick, {0.f, 0.f});
    bottom.setColor({1.f, 0.f, 0.f, 1.f});
    bottom.setOrder(1);
    scene->Draw();
    const auto c = Channels(scene->PixelAtWorld({0.f, 0.f}));
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.r, 0);
}

TEST_F(SpriteRender, SmallBrickIsHalfABigBricksWidthAndFollowsItsParent) {
    scene->AddSprite(&brick, {0.f, 4.f});
    engine::GameObject& parent = scene->world.createObject("Parent");
    parent.setPosition({2.f, -4.f});
    parent.setLocalScale({0.5f, 1.f});
    auto& small = scene->AddSprite(&brick, {0.f, 0.f}, &parent);
    // AddSprite places the object in world space; a local position of zero then moves it onto its
    // parent at (2, -4).
    small.gameObject().setLocalPosition({0.f, 0.f});
    scene->Draw();
    const int big = RunWidthAt({0.f, 4.f});
    const int half = RunWidthAt({2.f, -4.f});
    // 1.28 units at 400 / 22.4 pixels per unit is about 23 pixels.
    EXPECT_NEAR(big, 23, 1);
    // Half of 1.28 units is about 11.4 pixels. Doubling the measured width doubles its rounding
    // error too, hence the wider tolerance.
    EXPECT_NEAR(half * 2, big, 2);
    EXPECT_GT(Channels(scene->PixelAtWorld({2.f, -4.f})).r, 128);
}

TEST_F(SpriteRender, NothingIsDrawnIntoTheBars) {
    astro::test::RenderScene wide(400, 400);  // square: bars left and right
    wide.UploadSolid(0, 16, 8, kWhite);
    engine::Sprite huge = brick;
    // At 40 units the sprite is larger than the view both ways, so it would cover the bars if it
    // were not clipped.
    huge.size = {40.f, 40.f};
    wide.AddSprite(&huge, {0.f, 0.f});
    wide.Draw();
    const engine::PixelBox box = wide.renderer->viewportBox();
    // Makes sure there is a bar at all, as the next check samples the middle of it.
    ASSERT_GT(box.x, 2);
    EXPECT_EQ(Channels(wide.target->pixel(box.x / 2, 200)).r, 0);
    EXPECT_EQ(Channels(wide.target->pixel(box.x + 2, 200)).r, 255);
}

}  // namespace
