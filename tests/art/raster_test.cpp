// Tests of the drawing primitives: pixel packing, straight-alpha blending, anti-aliased filling, the packer,
// the stroke font and the PNG reader and writer.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "visuals/art/atlas_packer.hpp"
#include "visuals/art/glyphs.hpp"
#include "visuals/art/noise.hpp"
#include "visuals/art/png.hpp"
#include "visuals/art/raster.hpp"
#include "visuals/art/resample.hpp"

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

// A PNG whose IHDR says width x height, with a valid CRC, so only the size check can refuse it.
std::vector<uint8_t> WithHeaderSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
    auto put = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            png[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (24 - 8 * k));
    };
    put(16, width);
    put(20, height);
    put(29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));  // over "IHDR" and its 13 bytes
    return png;
}

TEST(Png, KeepsEveryChannelOfEveryPixelAndCompresses) {
    art::Image img(200, 120);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) img.at(x, y) = art::Pack(art::Rgb(x, y, (x * y) & 255, 0.5f));
    }
    const std::vector<uint8_t> png = art::EncodePng(img);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    art::Image back;
    std::string error;
    ASSERT_TRUE(art::DecodePng(png, back, error)) << error;
    ASSERT_EQ(back.width, 200);
    ASSERT_EQ(back.height, 120);
    EXPECT_EQ(back.rgba, img.rgba);

    // Read by libpng in another channel order, so a swap made on both the way out and back is still seen.
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&header, png.data(), png.size()));
    header.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> bgra(PNG_IMAGE_SIZE(header));
    ASSERT_TRUE(png_image_finish_read(&header, nullptr, bgra.data(), 0, nullptr));
    const size_t at = (7u * 200u + 13u) * 4u;  // pixel (13, 7)
    EXPECT_EQ(bgra[at + 2], 13);               // red
    EXPECT_EQ(bgra[at + 1], 7);                // green
    EXPECT_EQ(bgra[at + 0], (13 * 7) & 255);   // blue
    EXPECT_EQ(bgra[at + 3], 128);              // alpha

    art::Image flat(540, 864);
    std::fill(flat.rgba.begin(), flat.rgba.end(), art::Pack(art::Rgb(10, 20, 40)));
    const std::vector<uint8_t> flatPng = art::EncodePng(flat);
    EXPECT_LT(flatPng.size(), flat.rgba.size() * 4 / 100);  // stored blocks would be 100 %
    // An opaque image goes without its alpha channel and comes back opaque.
    EXPECT_EQ(flatPng[25], 2);  // IHDR colour type: RGB
    ASSERT_TRUE(art::DecodePng(flatPng, back, error)) << error;
    EXPECT_EQ(back.rgba, flat.rgba);
    EXPECT_EQ(png[25], 6);  // the half-transparent one keeps RGBA
}

TEST(Png, RefusesWhatIsNotASoundPng) {
    art::Image img(4, 3);
    const std::vector<uint8_t> good = art::EncodePng(img);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"a header asking for 100000 x 100000", WithHeaderSize(good, 100000, 100000)},
    };
    for (const Case& c : cases) {
        art::Image out;
        std::string error;
        EXPECT_FALSE(art::DecodePng(c.bytes, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(out.width, 0) << c.what;
    }
    EXPECT_TRUE(art::EncodePng(art::Image{}).empty());
    EXPECT_FALSE(art::WritePng(img, "/nonexistent-folder/x.png"));
}

}  // namespace

namespace {

TEST(Downsample, EachPixelIsTheAreaMeanAndClearPixelsLendNoColour) {
    // Black and white columns average to grey; a red pixel beside a clear one stays red, half covered.
    art::Image src(4, 2);
    for (int y = 0; y < 2; ++y) {
        src.at(0, y) = art::Pack(art::Rgb(0, 0, 0));
        src.at(1, y) = art::Pack(art::Rgb(255, 255, 255));
        src.at(2, y) = art::Pack(art::Rgb(255, 0, 0));
        src.at(3, y) = art::Pack(art::Rgb(0, 255, 0, 0.0f));
    }
    art::Image dst(3, 2);
    art::Downsample(src, 0, 0, 4, 2, dst, 1, 1, 2, 1);
    EXPECT_EQ(dst.at(1, 1), art::Pack(art::Rgb(128, 128, 128)));
    EXPECT_EQ(dst.at(2, 1), art::Pack(art::Rgb(255, 0, 0, 0.5f)));
    EXPECT_EQ(dst.at(0, 0), 0u);  // outside the target rectangle nothing is written

    // A fractional step: three pixels onto two, the middle one split between them.
    art::Image row(3, 1);
    row.at(0, 0) = art::Pack(art::Rgb(0, 0, 0));
    row.at(1, 0) = art::Pack(art::Rgb(90, 90, 90));
    row.at(2, 0) = art::Pack(art::Rgb(255, 255, 255));
    art::Image two(2, 1);
    art::Downsample(row, 0, 0, 3, 1, two, 0, 0, 2, 1);
    EXPECT_EQ(art::RedOf(two.at(0, 0)), 30);   // (0 + 0.5 * 90) / 1.5
    EXPECT_EQ(art::RedOf(two.at(1, 0)), 200);  // (0.5 * 90 + 255) / 1.5
}

}  // namespace
