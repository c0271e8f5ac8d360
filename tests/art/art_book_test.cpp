// Tests of the generated atlas: catalogue names and sizes, the looks that play depends on, packing and
// padding.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "visuals/art/art_book.hpp"
#include "visuals/art/palette.hpp"

namespace {
using COLOUR = CBrickKinds::COLOUR;

using art::ArtBook;
using art::SpriteEntry;

// Checks the generated art at two levels. The ArtBookTest cases share one book painted with the
// default options and look into its names, sizes, pixels and packing, while the ArtGeneration
// cases paint their own books to see what density, thread count and bad options change. Most
// lookups go by sprite name, from a name function or a literal, to an entry whose rectangle
// locates the pixels in the atlas. The shared book is handed out as const, so the order of the
// cases does not matter.
class ArtBookTest : public ::testing::Test {
  protected:
    // Painting happens once for the suite, not once per test. Book() dereferences this pointer, so
    // it may be called only between suite set-up and tear-down.
    static void SetUpTestSuite() { book_ = new ArtBook(art::GenerateArt()); }
    static void TearDownTestSuite() {
        delete book_;
        book_ = nullptr;
    }
    static const ArtBook& Book() { return *book_; }

    // ASSERT_NE cannot be used in a function that returns a value, so a missing sprite is reported
    // by EXPECT_NE and then read as 0, a fully transparent pixel.
    static uint32_t Centre(const std::string& name) {
        const SpriteEntry* e = Book().Find(name);
        EXPECT_NE(e, nullptr) << name;
        return e ? Book().atlas.at(e->x + e->w / 2, e->y + e->h / 2) : 0u;
    }

    // Averages alpha over the whole rectangle and scales it to 0 to 1. An unknown name extracts an
    // empty image and gives 0.0 without dividing by zero, so it fails the checks that set a lower
    // bound.
    static double MeanAlpha(const std::string& name) {
        const art::Image img = Book().Extract(name);
        double sum = 0.0;
        for (uint32_t p : img.rgba) sum += art::AlphaOf(p);
        return img.rgba.empty() ? 0.0 : sum / static_cast<double>(img.rgba.size()) / 255.0;
    }

  private:
    static ArtBook* book_;
};

ArtBook* ArtBookTest::book_ = nullptr;

struct Expected {
    std::string name;
    float w, h;
};

// Sizes are in world units. The list holds 42 bricks, 40 ball and bat pieces, 6 spaceships and the
// bullet, 89 sprites in all.
std::vector<Expected> ExpectedSprites() {
    std::vector<Expected> v;
    for (int k = 1; k <= 21; ++k) {
        v.push_back({art::BrickSpriteName(k, false), 1.28f, 0.64f});
        v.push_back({art::BrickSpriteName(k, true), 0.64f, 0.64f});
    }
    // Each colour has one ball and three bat pieces: 0 and 2 are the narrow end caps, 1 the wider
    // centre.
    for (int c = 1; c <= 10; ++c) {
        v.push_back({art::BallSpriteName(c), 0.64f, 0.64f});
        v.push_back({art::BatSpriteName(0, c), 0.32f, 0.64f});
        v.push_back({art::BatSpriteName(1, c), 0.64f, 0.64f});
        v.push_back({art::BatSpriteName(2, c), 0.32f, 0.64f});
    }
    for (int t = 1; t <= 6; ++t) v.push_back({art::SpaceshipSpriteName(t), 1.28f, 1.1f});
    v.push_back({"bullet", 0.32f, 0.74f});
    return v;
}

TEST_F(ArtBookTest, CatalogueHasEveryPlaySpriteAtItsWorldSize) {
    for (const Expected& x : ExpectedSprites()) {
        const SpriteEntry* e = Book().Find(x.name);
        ASSERT_NE(e, nullptr) << x.name;
        // The default density is 100 pixels a unit, so the tolerance of 0.011 forgives a size
        // rounded by one pixel, 0.01 units, and no more.
        EXPECT_NEAR(e->worldWidth, x.w, 0.011f) << x.name;
        EXPECT_NEAR(e->worldHeight, x.h, 0.011f) << x.name;
    }
    // The names a scene needs by table are spelled out once, not guessed.
    EXPECT_EQ(art::BrickSpriteName(12, true), "brickStone2Small");
    EXPECT_EQ(art::BrickSpriteName(21, false), "brickTimerBig");
    EXPECT_EQ(art::BatSpriteName(1, 4), "batCentreGreen");
    EXPECT_EQ(art::SpaceshipSpriteName(6), "spaceshipLife");
    // Kinds run from 1 to 21 and ball colours from 1 to 10, so 0, 22 and 11 probe just outside the
    // tables.
    EXPECT_EQ(art::BrickSpriteName(0, false), "");
    EXPECT_EQ(art::BrickSpriteName(22, false), "");
    EXPECT_EQ(art::BallSpriteName(11), "");
}

TEST_F(ArtBookTest, CatalogueHasPopupsParticlesAndUiPieces) {
    std::vector<std::string> names;
    // Scores have pictures for 10 to 100 in tens and for 1000, which is why 55 is used below as a
    // number without one.
    for (int s = 10; s <= 100; s += 10) names.push_back(art::ScoreSpriteName(s));
    names.push_back(art::ScoreSpriteName(1000));
    for (int b = 1; b <= 10; ++b) names.push_back(art::BonusSpriteName(b));
    for (std::string_view n :
         {art::kParticleDot, art::kParticleSpark, art::kParticleStar, art::kParticleSmoke, art::kUiPanel,
          art::kUiPause, art::kUiButton, art::kUiStarLit, art::kUiStarUnlit}) {
        names.emplace_back(n);
    }
    for (const std::string& n : names) {
        const SpriteEntry* e = Book().Find(n);
        ASSERT_NE(e, nullptr) << n;
        EXPECT_GT(e->w, 0);
        EXPECT_GT(e->h, 0);
        // A sprite can have a name and a size and still be unpainted; at least 2 percent mean
        // opacity shows that something was drawn.
        EXPECT_GT(MeanAlpha(n), 0.02) << n << " is empty";
    }
    EXPECT_EQ(art::ScoreSpriteName(55), "");
    EXPECT_EQ(art::BonusSpriteName(0), "");
    // Wider numbers make wider pop-ups.
    EXPECT_GT(Book().Find("score1000")->w, Book().Find("score100")->w);
    EXPECT_GT(Book().Find("score100")->w, Book().Find("score10")->w);
    EXPECT_GT(Book().Find("bonus10")->w, Book().Find("bonus9")->w);
}

TEST_F(ArtBookTest, NamesAreUnique) {
    std::set<std::string> seen;
    // insert reports false in second when the name is already in the set. Find takes nothing but a
    // name, so duplicates could not be told apart.
    for (const SpriteEntry& e : Book().sprites) EXPECT_TRUE(seen.insert(e.name).second) << e.name;
}

TEST_F(ArtBookTest, ColouredBricksShowTheExactPaletteColourAtTheirCentre) {
    // The literal pins the red itself; the loop below compares with the palette and would follow
    // any change made there.
    EXPECT_EQ(Centre("brickRedBig"), art::Pack(art::Rgb(223, 14, 25)));
    for (int k = 1; k <= 10; ++k) {
        const uint32_t want = art::Pack(art::PaletteColour(k));
        EXPECT_EQ(Centre(art::BrickSpriteName(k, false)), want) << k;
        EXPECT_EQ(Centre(art::BrickSpriteName(k, true)), want) << k;
    }
}

TEST_F(ArtBookTest, BricksHaveABevelledEdge) {
    // Not a flat rectangle: the rim differs from the centre on both the lit and the shaded side.
    const SpriteEntry* e = Book().Find("brickBlueBig");
    ASSERT_NE(e, nullptr);
    const uint32_t centre = Book().atlas.at(e->x + e->w / 2, e->y + e->h / 2);
    // Row 2 and row h - 3 mirror each other: in a brick 64 pixels high they are rows 2 and 61,
    // each two pixels in from its edge.
    const uint32_t top = Book().atlas.at(e->x + e->w / 2, e->y + 2);
    const uint32_t bottom = Book().atlas.at(e->x + e->w / 2, e->y + e->h - 3);
    EXPECT_GT(art::GreenOf(top), art::GreenOf(centre));
    EXPECT_LT(art::BlueOf(bottom), art::BlueOf(centre));
}

TEST_F(ArtBookTest, IceIsTranslucentAndInvisibleIsMostlyTransparent) {
    for (bool small : {false, true}) {
        // The centre must lie strictly between alpha 40 and 190 of 255: visible, yet clearly
        // see-through. The mean below 0.75 then keeps the rest of the brick from being solid.
        const uint32_t ice = Centre(art::BrickSpriteName(art::KindValue(COLOUR::ICE), small));
        EXPECT_GT(art::AlphaOf(ice), 40);
        EXPECT_LT(art::AlphaOf(ice), 190);
        EXPECT_LT(MeanAlpha(art::BrickSpriteName(art::KindValue(COLOUR::ICE), small)), 0.75);

        const std::string invisible = art::BrickSpriteName(art::KindValue(COLOUR::INVISIBLE), small);
        EXPECT_LT(art::AlphaOf(Centre(invisible)), 30);
        EXPECT_LT(MeanAlpha(invisible), 0.15);
        EXPECT_GT(MeanAlpha(invisible), 0.0);  // a faint outline, not nothing
    }
    // Every other brick is solid in its middle.
    for (int k = 1; k <= 21; ++k) {
        // Ice and invisible are left out because the checks above require their centres to be
        // translucent.
        if (k == art::KindValue(COLOUR::ICE) || k == art::KindValue(COLOUR::INVISIBLE)) continue;
        EXPECT_EQ(art::AlphaOf(Centre(art::BrickSpriteName(k, false))), 255) << k;
    }
}

TEST_F(ArtBookTest, StoneCracksMoreAtEachStage) {
    auto darkPixels = [](const art::Image& img) {
        int n = 0;
        // Adds 1 for each nearly opaque pixel with little red, taken as a crack. The alpha test
        // keeps out transparent pixels, whose red may also be 0.
        for (uint32_t p : img.rgba) n += art::AlphaOf(p) > 200 && art::RedOf(p) < 70;
        return n;
    };
    for (bool small : {false, true}) {
        const int s1 =
            darkPixels(Book().Extract(art::BrickSpriteName(art::KindValue(COLOUR::STONE1), small)));
        const int s2 =
            darkPixels(Book().Extract(art::BrickSpriteName(art::KindValue(COLOUR::STONE2), small)));
        const int s3 =
            darkPixels(Book().Extract(art::BrickSpriteName(art::KindValue(COLOUR::STONE3), small)));
        // Both comparisons are strict, so two stages with the same number of dark pixels fail, at
        // either brick size.
        EXPECT_LT(s1, s2) << small;
        EXPECT_LT(s2, s3) << small;
    }
}

TEST_F(ArtBookTest, SmallBricksAreHalfABigBrickWide) {
    for (int k = 1; k <= 21; ++k) {
        const SpriteEntry* big = Book().Find(art::BrickSpriteName(k, false));
        const SpriteEntry* small = Book().Find(art::BrickSpriteName(k, true));
        // Both pointers are checked together before any field is read; a failure ends the test
        // instead of dereferencing null.
        ASSERT_TRUE(big && small);
        EXPECT_EQ(small->w * 2, big->w);
        EXPECT_EQ(small->h, big->h);
        EXPECT_EQ(big->w, 128);
        EXPECT_EQ(big->h, 64);
    }
}

TEST_F(ArtBookTest, BatCentreVariesOnlyVerticallySoItStretches) {
    for (int c = 1; c <= 10; ++c) {
        const art::Image img = Book().Extract(art::BatSpriteName(1, c));
        // Compares each pixel with the first one in its row. Equal columns mean the piece can be
        // drawn at any width without smearing, and ASSERT_EQ stops at the first difference instead
        // of reporting thousands.
        for (int y = 0; y < img.height; ++y) {
            for (int x = 1; x < img.width; ++x)
                ASSERT_EQ(img.at(x, y), img.at(0, y)) << c << " at " << x << "," << y;
        }
    }
}

TEST_F(ArtBookTest, BatPiecesJoinWithoutASeam) {
    // The end caps meet the centre piece in the same tube colours along the joint.
    const art::Image left = Book().Extract(art::BatSpriteName(0, 4));
    const art::Image centre = Book().Extract(art::BatSpriteName(1, 4));
    const art::Image right = Book().Extract(art::BatSpriteName(2, 4));
    // The touching columns are the last of the left cap and the first of the right one. Column 0
    // can stand for both sides of the centre piece because all its columns are alike.
    for (int y = 0; y < centre.height; ++y) {
        EXPECT_EQ(left.at(left.width - 1, y), centre.at(0, y)) << y;
        EXPECT_EQ(right.at(0, y), centre.at(0, y)) << y;
    }
}

TEST_F(ArtBookTest, SpritesDoNotOverlapAndStayInsideTheAtlas) {
    const auto& s = Book().sprites;
    // The shared book was painted with default options, so the default padding is the one to allow
    // for around its sprites.
    const int pad = art::ArtOptions{}.padding;
    for (size_t i = 0; i < s.size(); ++i) {
        EXPECT_GE(s[i].x - pad, 0) << s[i].name;
        EXPECT_GE(s[i].y - pad, 0) << s[i].name;
        EXPECT_LE(s[i].x + s[i].w + pad, Book().atlas.width) << s[i].name;
        EXPECT_LE(s[i].y + s[i].h + pad, Book().atlas.height) << s[i].name;
        // Starting at i + 1 compares each pair once and never a sprite with itself.
        for (size_t j = i + 1; j < s.size(); ++j) {
            // Padded rectangles are disjoint, so even the repeated edges never touch a neighbour.
            const bool apart = s[i].x + s[i].w + pad <= s[j].x - pad ||
                               s[j].x + s[j].w + pad <= s[i].x - pad ||
                               s[i].y + s[i].h + pad <= s[j].y - pad || s[j].y + s[j].h + pad <= s[i].y - pad;
            // Two rectangles are apart if one ends before the other begins on either axis. The end
            // is exclusive, so touching is allowed: with padding 2, a sprite at x 2 and 128 wide
            // ends at 132, and its neighbour may start at 134.
            EXPECT_TRUE(apart) << s[i].name << " overlaps " << s[j].name;
        }
    }
}

TEST_F(ArtBookTest, PaddingRepeatsTheSpriteEdge) {
    // Filtering at a sprite's border must sample its own edge, not a neighbour or empty space.
    for (const std::string name : {"brickRedBig", "batCentreGreen", "brickSolidSmall"}) {
        const SpriteEntry* e = Book().Find(name);
        ASSERT_NE(e, nullptr);
        const art::Image& a = Book().atlas;
        EXPECT_EQ(a.at(e->x - 1, e->y + e->h / 2), a.at(e->x, e->y + e->h / 2)) << name;
        EXPECT_EQ(a.at(e->x + e->w, e->y + e->h / 2), a.at(e->x + e->w - 1, e->y + e->h / 2)) << name;
        // Looks two pixels out where the side checks look one, so the top edge must be repeated at
        // least two deep.
        EXPECT_EQ(a.at(e->x + e->w / 2, e->y - 2), a.at(e->x + e->w / 2, e->y)) << name;
        // Diagonally outside the rectangle, the padding must hold the corner pixel itself.
        EXPECT_EQ(a.at(e->x + e->w + 1, e->y + e->h + 1), a.at(e->x + e->w - 1, e->y + e->h - 1)) << name;
    }
}

TEST_F(ArtBookTest, PopupsAreWhiteGlyphsWithADarkRim) {
    for (int s = 10; s <= 100; s += 10) {
        const art::Image img = Book().Extract(art::ScoreSpriteName(s));
        int white = 0, rim = 0;
        for (uint32_t p : img.rgba) {
            // Soft, partly transparent edge pixels are skipped, so only solid fill and solid rim
            // are counted.
            if (art::AlphaOf(p) < 250) continue;
            if (art::RedOf(p) > 245 && art::GreenOf(p) > 245 && art::BlueOf(p) > 245) ++white;
            // Blue is left unchecked, so a dark blue rim counts as well as a black one.
            if (art::RedOf(p) < 40 && art::GreenOf(p) < 40) ++rim;
        }
        EXPECT_GT(white, 50) << s;
        EXPECT_GT(rim, 50) << s;
    }
}

TEST_F(ArtBookTest, SpaceshipsLookDifferentFromEachOther) {
    std::vector<art::Image> ships;
    for (int t = 1; t <= 6; ++t) ships.push_back(Book().Extract(art::SpaceshipSpriteName(t)));
    for (size_t i = 0; i < ships.size(); ++i) {
        for (size_t j = i + 1; j < ships.size(); ++j) {
            size_t differing = 0;
            // All six ships have the same size, so one index means the same position in both
            // pictures.
            for (size_t k = 0; k < ships[i].rgba.size(); ++k)
                differing += ships[i].rgba[k] != ships[j].rgba[k];
            // More than a tenth of the pixels must differ. At 128 by 110 that is over 1408 of
            // 14080, more than a small badge or a few stray pixels would give.
            EXPECT_GT(differing, ships[i].rgba.size() / 10) << i + 1 << " vs " << j + 1;
        }
    }
}

TEST_F(ArtBookTest, BackdropsArePortraitOpaqueAndDifferent) {
    const art::BackdropImage* menu = Book().FindBackdrop(art::kBackdropMenu);
    const art::BackdropImage* space = Book().FindBackdrop(art::kBackdropSpace);
    ASSERT_TRUE(menu && space);
    for (const art::BackdropImage* b : {menu, space}) {
        EXPECT_EQ(b->image.width, 540);
        EXPECT_EQ(b->image.height, 864);
        // The world size has the same proportions as the pixels, 14 / 22.4 = 540 / 864 = 0.625, so
        // the picture is not stretched.
        EXPECT_FLOAT_EQ(b->worldWidth, 14.0f);
        EXPECT_FLOAT_EQ(b->worldHeight, 22.4f);
        EXPECT_TRUE(std::all_of(b->image.rgba.begin(), b->image.rgba.end(),
                                [](uint32_t p) { return art::AlphaOf(p) == 255; }));
    }
    EXPECT_NE(menu->image.rgba, space->image.rgba);
}

TEST(ArtGeneration, SameOptionsGiveTheSameBytesWhateverTheThreadCount) {
    art::ArtOptions one;
    one.threads = 1;
    one.backdropWidth = 90;
    // Copied from one, so the thread count is the only option that differs and any change in the
    // bytes comes from it.
    art::ArtOptions many = one;
    many.threads = 4;
    const ArtBook a = art::GenerateArt(one);
    const ArtBook b = art::GenerateArt(many);
    EXPECT_EQ(a.atlas.width, b.atlas.width);
    EXPECT_EQ(a.atlas.rgba, b.atlas.rgba);
    ASSERT_EQ(a.backdrops.size(), 2u);
    EXPECT_EQ(a.backdrops[1].image.rgba, b.backdrops[1].image.rgba);
    // The sizes must match before the loop indexes both lists with the same i.
    ASSERT_EQ(a.sprites.size(), b.sprites.size());
    for (size_t i = 0; i < a.sprites.size(); ++i) {
        EXPECT_EQ(a.sprites[i].name, b.sprites[i].name);
        EXPECT_EQ(a.sprites[i].x, b.sprites[i].x);
        EXPECT_EQ(a.sprites[i].y, b.sprites[i].y);
    }
}

TEST(ArtGeneration, PixelDensityScalesPixelsButNotWorldSizes) {
    art::ArtOptions hi;
    hi.pixelsPerUnit = 200.0f;
    hi.backdrops = false;
    const ArtBook book = art::GenerateArt(hi);
    const SpriteEntry* brick = book.Find("brickRedBig");
    const SpriteEntry* ship = book.Find("spaceshipLaser");
    ASSERT_TRUE(brick && ship);
    // Twice the default density doubles the pixels, 1.28 x 200 = 256 and 1.1 x 200 = 220, while
    // the world sizes stay put.
    EXPECT_EQ(brick->w, 256);
    EXPECT_EQ(brick->h, 128);
    EXPECT_FLOAT_EQ(brick->worldWidth, 1.28f);
    EXPECT_EQ(ship->h, 220);
    EXPECT_FLOAT_EQ(ship->worldHeight, 1.1f);
    EXPECT_EQ(book.atlas.at(brick->x + brick->w / 2, brick->y + brick->h / 2),
              art::Pack(art::Rgb(223, 14, 25)));
    EXPECT_TRUE(book.backdrops.empty());
}

TEST(ArtGeneration, OutOfRangeDensitiesAreClampedNotObeyed) {
    art::ArtOptions o;
    o.backdrops = false;
    // NaN compares false with every bound, so an ordinary range check can miss it; it is tried
    // apart from the plain negative number.
    o.pixelsPerUnit = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(art::GenerateArt(o).Find("brickRedBig")->w, 128);  // the default density
    // Raised to the minimum of 8, this gives 1.28 x 8 = 10.24, which becomes 10 pixels.
    o.pixelsPerUnit = -5.0f;
    EXPECT_EQ(art::GenerateArt(o).Find("brickRedBig")->w, 10);  // the lowest density, 8 px per unit
}

TEST(ArtGeneration, UnknownSpriteNamesFindNothing) {
    art::ArtOptions o;
    o.pixelsPerUnit = 20.0f;
    o.backdrops = false;
    const ArtBook book = art::GenerateArt(o);
    EXPECT_EQ(book.Find("brickPurpleBig"), nullptr);
    // Extract returns an image and not a pointer, so an unknown name shows as zero width where
    // Find gives null.
    EXPECT_EQ(book.Extract("nothing").width, 0);
    EXPECT_EQ(book.FindBackdrop("backdrop2"), nullptr);
}

TEST(ArtGeneration, AWindowsDensityGivesTheSameBytesEachTimeAndASmallerAtlas) {
    // What a 540 x 864 window paints: 38.6 pixels a unit, backdrops at the view's size.
    art::ArtOptions window;
    // 864 pixels over 22.4 units is about 38.57 a unit, so the 1.28 unit brick comes to 49.37 and
    // is painted 49 wide.
    window.pixelsPerUnit = 864.0f / 22.4f;
    window.backdropWidth = 540;
    window.backdropHeight = 864;
    window.threads = 1;
    art::ArtOptions again = window;
    again.threads = 4;
    const ArtBook a = art::GenerateArt(window);
    const ArtBook b = art::GenerateArt(again);
    EXPECT_EQ(a.atlas.rgba, b.atlas.rgba);
    ASSERT_EQ(a.backdrops.size(), 2u);
    EXPECT_EQ(a.backdrops[0].image.rgba, b.backdrops[0].image.rgba);
    EXPECT_EQ(a.backdrops[1].image.rgba, b.backdrops[1].image.rgba);
    EXPECT_EQ(a.Find("brickRedBig")->w, 49);  // 1.28 units

    art::ArtOptions dense;
    dense.backdrops = false;
    const ArtBook d = art::GenerateArt(dense);
    // One factor is widened before multiplying, so the product, and the tripled value below, are
    // not limited to int.
    const auto pixels = [](const art::Image& i) { return static_cast<long long>(i.width) * i.height; };
    // Area falls with the square of the density: 0.3857 squared is about 0.15, near a seventh.
    // Asking for only a third leaves room for padding and packing, which do not shrink in step.
    EXPECT_LT(pixels(a.atlas) * 3, pixels(d.atlas))
        << "at 38.6 pixels a unit the atlas should be far smaller";
}

TEST(ArtGeneration, UiPiecesArePaintedAtTheSizeTheScreensDrawThemInCanvasUnits) {
    // At one pixel per canvas unit (a 1080 wide view) a picture is as many pixels as canvas units.
    art::ArtOptions o;
    // The view is 14 units wide, so 1080 / 14 is about 77.14 pixels a unit and the full-width top
    // panel comes out at exactly 1080.
    o.pixelsPerUnit = 1080.0f / 14.0f;
    o.backdrops = false;
    const ArtBook book = art::GenerateArt(o);
    // corner is the border kept unstretched when a piece is sliced; 0 means it is drawn whole. The
    // button's 60 and the slider track's 25 are half their heights.
    struct Row {
        std::string name;
        int w, h, corner;
    };
    const Row rows[] = {{"mapButton2", 190, 190, 0},
                        {std::string(art::kUiStarLit), 190, 190, 0},
                        {std::string(art::kUiClose), 104, 104, 0},
                        {std::string(art::kUiOptions), 116, 116, 0},
                        {std::string(art::kUiTopPanel), 1080, 144, 0},
                        {std::string(art::kUiPause), 100, 100, 0},
                        {std::string(art::kUiButton), 384, 120, 60},
                        {std::string(art::kUiPanel), 920, 230, 52},
                        {std::string(art::kUiPanelGold), 920, 230, 52},
                        {std::string(art::kUiSliderTrack), 600, 50, 25}};
    for (const Row& r : rows) {
        const SpriteEntry* e = book.Find(r.name);
        ASSERT_NE(e, nullptr) << r.name;
        EXPECT_EQ(e->w, r.w) << r.name;
        EXPECT_EQ(e->h, r.h) << r.name;
        EXPECT_EQ(e->corner, r.corner) << r.name;
    }
    // Play sprites are never sliced.
    EXPECT_EQ(book.Find("brickRedBig")->corner, 0);
}

}  // namespace
