// Picture copies: a picture drawn through the cache, at its size or another, gives the software renderer's
// own pixels, whether stretched from its pixels (a streaming texture) or by the renderer; it is made once per
// size and kind of tint, but not at all when whole, untinted and at its own size; a picture of a new size
// takes a kept texture no longer drawn; small copies share a page per kind of tint; and a texture made in a
// destroyed one's place is never served its pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/heap_count.hpp"
#include "engine/sdl/offscreen_target.hpp"
#include "engine/sdl/picture_copies.hpp"
#include "tests/sdl/sdl_test_support.hpp"

namespace {

class PictureCopiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(astro::test::StartSdl());
        std::string error;
        target = engine::sdl::OffscreenTarget::create(160, 120, error);
        ASSERT_TRUE(target) << error;
        copies = std::make_unique<engine::sdl::PictureCopies>(target->renderer());
        ASSERT_TRUE(copies->active());
    }
    void TearDown() override {
        copies.reset();
        for (SDL_Texture* t : made) SDL_DestroyTexture(t);
    }

    // A 20 x 12 picture: a soft-edged gradient with see-through corners, so stretching and blending show.
    SDL_Texture* Picture(uint8_t shade, int access = SDL_TEXTUREACCESS_STATIC) {
        std::vector<uint32_t> pixels(20 * 12);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 20; ++x) {
                const auto r = static_cast<uint32_t>(x * 12);
                const auto g = static_cast<uint32_t>(y * 20);
                const uint32_t a = (x + y) % 7 == 0 ? 0u : static_cast<uint32_t>(120 + x * 6);
                pixels[static_cast<size_t>(y * 20 + x)] = r | g << 8 | uint32_t{shade} << 16 | a << 24;
            }
        }
        SDL_Texture* t = SDL_CreateTexture(target->renderer(), SDL_PIXELFORMAT_RGBA32, access, 20, 12);
        SDL_UpdateTexture(t, nullptr, pixels.data(), 20 * 4);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        made.push_back(t);
        return t;
    }

    std::vector<uint32_t> Pixels() {
        SDL_RenderFlush(target->renderer());
        std::vector<uint32_t> out;
        for (int y = 0; y < target->height(); ++y) {
            for (int x = 0; x < target->width(); ++x) out.push_back(target->pixel(x, y));
        }
        return out;
    }

    // Draws `texture` tinted and blended at `dst`, straight through SDL or through the cache.
    std::vector<uint32_t> Draw(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool cached,
                               SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
        SDL_SetRenderDrawColor(target->renderer(), 30, 50, 70, 255);
        SDL_RenderClear(target->renderer());
        SDL_SetTextureColorMod(texture, 250, 190, 120);
        SDL_SetTextureAlphaMod(texture, 200);
        SDL_SetTextureBlendMode(texture, blend);
        if (cached) {
            copies->copy(texture, src, dst);
        } else {
            SDL_RenderCopyF(target->renderer(), texture, &src, &dst);
        }
        return Pixels();
    }

    std::unique_ptr<engine::sdl::OffscreenTarget> target;
    std::unique_ptr<engine::sdl::PictureCopies> copies;
    std::vector<SDL_Texture*> made;
};

TEST_F(PictureCopiesTest, ADrawThroughTheCopiesGivesTheRenderersOwnPixels) {
    for (const int access : {SDL_TEXTUREACCESS_STATIC, SDL_TEXTUREACCESS_STREAMING}) {
        SCOPED_TRACE(access == SDL_TEXTUREACCESS_STATIC ? "stretched by the renderer"
                                                        : "stretched from the pixels");
        const uint64_t before = copies->made();
        SDL_Texture* picture = Picture(90, access);
        const SDL_Rect whole{0, 0, 20, 12};
        const SDL_Rect part{3, 2, 11, 8};
        struct Case {
            SDL_Rect src;
            SDL_FRect dst;
            SDL_BlendMode blend;
        };
        const Case cases[] = {
            {whole, {10.f, 10.f, 47.f, 29.f}, SDL_BLENDMODE_BLEND},    // larger
            {whole, {10.4f, 9.7f, 13.6f, 7.2f}, SDL_BLENDMODE_BLEND},  // smaller, between pixels
            {part, {40.f, 30.f, 66.f, 41.f}, SDL_BLENDMODE_ADD},       // part of the picture, additive
            {whole, {140.f, 100.f, 40.f, 30.f}, SDL_BLENDMODE_BLEND},  // over the target's edge
            {whole, {5.f, 5.f, 20.f, 12.f}, SDL_BLENDMODE_BLEND},      // its own size: a plain copy
        };
        for (const Case& c : cases) {
            const std::vector<uint32_t> direct = Draw(picture, c.src, c.dst, false, c.blend);
            // The first frame's draw of a size makes its copy; the next frame's draws the kept one.
            for (int draw = 0; draw < 2; ++draw) {
                copies->beginFrame();
                const std::vector<uint32_t> cached = Draw(picture, c.src, c.dst, true, c.blend);
                int differing = 0, drawn = 0;
                for (size_t i = 0; i < direct.size(); ++i) {
                    differing += direct[i] != cached[i] ? 1 : 0;
                    drawn += direct[i] != direct[0] ? 1 : 0;
                }
                EXPECT_EQ(differing, 0) << "draw " << draw << " at " << c.dst.x << "," << c.dst.y << " "
                                        << c.dst.w << "x" << c.dst.h;
                EXPECT_GT(drawn, 0);
            }
        }
        EXPECT_EQ(copies->made() - before, 5u);
    }
}

TEST_F(PictureCopiesTest, APictureOfANewSizeTakesAKeptTextureNoLongerDrawnAndShowsItsOwnPixels) {
    SDL_Texture* picture = Picture(90, SDL_TEXTUREACCESS_STREAMING);
    const SDL_Rect whole{0, 0, 20, 12};
    // A pop-up growing a pixel a frame, twice: each size drawn once a growth, the textures of a few frames
    // ago serving the sizes after them.
    const auto grow = [&] {
        for (int frame = 0; frame < 20; ++frame) {
            copies->beginFrame();
            const float w = 40.f + static_cast<float>(frame);
            const SDL_FRect dst{10.f, 10.f, w, w * 0.6f};
            const std::vector<uint32_t> direct = Draw(picture, whole, dst, false);
            EXPECT_EQ(Draw(picture, whole, dst, true), direct) << w;
        }
    };
    grow();
    const uint64_t textures = copies->texturesMade();
    EXPECT_EQ(copies->made(), 20u);
    EXPECT_LT(copies->size(), 20u);  // sizes drawn before gave their textures to later ones
    grow();
    // Made again in kept textures, each showing the renderer's own pixels.
    EXPECT_GT(copies->made(), 20u);
    EXPECT_EQ(copies->texturesMade(), textures);
}

// Sparks: many small sizes in one frame, in two kinds of tint, more than ever before. Each copy takes room in
// a page of its kind rather than a texture of its own, and shows SDL's own pixels.
TEST_F(PictureCopiesTest, ManySmallSizesAtOnceShareAPagePerKindOfTint) {
    SDL_Texture* picture = Picture(90, SDL_TEXTUREACCESS_STREAMING);
    const SDL_Rect whole{0, 0, 20, 12};
    const auto burst = [&](int first) {
        copies->beginFrame();
        for (int i = 0; i < 24; ++i) {
            const float w = static_cast<float>(first + i);
            const SDL_FRect dst{5.f + static_cast<float>(i), 5.f, w, w * 0.6f};
            const SDL_BlendMode blend = i % 2 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            const std::vector<uint32_t> direct = Draw(picture, whole, dst, false, blend);
            EXPECT_EQ(Draw(picture, whole, dst, true, blend), direct) << "size " << w;
        }
    };
    burst(6);
    EXPECT_EQ(copies->made(), 24u);
    EXPECT_EQ(copies->pages(), 2u);
    EXPECT_EQ(copies->texturesMade(), 2u);
    // The next record, all new sizes while the last ones are still fresh, fits in the same pages.
    burst(30);
    EXPECT_EQ(copies->made(), 48u);
    EXPECT_EQ(copies->texturesMade(), 2u);
}

// A bat growing wider than half a page, a frame at a time: a low, wide copy is still small, and shares a
// page rather than taking a texture for each width it passes through.
TEST_F(PictureCopiesTest, ALowWideCopyGrowingFrameByFrameSharesAPage) {
    SDL_Texture* picture = Picture(90, SDL_TEXTUREACCESS_STREAMING);
    const SDL_Rect whole{0, 0, 20, 12};
    for (int w = 124; w <= 156; w += 2) {
        copies->beginFrame();
        const SDL_FRect dst{2.f, 40.f, static_cast<float>(w), 28.f};
        const std::vector<uint32_t> direct = Draw(picture, whole, dst, false);
        EXPECT_EQ(Draw(picture, whole, dst, true), direct) << "width " << w;
    }
    EXPECT_EQ(copies->pages(), 1u);
    EXPECT_EQ(copies->texturesMade(), 1u);
}

// A pop-up that takes a size of its own every frame, for many frames: room in a page goes back once its copy
// is idle, so the pages hold what a few frames draw, not every size ever seen.
TEST_F(PictureCopiesTest, RoomOfIdleCopiesIsTakenAgainSoPagesDoNotGrowWithEverySize) {
    SDL_Texture* picture = Picture(90, SDL_TEXTUREACCESS_STREAMING);
    SDL_SetTextureColorMod(picture, 250, 190, 120);
    const SDL_Rect whole{0, 0, 20, 12};
    for (int frame = 0; frame < 400; ++frame) {
        copies->beginFrame();
        const float w = 8.f + static_cast<float>((frame * 37) % 56);
        const float h = 8.f + static_cast<float>((frame * 53) % 57);
        copies->copy(picture, whole, {4.f, 4.f, w, h});
    }
    EXPECT_EQ(copies->made(), 400u);
    EXPECT_EQ(copies->pages(), 1u);
    EXPECT_EQ(copies->texturesMade(), 1u);
    // And what is drawn is still SDL's own.
    copies->beginFrame();
    const SDL_FRect dst{10.f, 10.f, 77.f, 45.f};
    const std::vector<uint32_t> direct = Draw(picture, whole, dst, false);
    EXPECT_EQ(Draw(picture, whole, dst, true), direct);
}

// Pages made ready for every kind of tint show nothing, and a kind first drawn later (the first spark of
// tinted added light in the middle of play) then takes no page and allocates nothing.
TEST_F(PictureCopiesTest, KindsOfTintMadeReadyAheadAreFirstDrawnWithoutAPageOrAnAllocation) {
    SDL_Texture* picture = Picture(90, SDL_TEXTUREACCESS_STREAMING);
    const SDL_Rect whole{0, 0, 20, 12};
    SDL_SetRenderDrawColor(target->renderer(), 30, 50, 70, 255);
    SDL_RenderClear(target->renderer());
    const std::vector<uint32_t> before = Pixels();
    copies->prepare(SDL_PIXELFORMAT_RGBA32, SDL_BLENDMODE_BLEND);
    copies->prepare(SDL_PIXELFORMAT_RGBA32, SDL_BLENDMODE_ADD);
    EXPECT_EQ(Pixels(), before);
    EXPECT_EQ(copies->pages(), 8u);
    const uint64_t textures = copies->texturesMade();
    // SDL's queue at its working size, and the picture's pixels known, by draws that take no page.
    for (int i = 0; i < 200; ++i) SDL_RenderCopy(target->renderer(), picture, &whole, &whole);
    copies->copy(picture, whole, {0.f, 0.f, 20.f, 12.f});
    SDL_RenderFlush(target->renderer());
    const uint64_t allocations = engine::heapAllocations();
    copies->beginFrame();
    for (const SDL_BlendMode blend : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD}) {
        for (int tint = 0; tint < 4; ++tint) {
            SDL_SetTextureColorMod(picture, 255, (tint & 1) ? 120 : 255, 255);
            SDL_SetTextureAlphaMod(picture, (tint & 2) ? 180 : 255);
            SDL_SetTextureBlendMode(picture, blend);
            copies->copy(picture, whole, {10.f, 10.f, 33.f, 21.f});
        }
    }
    SDL_RenderFlush(target->renderer());
    if (engine::heapCounted()) {
        EXPECT_EQ(engine::heapAllocations() - allocations, 0u);
    }
    EXPECT_EQ(copies->texturesMade(), textures);
    EXPECT_EQ(copies->made(), 8u);
}

// More copies at once than a page holds, with two pages made ready: the second is there and already mapped.
TEST_F(PictureCopiesTest, ASecondPageMadeReadyTakesABurstWithoutAnAllocation) {
    SDL_Texture* picture = Picture(90, SDL_TEXTUREACCESS_STREAMING);
    const SDL_Rect whole{0, 0, 20, 12};
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    copies->prepare(SDL_PIXELFORMAT_RGBA32, SDL_BLENDMODE_BLEND, engine::sdl::PictureCopies::kEveryTint, 2);
    EXPECT_EQ(copies->pages(), 8u);
    for (int i = 0; i < 200; ++i) SDL_RenderCopy(target->renderer(), picture, &whole, &whole);
    copies->copy(picture, whole, {0.f, 0.f, 20.f, 12.f});
    SDL_RenderFlush(target->renderer());
    const uint64_t textures = copies->texturesMade();
    const uint64_t allocations = engine::heapAllocations();
    copies->beginFrame();
    // Six sizes near 90 x 90: four fit in a page.
    for (int i = 0; i < 6; ++i) {
        const float side = 84.f + static_cast<float>(i);
        copies->copy(picture, whole, {static_cast<float>(i * 4), 0.f, side, side});
    }
    SDL_RenderFlush(target->renderer());
    if (engine::heapCounted()) {
        EXPECT_EQ(engine::heapAllocations() - allocations, 0u);
    }
    EXPECT_EQ(copies->texturesMade(), textures);
    EXPECT_EQ(copies->pages(), 8u);
    // Only the kinds asked for.
    copies->prepare(SDL_PIXELFORMAT_RGBA32, SDL_BLENDMODE_ADD, engine::sdl::PictureCopies::kTinted);
    EXPECT_EQ(copies->pages(), 9u);
}

TEST_F(PictureCopiesTest, EachPictureSizeAndKindOfTintIsMadeOnce) {
    SDL_Texture* picture = Picture(90);
    const SDL_Rect whole{0, 0, 20, 12};
    for (int frame = 0; frame < 30; ++frame) {
        copies->beginFrame();
        // White, then tinted in a colour that changes every frame: two kinds, however the colour changes.
        SDL_SetTextureColorMod(picture, 255, 255, 255);
        copies->copy(picture, whole, {10.f, 10.f, 40.f, 24.f});
        SDL_SetTextureColorMod(picture, static_cast<Uint8>(frame * 8), 100, 100);
        copies->copy(picture, whole, {10.f, 10.f, 40.f, 24.f});
        copies->copy(picture, whole, {60.f + static_cast<float>(frame) * 0.3f, 10.f, 20.f, 12.f});
    }
    EXPECT_EQ(copies->made(), 3u);
    EXPECT_EQ(copies->size(), 3u);
}

TEST_F(PictureCopiesTest, AWholePictureUntintedAtItsOwnSizeIsDrawnWithoutACopy) {
    SDL_Texture* picture = Picture(90, SDL_TEXTUREACCESS_STREAMING);
    const SDL_Rect whole{0, 0, 20, 12};
    const SDL_FRect own{10.6f, 10.2f, 20.f, 12.f};
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_RenderClear(target->renderer());
    SDL_RenderCopyF(target->renderer(), picture, &whole, &own);
    const std::vector<uint32_t> direct = Pixels();
    SDL_RenderClear(target->renderer());
    copies->beginFrame();
    copies->copy(picture, whole, own);
    EXPECT_EQ(Pixels(), direct);
    EXPECT_EQ(copies->made(), 0u);
    // Tinted, see-through or a part of it, it is a copy still.
    SDL_SetTextureAlphaMod(picture, 200);
    copies->copy(picture, whole, own);
    SDL_SetTextureAlphaMod(picture, 255);
    copies->copy(picture, {2, 2, 10, 8}, {40.f, 40.f, 10.f, 8.f});
    SDL_SetTextureColorMod(picture, 255, 0, 0);
    copies->copy(picture, whole, own);
    EXPECT_EQ(copies->made(), 3u);
}

TEST_F(PictureCopiesTest, ATextureMadeWhereADestroyedOneWasIsStretchedAfresh) {
    const SDL_Rect whole{0, 0, 20, 12};
    const SDL_FRect dst{10.f, 10.f, 40.f, 24.f};
    SDL_Texture* first = Picture(0);
    copies->copy(first, whole, dst);
    copies->beginFrame();
    copies->copy(first, whole, dst);
    ASSERT_EQ(copies->made(), 1u);
    SDL_DestroyTexture(first);
    made.pop_back();
    // Whether or not the new texture lands at the old address, it must show its own pixels.
    SDL_Texture* second = Picture(255);
    const std::vector<uint32_t> direct = Draw(second, whole, dst, false);
    EXPECT_EQ(Draw(second, whole, dst, true), direct);
    copies->beginFrame();
    EXPECT_EQ(Draw(second, whole, dst, true), direct);
}

// Sparks and growing pop-ups pass through a new size every frame: held for later, each size's copy once
// filled the memory. Each is made once (not again when a part of the frame is drawn again), in textures
// that stay within the bound, and drawn as SDL draws it.
TEST_F(PictureCopiesTest, SizesDrawnOnlyOnceAreMadeOnceAndHeldWithinTheBound) {
    copies = std::make_unique<engine::sdl::PictureCopies>(target->renderer(), 20000);
    SDL_Texture* picture = Picture(90, SDL_TEXTUREACCESS_STREAMING);
    const SDL_Rect whole{0, 0, 20, 12};
    for (int frame = 0; frame < 40; ++frame) {
        copies->beginFrame();
        const float w = 20.f + static_cast<float>(frame) * 2.f;
        const SDL_FRect dst{10.f, 10.f, w, w * 0.6f};
        const std::vector<uint32_t> direct = Draw(picture, whole, dst, false);
        // Parts of a frame drawn again (changed rectangles, the still layer) draw the same size twice.
        copies->copy(picture, whole, dst);
        EXPECT_EQ(Draw(picture, whole, dst, true), direct) << "size " << w;
        EXPECT_LE(copies->pixels(), 20000u) << "size " << w;
    }
    EXPECT_EQ(copies->made(), 40u);
    EXPECT_LT(copies->texturesMade(), 40u);
}

// However many sizes one frame draws again, the copies stay within their bound, and what does not fit is
// still drawn.
TEST_F(PictureCopiesTest, TheCopiesNeverHoldMoreThanTheirBound) {
    copies = std::make_unique<engine::sdl::PictureCopies>(target->renderer(), 6000);
    SDL_Texture* picture = Picture(90);
    const SDL_Rect whole{0, 0, 20, 12};
    for (int frame = 0; frame < 3; ++frame) {
        copies->beginFrame();
        for (int i = 0; i < 20; ++i) {
            const SDL_FRect dst{0.f, 0.f, 30.f + static_cast<float>(i), 20.f};
            const std::vector<uint32_t> direct = Draw(picture, whole, dst, false);
            EXPECT_EQ(Draw(picture, whole, dst, true), direct) << "frame " << frame << " size " << i;
            EXPECT_LE(copies->pixels(), 6000u) << "frame " << frame << " size " << i;
        }
    }
    EXPECT_GT(copies->made(), 0u);
    // A smaller window lowers the bound at once.
    copies->setLimit(2000);
    EXPECT_LE(copies->pixels(), 2000u);
    EXPECT_GT(copies->size(), 0u) << "the most recent ones that fit stay";
}

}  // namespace
