// Blending by pixman: on a surface without alpha (the window's kind), a copy drawn through pixman shows the
// software renderer's own pixels to within rounding, tinted or white, see-through or not, blended or added,
// stretched, clipped or over the edge; and a kept copy is drawn without an allocation.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/heap_count.hpp"
#include "engine/sdl/offscreen_target.hpp"
#include "engine/sdl/picture_copies.hpp"
#include "engine/sdl/pixman_blender.hpp"
#include "tests/sdl/sdl_test_support.hpp"

namespace {

class PixmanBlenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!engine::sdl::PixmanBlender::blends(SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888,
                                                SDL_BLENDMODE_BLEND))
            GTEST_SKIP() << "built without pixman";
        ASSERT_TRUE(astro::test::StartSdl());
        std::string error;
        target = engine::sdl::OffscreenTarget::create(160, 120, error, SDL_PIXELFORMAT_RGB888);
        ASSERT_TRUE(target) << error;
        copies = std::make_unique<engine::sdl::PictureCopies>(target->renderer());
        copies->blendOnto(target->surface());
        // A 20 x 12 gradient, its alpha from none to full, so that every weight of the blend shows.
        std::vector<uint32_t> pixels(20 * 12);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 20; ++x) {
                const auto a = static_cast<uint32_t>((x * 12 + y * 23) % 256);
                pixels[static_cast<size_t>(y * 20 + x)] =
                    static_cast<uint32_t>(x * 12) | static_cast<uint32_t>(y * 20) << 8 | 200u << 16 | a << 24;
            }
        }
        picture = SDL_CreateTexture(target->renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                    20, 12);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), 20 * 4);
        SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    }
    void TearDown() override {
        copies.reset();
        if (picture) SDL_DestroyTexture(picture);
    }

    struct Tint {
        uint8_t r, g, b, a;
        SDL_BlendMode blend;
    };

    // The target after `picture` is drawn over a background with some colour in every channel.
    std::vector<uint32_t> Draw(const Tint& t, const SDL_FRect& dst, const SDL_Rect* clip,
                               bool throughCopies) {
        SDL_Renderer* r = target->renderer();
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 30, 150, 240, 255);
        SDL_RenderClear(r);
        SDL_RenderSetClipRect(r, clip);
        SDL_SetTextureColorMod(picture, t.r, t.g, t.b);
        SDL_SetTextureAlphaMod(picture, t.a);
        SDL_SetTextureBlendMode(picture, t.blend);
        const SDL_Rect whole{0, 0, 20, 12};
        if (throughCopies) {
            copies->copy(picture, whole, dst);
        } else {
            SDL_RenderCopyF(r, picture, &whole, &dst);
        }
        SDL_RenderFlush(r);
        std::vector<uint32_t> out;
        for (int y = 0; y < target->height(); ++y) {
            for (int x = 0; x < target->width(); ++x) out.push_back(target->pixel(x, y));
        }
        return out;
    }

    std::unique_ptr<engine::sdl::OffscreenTarget> target;
    std::unique_ptr<engine::sdl::PictureCopies> copies;
    SDL_Texture* picture = nullptr;
};

TEST_F(PixmanBlenderTest, ACopyBlendedByPixmanShowsTheRenderersOwnPixelsToWithinRounding) {
    const Tint tints[] = {
        {255, 255, 255, 255, SDL_BLENDMODE_BLEND},  // white
        {255, 255, 255, 140, SDL_BLENDMODE_BLEND},  // see-through
        {250, 90, 10, 255, SDL_BLENDMODE_BLEND},    // tinted
        {40, 200, 120, 90, SDL_BLENDMODE_BLEND},    // tinted and see-through
        {255, 255, 255, 255, SDL_BLENDMODE_ADD},    // added light
        {230, 120, 255, 170, SDL_BLENDMODE_ADD},    // added, tinted and see-through
    };
    const SDL_Rect clip{20, 15, 50, 30};
    struct Place {
        SDL_FRect dst;
        const SDL_Rect* clip;
    };
    const Place places[] = {
        {{10.f, 10.f, 47.f, 29.f}, nullptr},    // stretched
        {{9.6f, 20.3f, 14.f, 7.f}, nullptr},    // shrunk, between pixels
        {{140.f, 100.f, 40.f, 30.f}, nullptr},  // over the edge
        {{-8.f, -5.f, 40.f, 30.f}, nullptr},    // over the top left edge
        {{10.f, 10.f, 80.f, 50.f}, &clip},      // clipped on every side
    };
    const auto inside = [&](size_t i) {
        const int x = static_cast<int>(i) % target->width(), y = static_cast<int>(i) / target->width();
        return x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
    };
    for (const Tint& t : tints) {
        for (const Place& p : places) {
            SCOPED_TRACE(::testing::Message() << "tint " << int{t.r} << "," << int{t.g} << "," << int{t.b}
                                              << "," << int{t.a} << " blend " << t.blend << " at " << p.dst.x
                                              << "," << p.dst.y << (p.clip ? " clipped" : ""));
            // SDL stretches a clipped picture from a shifted source; the copy is stretched whole, then
            // clipped: inside the clip it matches the picture drawn without one, outside it nothing is drawn.
            std::vector<uint32_t> direct = Draw(t, p.dst, nullptr, false);
            if (p.clip) {
                for (size_t i = 0; i < direct.size(); ++i) {
                    if (!inside(i)) direct[i] = direct[0];
                }
            }
            const uint64_t blended = copies->blended();
            copies->beginFrame();
            const std::vector<uint32_t> mixed = Draw(t, p.dst, p.clip, true);
            EXPECT_EQ(copies->blended(), blended + 1);
            int far = 0, drawn = 0;
            for (size_t i = 0; i < direct.size(); ++i) {
                int worst = 0;
                for (int shift : {0, 8, 16}) {
                    const int d = static_cast<int>(direct[i] >> shift & 255);
                    const int m = static_cast<int>(mixed[i] >> shift & 255);
                    worst = std::max(worst, std::abs(d - m));
                }
                // SDL truncates where pixman rounds, twice over for a tinted see-through pixel.
                far += worst > 3 ? 1 : 0;
                drawn += (direct[i] & 0xffffff) != (direct[0] & 0xffffff) ? 1 : 0;
            }
            EXPECT_EQ(far, 0);
            EXPECT_GT(drawn, 0);
        }
    }
}

TEST_F(PixmanBlenderTest, AKeptCopyIsBlendedWithoutAnAllocation) {
    const Tint tints[] = {{250, 90, 10, 120, SDL_BLENDMODE_BLEND}, {230, 120, 255, 170, SDL_BLENDMODE_ADD}};
    const SDL_FRect dst{10.f, 10.f, 47.f, 29.f};
    for (const Tint& t : tints) Draw(t, dst, nullptr, true);
    copies->beginFrame();
    const SDL_Rect whole{0, 0, 20, 12};
    const uint64_t allocations = engine::heapAllocations();
    for (const Tint& t : tints) {
        SDL_SetTextureColorMod(picture, t.r, t.g, t.b);
        SDL_SetTextureAlphaMod(picture, t.a);
        SDL_SetTextureBlendMode(picture, t.blend);
        copies->copy(picture, whole, dst);
    }
    SDL_RenderFlush(target->renderer());
    if (engine::heapCounted()) {
        EXPECT_EQ(engine::heapAllocations() - allocations, 0u);
    }
    EXPECT_EQ(copies->blended(), 4u);
}

}  // namespace
