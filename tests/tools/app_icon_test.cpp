// The application icon: a brick, a ball and a bat on a rounded tile, at every hicolor size.
#include <gtest/gtest.h>

#include "tools/icon/app_icon.hpp"
#include "visuals/art/palette.hpp"
#include "visuals/art/png.hpp"

namespace {

// The pixel at (gx, gy) on the icon's 64-unit grid.
art::Colour At(const art::Image& image, float gx, float gy) {
    const float unit = static_cast<float>(image.width) / 64.0f;
    return art::Unpack(image.at(static_cast<int>(gx * unit), static_cast<int>(gy * unit)));
}

TEST(AppIcon, EverySizeIsATileWithTransparentCorners) {
    for (int size : icon::kIconSizes) {
        const art::Image image = icon::PaintAppIcon(size);
        ASSERT_EQ(image.width, size);
        ASSERT_EQ(image.height, size);
        EXPECT_EQ(art::AlphaOf(image.at(0, 0)), 0) << size;
        EXPECT_EQ(art::AlphaOf(image.at(size - 1, size - 1)), 0) << size;
        EXPECT_EQ(art::AlphaOf(image.at(size / 2, size / 2)), 255) << size;
        // Written and read back through the PNG writer the build uses.
        art::Image back;
        std::string error;
        ASSERT_TRUE(art::DecodePng(art::EncodePng(image), back, error)) << error;
        EXPECT_EQ(back.rgba, image.rgba) << size;
    }
}

TEST(AppIcon, ShowsARedBrickAWhiteBallAndACyanBat) {
    const art::Image image = icon::PaintAppIcon(256);
    const art::Colour brick = At(image, 32.0f, 19.0f);
    EXPECT_GT(brick.r, 0.6f);
    EXPECT_LT(brick.g, 0.3f);
    const art::Colour ball = At(image, 41.5f, 36.5f);
    EXPECT_GT(ball.r + ball.g + ball.b, 2.0f);
    const art::Colour bat = At(image, 32.0f, 50.0f);
    EXPECT_GT(bat.b, bat.r + 0.2f);
    // Between them the tile shows the dark of space.
    const art::Colour gap = At(image, 20.0f, 36.0f);
    EXPECT_LT(gap.r + gap.g + gap.b, 1.2f);
}

// The mean colour of the opaque tile, each channel weighted by alpha.
art::Colour Mean(const art::Image& image) {
    double r = 0, g = 0, b = 0, a = 0;
    for (uint32_t p : image.rgba) {
        const art::Colour c = art::Unpack(p);
        r += c.r * c.a;
        g += c.g * c.a;
        b += c.b * c.a;
        a += c.a;
    }
    return {static_cast<float>(r / a), static_cast<float>(g / a), static_cast<float>(b / a), 1.f};
}

TEST(AppIcon, EverySizeHasTheColoursOfTheLargest) {
    // Stars painted at 16 pixels once covered the tile and made it nearly white.
    const art::Colour large = Mean(icon::PaintAppIcon(512));
    for (int size : icon::kIconSizes) {
        const art::Colour mean = Mean(icon::PaintAppIcon(size));
        EXPECT_NEAR(mean.r, large.r, 0.04f) << size;
        EXPECT_NEAR(mean.g, large.g, 0.04f) << size;
        EXPECT_NEAR(mean.b, large.b, 0.04f) << size;
    }
}

}  // namespace
