// Text cache: one render per string, size, weight and wrap; bounded growth when strings change every frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/sdl/offscreen_target.hpp"
#include "engine/sdl/text_cache.hpp"
#include "tests/sdl/sdl_test_support.hpp"

namespace {

// Exercises a text cache against an offscreen SDL target, both by counting what it renders and by
// reading back the pixels it yields. The fixture creates the target, then a small cache on that
// target's renderer, then loads the fonts, and each step needs the one before it. The cases cover
// reuse of whole-string textures, eviction, numbers assembled from glyph copies, and the refusal
// of a missing font. The pixel comparison goes through GlyphMismatches, which draws one text by
// both routes on the same target and compares the results.
class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(astro::test::StartSdl());
        std::string error;
        target = engine::sdl::OffscreenTarget::create(600, 120, error);
        ASSERT_TRUE(target) << error;
        // The limit of 8 is kept small so that a few frames of changing text already force
        // evictions; the growth case's bound of 9 follows from it.
        cache = std::make_unique<engine::sdl::TextCache>(target->renderer(), 8);
        ASSERT_TRUE(cache->setFonts(engine::sdl::kDefaultRegularFont, engine::sdl::kDefaultBoldFont, error))
            << error;
    }
    std::unique_ptr<engine::sdl::OffscreenTarget> target;
    // Declared after the target so that it is destroyed first, while the renderer it was built on
    // still exists.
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
    // One render for bold 32 and one each for regular 32 and bold 48; the repeated request added
    // none.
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
        // The number is new in each frame (0, 9, 18 and so on up to 1791), so 200 strings pass
        // through a cache limited to 8.
        ASSERT_NE(cache->get(std::to_string(frame * 9), 40, true), nullptr);
        EXPECT_LE(cache->size(), 9u);
    }
    // The label drawn every frame survived every eviction.
    const uint64_t before = cache->renders();
    cache->get("LEVEL", 20, false);
    EXPECT_EQ(cache->renders(), before);
}

// Draws `text` on the cache's grey target both ways, as the UI layer does, and returns the pixels that
// differ; `inked` counts those the text changed at all, so that a blank drawing cannot pass.
int GlyphMismatches(engine::sdl::TextCache& cache, engine::sdl::OffscreenTarget& target,
                    const std::string& text, int size, bool bold, int wrap, int& inked, std::string& why) {
    const engine::sdl::TextTexture* t = cache.get(text, size, bold, wrap);
    engine::sdl::GlyphLine line;
    if (!t || !cache.glyphLine(text, size, bold, line)) {
        why = "not drawn";
        return -1;
    }
    // Both routes must report the same box, because the whole texture and the glyph copies are
    // placed from the same rectangle.
    if (t->width != line.width || t->height != line.height) {
        why = "box " + std::to_string(line.width) + "x" + std::to_string(line.height) + " instead of " +
              std::to_string(t->width) + "x" + std::to_string(t->height);
        return -1;
    }
    SDL_Renderer* r = target.renderer();
    const SDL_Rect at{7, 5, t->width, t->height};
    const auto draw = [&](bool whole) {
        SDL_SetRenderDrawColor(r, 40, 60, 90, 255);
        SDL_RenderClear(r);
        int failed = 0;
        if (whole) {
            // Colour modulation is state held by the texture, so it is set here and again for each
            // glyph's texture before copying.
            SDL_SetTextureColorMod(t->texture, 255, 220, 120);
            failed += SDL_RenderCopy(r, t->texture, nullptr, &at) != 0 ? 1 : 0;
        } else {
            for (int i = 0; i < line.count; ++i) {
                const engine::sdl::GlyphCopy& g = line.glyphs[i];
                // A glyph's x counts from the line's left edge, while y is the line's top for
                // every glyph.
                const SDL_Rect piece{at.x + g.x, at.y, g.width, g.height};
                SDL_SetTextureColorMod(g.texture, 255, 220, 120);
                failed += SDL_RenderCopy(r, g.texture, nullptr, &piece) != 0 ? 1 : 0;
            }
        }
        // SDL may batch draw calls, so they are flushed before the pixels are read.
        SDL_RenderFlush(r);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) pixels.push_back(target.pixel(x, y));
        }
        // A non-empty reason doubles as the failure flag tested after both drawings, so the caller
        // has to pass in an empty string.
        if (failed) why = SDL_GetError();
        return pixels;
    };
    const std::vector<uint32_t> whole = draw(true);
    const std::vector<uint32_t> copies = draw(false);
    if (!why.empty()) return -1;
    int mismatches = 0;
    inked = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        mismatches += whole[i] != copies[i] ? 1 : 0;
        // The first pixel is background, since the text starts at (7, 5); whatever differs from it
        // was changed by the text.
        inked += whole[i] != whole[0] ? 1 : 0;
    }
    return mismatches;
}

TEST_F(TextCacheTest, NumbersDrawnFromCachedGlyphsMatchTheWholeLinePixelForPixel) {
    const char* texts[] = {"0",       "1234567890", "+50", "-7",   "12:05", "99%", "3/60",
                           "1,234.5", "111",        "74",  "4747", "+1000", "9s",  "10s"};
    for (const int size : {6, 9, 11, 12, 13, 14, 15, 16, 20, 24, 27, 33, 40, 48, 61, 75, 96}) {
        for (const bool bold : {false, true}) {
            // The wrap width reaches only the whole-string texture, as glyphLine takes none.
            for (const int wrap : {0, 500}) {
                for (const char* text : texts) {
                    const std::string where = '"' + std::string(text) + "\" at " + std::to_string(size) +
                                              (bold ? " bold" : " regular") + " wrap " + std::to_string(wrap);
                    engine::sdl::GlyphLine line;
                    // At the smallest sizes some glyphs ink the next one's first column; such lines stay
                    // whole.
                    if (!cache->glyphLine(text, size, bold, line)) {
                        // Refusing to lay out a line is accepted below size 16 only; from 16 up,
                        // every text in the list must come from glyphs.
                        EXPECT_LT(size, 16) << where;
                        continue;
                    }
                    std::string why;
                    int inked = 0;
                    // A result of -1 fails this check too, and the reason is then printed after
                    // the case's description.
                    EXPECT_EQ(GlyphMismatches(*cache, *target, text, size, bold, wrap, inked, why), 0)
                        << where << ": " << why;
                    EXPECT_GT(inked, 0) << where;
                }
            }
        }
    }
}

TEST_F(TextCacheTest, AChangingNumberIsLaidOutFromGlyphsWithoutNewTextures) {
    engine::sdl::GlyphLine line;
    ASSERT_TRUE(cache->glyphLine("0", 40, true, line));
    // Read after the first layout, so whatever that one needed is not counted against the loop.
    const uint64_t renders = cache->renders();
    for (int value = 0; value < 500; value += 7) {
        ASSERT_TRUE(cache->glyphLine(std::to_string(value), 40, true, line));
        // One glyph copy per character: 0 gives 1, 497 gives 3.
        EXPECT_EQ(line.count, static_cast<int>(std::to_string(value).size()));
    }
    EXPECT_EQ(cache->renders(), renders);
    // Words, spaces and line breaks are whole strings of their own.
    for (const char* text : {"SCORE", "1 2", "12\n34", "", "x2", "secs"})
        EXPECT_FALSE(cache->glyphLine(text, 40, true, line)) << text;
}

TEST_F(TextCacheTest, AMissingFontIsRefusedWithItsPath) {
    engine::sdl::TextCache other(target->renderer());
    std::string error;
    // The bold path is empty, yet the error has to name the regular font's path.
    EXPECT_FALSE(other.setFonts("/nonexistent/font.ttf", "", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_EQ(other.get("text", 20, false), nullptr);  // texts are skipped, not a crash
    engine::sdl::GlyphLine line;
    EXPECT_FALSE(other.glyphLine("42", 20, false, line));
}

}  // namespace
