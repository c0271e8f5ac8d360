// Art painted at the window's density is copied, not scaled: a sprite at its natural size lands on the
// screen pixel for pixel, before and after a resize that paints the art again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/rect_transform.hpp"
#include "engine/sdl/ui_layer.hpp"
#include "engine/ui_image.hpp"
#include "tests/sdl/sdl_test_support.hpp"
#include "visuals/art/art_book.hpp"
#include "visuals/content/art_scale.hpp"
#include "visuals/content/game_content.hpp"

namespace {

using astro::test::Channels;

content::ContentOptions OptionsFor(int w, int h) {
    const content::ArtScale s = content::ArtScaleFor(w, h);
    content::ContentOptions o;
    o.music = false;
    o.pixelsPerUnit = s.pixelsPerUnit;
    o.backdropWidth = s.backdropWidth;
    o.backdropHeight = s.backdropHeight;
    return o;
}

class ArtAtWindowSize : public ::testing::Test {
  protected:
    // One target large enough for both window sizes; each frame is drawn into its top left corner.
    static constexpr int kTargetW = 1280, kTargetH = 1024;

    void SetUp() override {
        ASSERT_TRUE(astro::test::StartSdl());
        scene = std::make_unique<astro::test::RenderScene>(kTargetW, kTargetH);
        ui = std::make_unique<engine::sdl::UiLayer>(scene->target->renderer(), *scene->textures, nullptr);
        scene->renderer->setUiPass(ui.get());
        content = std::make_unique<content::GameContent>(OptionsFor(540, 864));
        Upload();
    }

    // What the window does with new art: every picture uploaded again, the corners told to the UI.
    void Upload() {
        for (const auto& t : content->textures()) {
            std::string error;
            ASSERT_TRUE(
                scene->textures->upload(t.id, t.image->rgba.data(), t.image->width, t.image->height, error))
                << error;
        }
        for (const art::SpriteEntry& e : content->book().sprites) {
            if (e.corner > 0) ui->setSliceCorner(content->sprite(e.name), e.corner);
        }
    }

    void Resize(int w, int h) {
        width = w;
        height = h;
        scene->world.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
        scene->camera->setViewport(CCamera::FitViewport(w, h));
    }

    void Draw() { scene->renderer->render(scene->world, width, height); }

    // Largest channel difference between the screen near (left, top) and the sprite's atlas pixels laid
    // over the background, at the best placement within a pixel each way: small only for a 1:1 copy.
    int CopyError(const engine::Sprite& sprite, float left, float top, astro::test::Rgb under) const {
        return CopyError(content->book().atlas, sprite, left, top, under);
    }
    int CopyError(const art::Image& atlas, const engine::Sprite& sprite, float left, float top,
                  astro::test::Rgb under) const {
        int best = std::numeric_limits<int>::max();
        for (int oy = -1; oy <= 1; ++oy) {
            for (int ox = -1; ox <= 1; ++ox) {
                const int x0 = static_cast<int>(std::lround(left)) + ox;
                const int y0 = static_cast<int>(std::lround(top)) + oy;
                int worst = 0;
                for (int y = 0; y < sprite.rect.h && worst < best; ++y) {
                    for (int x = 0; x < sprite.rect.w; ++x) {
                        const uint32_t p = atlas.at(sprite.rect.x + x, sprite.rect.y + y);
                        const int a = art::AlphaOf(p);
                        const auto blend = [a](int s, int d) { return (s * a + d * (255 - a)) / 255; };
                        const auto got = Channels(scene->target->pixel(x0 + x, y0 + y));
                        worst = std::max({worst, std::abs(got.r - blend(art::RedOf(p), under.r)),
                                          std::abs(got.g - blend(art::GreenOf(p), under.g)),
                                          std::abs(got.b - blend(art::BlueOf(p), under.b))});
                    }
                }
                best = std::min(best, worst);
            }
        }
        return best;
    }

    // The worst copy error of the play sprites laid out in a row, and of the UI images at their canvas size.
    int WorstError() {
        Draw();
        const astro::test::Rgb under = Channels(scene->target->pixel(width / 2, height - 2));
        int worst = 0;
        for (size_t i = 0; i < worldSprites.size(); ++i) {
            const engine::Sprite& s = *worldSprites[i];
            const engine::Vec2 c = scene->camera->worldToScreen(worldPlaces[i]);
            worst = std::max(worst, CopyError(s, c.x - s.rect.w * 0.5f, c.y - s.rect.h * 0.5f, under));
        }
        for (engine::GameObject* o : uiObjects) {
            const auto rect = scene->world.ui().rectOf(*o);
            if (!rect) return std::numeric_limits<int>::max();
            const engine::UIImage* image = o->getComponent<engine::UIImage>();
            if (!image || !image->sprite()) return std::numeric_limits<int>::max();
            const engine::Sprite& s = *image->sprite();
            worst = std::max(worst, CopyError(s, rect->screen.centre().x - s.rect.w * 0.5f,
                                              rect->screen.centre().y - s.rect.h * 0.5f, under));
        }
        return worst;
    }

    void AddScene() {
        const char* names[] = {"CBrick.spriteRedBig", "CBrick.spriteIceSmall", "CBall.sprite3",
                               "CBat.sprite4",        "CSpaceship.sprite1",    "CBullet.sprite"};
        float x = -5.5f;
        for (const char* n : names) {
            worldSprites.push_back(content->sprite(n));
            worldPlaces.push_back({x, 6.f});
            scene->AddSprite(worldSprites.back(), worldPlaces.back());
            x += 2.1f;
        }
        // UI pieces placed at the canvas size the screens give them.
        const struct {
            const char* key;
            float size;
            engine::Vec2 at;
        } pieces[] = {{"CButtonLevel.sprite1", 190.f, {-300.f, -300.f}},
                      {"CStar.sprite1", 190.f, {0.f, -300.f}},
                      {"CDialog.spriteClose", 104.f, {300.f, -300.f}}};
        for (const auto& p : pieces) {
            engine::GameObject& o = scene->world.createObject(p.key);
            o.setPosition(p.at);
            o.addComponent<engine::RectTransform>().setSize({p.size, p.size});
            o.addComponent<engine::UIImage>().setSprite(content->sprite(p.key));
            uiObjects.push_back(&o);
        }
    }

    std::unique_ptr<astro::test::RenderScene> scene;
    std::unique_ptr<engine::sdl::UiLayer> ui;
    std::unique_ptr<content::GameContent> content;
    std::vector<const engine::Sprite*> worldSprites;
    std::vector<engine::Vec2> worldPlaces;
    std::vector<engine::GameObject*> uiObjects;
    int width = 540, height = 864;
};

TEST_F(ArtAtWindowSize, SpritesAreCopiedPixelForPixelBeforeAndAfterAResize) {
    Resize(540, 864);
    AddScene();
    EXPECT_LE(WorstError(), 2);

    // Resized to a landscape window: until the art is painted again the old pictures are scaled...
    Resize(1280, 1024);
    const uint64_t uploads = scene->textures->generation();
    EXPECT_GT(WorstError(), 20);

    // ...then painted at the new density, uploaded again and copied once more.
    const content::ArtScale scale = content::ArtScaleFor(1280, 1024);
    ASSERT_TRUE(content->AdoptArt(content::GameContent::PaintArt(scale), scale.pixelsPerUnit));
    Upload();
    EXPECT_GT(scene->textures->generation(), uploads);
    const engine::sdl::StoredTexture& atlas = scene->textures->get(content::kAtlasTexture);
    EXPECT_EQ(atlas.width, content->book().atlas.width);
    EXPECT_EQ(atlas.height, content->book().atlas.height);
    const engine::Sprite* brick = content->sprite("CBrick.spriteRedBig");
    EXPECT_EQ(brick->rect.w, 59);  // 1.28 units at 1024 / 22.4 pixels a unit
    EXPECT_EQ(worldSprites[0], brick) << "sprites keep their address across a repaint";
    const engine::Sprite* backdrop = content->sprite("CBackdrop.sprite1");
    EXPECT_EQ(backdrop->rect.w, 640);
    EXPECT_EQ(backdrop->rect.h, 1024);
    EXPECT_LE(WorstError(), 2);
}

TEST_F(ArtAtWindowSize, TheBackdropFillsTheViewPixelForPixel) {
    Resize(540, 864);
    scene->AddSprite(content->sprite("CBackdrop.sprite1"), {0.f, 0.f});
    Draw();
    const engine::Sprite& s = *content->sprite("CBackdrop.sprite1");
    ASSERT_EQ(s.rect.w, 540);
    ASSERT_EQ(s.rect.h, 864);
    EXPECT_EQ(CopyError(content->book().backdrops[1].image, s, 0.f, 0.f, {0, 0, 0}), 0);
}

TEST_F(ArtAtWindowSize, ADialogPanelKeepsItsCornersAtOneToOne) {
    Resize(540, 864);
    engine::GameObject& o = scene->world.createObject("Panel");
    o.addComponent<engine::RectTransform>().setSize({920.f, 700.f});
    o.addComponent<engine::UIImage>().setSprite(content->sprite("CDialog.spritePanel"));
    Draw();
    const auto rect = scene->world.ui().rectOf(o);
    ASSERT_TRUE(rect);
    const art::SpriteEntry* e = content->book().Find(art::kUiPanel);
    ASSERT_TRUE(e && e->corner > 0);
    // The top left corner piece is the picture's own corner, unscaled.
    engine::Sprite corner = *content->sprite("CDialog.spritePanel");
    corner.rect.w = e->corner;
    corner.rect.h = e->corner;
    const astro::test::Rgb under = Channels(scene->target->pixel(2, 2));
    EXPECT_LE(CopyError(corner, rect->screen.x, rect->screen.y, under), 2);
}

}  // namespace
