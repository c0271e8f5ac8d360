// Text cache: one render per string, size, weight and wrap; bounded growth when strings change every frame.
#include <gtest/gtest.h>

#include "engine/sdl/offscreen_target.hpp"
#include "engine/sdl/text_cache.hpp"
#include "tests/sdl/sdl_test_support.hpp"

namespace {

class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(astro::test::StartSdl());
        std::string error;
        target = engine::sdl::OffscreenTarget::create(64, 64, error);
        ASSERT_TRUE(target) << error;
        cache = std::make_unique<engine::sdl::TextCache>(target->renderer(), 8);
        ASSERT_TRUE(cache->setFonts(engine::sdl::kDefaultRegularFont, engine::sdl::kDefaultBoldFont, error))
            << error;
    }
    std::unique_ptr<engine::sdl::OffscreenTarget> target;
    std::unique_ptr<engine::sdl::TextCache> cache;
};

TEST_F(TextCacheTest, EachStringSizeWeightAndWrapIsRenderedOnce) {
    const auto* a = cache->get("SCORE", 32, true);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, 0);
    EXPECT_EQ(cache->get("SCORE", 32, true), a);
    EXPECT_EQ(cache->renders(), 1u);
    const auto* regular = cache->get("SCORE", 32, false);
    const auto* bigger = cache->get("SCORE", 48, true);
    EXPECT_EQ(cache->renders(), 3u);
    EXPECT_GT(bigger->height, a->height);
    EXPECT_NE(regular, a);
    // Wrapping a sentence to a narrow width makes it taller than one line.
    const auto* line = cache->get("Drag anywhere to move the bat.", 24, false);
    const auto* wrapped = cache->get("Drag anywhere to move the bat.", 24, false, 120);
    EXPECT_GT(wrapped->height, line->height);
    EXPECT_LE(wrapped->width, 120);
    EXPECT_EQ(cache->get("", 24, false), nullptr);
}

TEST_F(TextCacheTest, ACounterChangingEveryFrameDoesNotGrowTheCacheWithoutBound) {
    for (int frame = 0; frame < 200; ++frame) {
        cache->beginFrame();
        ASSERT_NE(cache->get("LEVEL", 20, false), nullptr);  // drawn every frame
        ASSERT_NE(cache->get(std::to_string(frame * 9), 40, true), nullptr);
        EXPECT_LE(cache->size(), 9u);
    }
    // The label drawn every frame survived every eviction.
    const uint64_t before = cache->renders();
    cache->get("LEVEL", 20, false);
    EXPECT_EQ(cache->renders(), before);
}

TEST_F(TextCacheTest, AMissingFontIsRefusedWithItsPath) {
    engine::sdl::TextCache other(target->renderer());
    std::string error;
    EXPECT_FALSE(other.setFonts("/nonexistent/font.ttf", "", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_EQ(other.get("text", 20, false), nullptr);  // texts are skipped, not a crash
}

}  // namespace
