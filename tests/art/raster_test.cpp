// Tests of the drawing primitives: pixel packing, straight-alpha blending, anti-aliased filling, the packer,
// the stroke font and the PNG writer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "visuals/art/atlas_packer.hpp"
#include "visuals/art/glyphs.hpp"
#include "visuals/art/noise.hpp"
#include "visuals/art/png.hpp"
#include "visuals/art/raster.hpp"

namespace {

TEST(Pixels, PackedBytesReadRedGreenBlueAlphaInMemory) {
    const uint32_t p = art::Pack(art::Rgb(1, 2, 3, 4.0f / 255.0f));
    uint8_t bytes[4];
    std::memcpy(bytes, &p, 4);
    // The renderer uploads the atlas as RGBA32 bytes; this holds on the little-endian targets we build for.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ(bytes[3], 4);
    EXPECT_EQ(art::Pack(art::Unpack(0x80FF4010u)), 0x80FF4010u);
    EXPECT_EQ(art::Pack(art::Colour{2.0f, -1.0f, 0.5f, 1.0f}), 0xFF8000FFu);  // out-of-range channels clamp
}

TEST(Blending, StraightAlphaKeepsColourOverTransparentAndMixesOverOpaque) {
    art::Image img(2, 1);
    img.at(1, 0) = art::Pack(art::Rgb(0, 0, 0));
    art::Canvas c = art::Canvas::Of(img);
    const art::Colour halfWhite{1.0f, 1.0f, 1.0f, 0.5f};
    c.Blend(0, 0, halfWhite, 1.0f);
    c.Blend(1, 0, halfWhite, 1.0f);
    // Over nothing the colour stays white (not darkened as premultiplied maths would leave it).
    EXPECT_EQ(img.at(0, 0), art::Pack(halfWhite));
    EXPECT_EQ(img.at(1, 0), art::Pack(art::Rgb(128, 128, 128)));
    // Coverage scales the source alpha.
    art::Image one(1, 1);
    art::Canvas oc = art::Canvas::Of(one);
    oc.Blend(0, 0, art::Rgb(255, 0, 0), 0.25f);
    EXPECT_EQ(art::AlphaOf(one.at(0, 0)), 64);
    EXPECT_EQ(art::RedOf(one.at(0, 0)), 255);
}

TEST(Filling, CircleIsSolidInsideEmptyOutsideAndSoftOnItsEdge) {
    art::Image img(40, 40);
    art::Canvas c = art::Canvas::Of(img);
    art::FillCircle(c, 20.0f, 20.0f, 10.0f, art::Rgb(255, 255, 255));
    EXPECT_EQ(art::AlphaOf(img.at(20, 20)), 255);
    EXPECT_EQ(art::AlphaOf(img.at(2, 2)), 0);
    EXPECT_EQ(art::AlphaOf(img.at(35, 20)), 0);
    // The pixel whose centre lies 0.12 px outside the edge is only partly covered.
    const int edge = art::AlphaOf(img.at(29, 23));
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    // Area matches pi r^2 to within the anti-aliased rim.
    double covered = 0.0;
    for (uint32_t p : img.rgba) covered += art::AlphaOf(p) / 255.0;
    EXPECT_NEAR(covered, 3.14159 * 100.0, 3.0);
}

TEST(Filling, ShapesAreClippedToTheirCanvasRegion) {
    art::Image img(30, 30);
    art::Canvas region{&img, 10, 10, 10, 10};
    art::FillRoundRect(region, -20.0f, -20.0f, 100.0f, 100.0f, 0.0f, art::Rgb(0, 255, 0));
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
            ASSERT_EQ(art::AlphaOf(img.at(x, y)), inside ? 255 : 0) << x << "," << y;
        }
    }
}

TEST(Filling, PolygonOfEitherWindingFillsTheSameArea) {
    const std::vector<art::Vec2> cw = {{2, 2}, {18, 2}, {18, 12}, {2, 12}};
    const std::vector<art::Vec2> ccw(cw.rbegin(), cw.rend());
    art::Image a(20, 14), b(20, 14);
    art::Canvas ca = art::Canvas::Of(a), cb = art::Canvas::Of(b);
    art::FillPolygon(ca, cw, art::Rgb(255, 0, 0));
    art::FillPolygon(cb, ccw, art::Rgb(255, 0, 0));
    EXPECT_EQ(a.rgba, b.rgba);
    EXPECT_EQ(art::AlphaOf(a.at(10, 7)), 255);
    EXPECT_EQ(art::AlphaOf(a.at(0, 0)), 0);
    EXPECT_LT(art::SdPolygon(10.0f, 7.0f, cw), 0.0f);
    EXPECT_NEAR(art::SdPolygon(10.0f, 0.0f, cw), 2.0f, 1e-4f);
}

TEST(Packer, PlacesEveryRectangleInsideTheStripWithoutOverlap) {
    art::Rng rng(5);
    std::vector<art::PackItem> items;
    for (int i = 0; i < 200; ++i) items.push_back({rng.Int(1, 90), rng.Int(1, 70)});
    const int height = art::PackAll(items, 256);
    ASSERT_GT(height, 0);
    long long area = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& a = items[i];
        area += static_cast<long long>(a.w) * a.h;
        ASSERT_GE(a.x, 0);
        ASSERT_GE(a.y, 0);
        ASSERT_LE(a.x + a.w, 256);
        ASSERT_LE(a.y + a.h, height);
        for (size_t j = i + 1; j < items.size(); ++j) {
            const auto& b = items[j];
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            ASSERT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    // Not wasteful: at least two thirds of the used strip is filled.
    EXPECT_GT(static_cast<double>(area) / (256.0 * height), 0.66);
}

TEST(Packer, RefusesWhatCannotFit) {
    std::vector<art::PackItem> items = {{10, 10}, {300, 5}};
    EXPECT_EQ(art::PackAll(items, 256), -1);
    art::SkylinePacker p(64);
    int x = 0, y = 0;
    EXPECT_FALSE(p.Insert(0, 5, x, y));
    EXPECT_FALSE(p.Insert(65, 5, x, y));
    EXPECT_TRUE(p.Insert(64, 5, x, y));
    EXPECT_TRUE(p.Insert(10, 3, x, y));
    EXPECT_EQ(y, 5);  // stacked on the full-width row
}

TEST(Glyphs, FontCoversThePopupCharactersAndMeasuresByLength) {
    for (char ch : std::string("0123456789xLBS+<")) EXPECT_TRUE(art::HasGlyph(ch)) << ch;
    EXPECT_FALSE(art::HasGlyph('?'));
    EXPECT_FALSE(art::HasGlyph('\x80'));
    const art::TextStyle st;
    EXPECT_GT(art::MeasureText("100", st), art::MeasureText("10", st));
    EXPECT_GT(art::TextHeight(st), st.height);

    art::Image img(80, 50);
    art::Canvas c = art::Canvas::Of(img);
    art::DrawText(c, "8", 4.0f, 4.0f, st);
    int ink = 0;
    for (uint32_t p : img.rgba) ink += art::AlphaOf(p) > 128;
    EXPECT_GT(ink, 100);
    // A character without a glyph draws nothing but still advances.
    art::Image blank(80, 50);
    art::Canvas bc = art::Canvas::Of(blank);
    art::DrawText(bc, "?", 4.0f, 4.0f, st);
    EXPECT_TRUE(std::all_of(blank.rgba.begin(), blank.rgba.end(), [](uint32_t p) { return p == 0; }));
}

TEST(Noise, IsDeterministicAndInRange) {
    for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>(i) * 0.37f - 20.0f, y = static_cast<float>(i) * 0.11f;
        const float v = art::Fbm(x, y, 9, 4);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_EQ(v, art::Fbm(x, y, 9, 4));
    }
    EXPECT_NE(art::Hash(1, 2, 3), art::Hash(2, 1, 3));
    art::Rng a(3), b(3);
    for (int i = 0; i < 50; ++i) {
        const int v = a.Int(-4, 9);
        ASSERT_EQ(v, b.Int(-4, 9));
        ASSERT_GE(v, -4);
        ASSERT_LT(v, 9);
    }
}

// Reads back the pixels of a PNG made of stored deflate blocks, as our writer makes them.
std::vector<uint8_t> StoredPngPixels(const std::vector<uint8_t>& png, int& w, int& h) {
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(png[at]) << 24 | static_cast<uint32_t>(png[at + 1]) << 16 |
               static_cast<uint32_t>(png[at + 2]) << 8 | png[at + 3];
    };
    std::vector<uint8_t> zlib;
    for (size_t pos = 8; pos + 8 <= png.size();) {
        const uint32_t len = u32(pos);
        const std::string type(png.begin() + static_cast<long>(pos) + 4,
                               png.begin() + static_cast<long>(pos) + 8);
        if (type == "IHDR") w = static_cast<int>(u32(pos + 8)), h = static_cast<int>(u32(pos + 12));
        if (type == "IDAT")
            zlib.insert(zlib.end(), png.begin() + static_cast<long>(pos) + 8,
                        png.begin() + static_cast<long>(pos + 8 + len));
        pos += 12 + len;
    }
    std::vector<uint8_t> raw;
    size_t p = 2;
    while (p < zlib.size() - 4) {
        const bool last = zlib[p] & 1;
        const size_t len = zlib[p + 1] | (zlib[p + 2] << 8);
        EXPECT_EQ(len ^ 0xFFFFu, static_cast<size_t>(zlib[p + 3] | (zlib[p + 4] << 8)));
        raw.insert(raw.end(), zlib.begin() + static_cast<long>(p) + 5,
                   zlib.begin() + static_cast<long>(p + 5 + len));
        p += 5 + len;
        if (last) break;
    }
    return raw;
}

TEST(Png, StoresEveryPixelRowWithItsFilterByte) {
    // Large enough to need several stored blocks.
    art::Image img(200, 120);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) img.at(x, y) = art::Pack(art::Rgb(x, y, (x * y) & 255, 0.5f));
    }
    const std::vector<uint8_t> png = art::EncodePng(img);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    int w = 0, h = 0;
    const std::vector<uint8_t> raw = StoredPngPixels(png, w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 120);
    ASSERT_EQ(raw.size(), static_cast<size_t>(120 * (200 * 4 + 1)));
    const size_t row = 200 * 4 + 1;
    EXPECT_EQ(raw[row * 7], 0);                   // filter byte of row 7
    EXPECT_EQ(raw[row * 7 + 1 + 4 * 13], 13);     // red of pixel (13, 7)
    EXPECT_EQ(raw[row * 7 + 1 + 4 * 13 + 1], 7);  // green
    EXPECT_EQ(raw[row * 7 + 1 + 4 * 13 + 3], 128);
}

}  // namespace
