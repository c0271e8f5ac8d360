// The art draws from the kinds table: a row with the wrong look, stage or colour shows up as two kinds that
// look alike, a missing sprite or key, or a brick that no longer matches its score tint.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/const.hpp"
#include "model/brick_kinds.hpp"
#include "visuals/art/art_book.hpp"
#include "visuals/art/brick_art.hpp"
#include "visuals/art/effect_looks.hpp"
#include "visuals/art/palette.hpp"
#include "visuals/content/content_keys.hpp"

namespace {

std::vector<CBrickKinds::KIND> Kinds() {
    std::vector<CBrickKinds::KIND> kinds;
    for (const CBrickKinds::KIND& kind : CBrickKinds::kKinds) {
        if (CBrickKinds::IsKind(kind.colour)) kinds.push_back(kind);
    }
    return kinds;
}

std::string SpriteOfKey(const std::string& key) {
    for (const auto& [field, name] : content::SpriteKeys()) {
        if (field == key) return name;
    }
    return {};
}

TEST(BrickKindsArt, EveryKindHasItsSpritesAndSceneKeys) {
    art::ArtOptions o;
    o.pixelsPerUnit = 40.0f;
    o.backdrops = false;
    const art::ArtBook book = art::GenerateArt(o);
    for (const CBrickKinds::KIND& kind : Kinds()) {
        const std::string title(kind.title);
        for (const bool small : {false, true}) {
            const std::string name = art::BrickSpriteName(art::KindValue(kind.colour), small);
            SCOPED_TRACE(name);
            EXPECT_NE(book.Find(name), nullptr);
            const std::string size = small ? "Small" : "Big";
            EXPECT_EQ(SpriteOfKey("CBrick.sprite" + title + size), name);
            EXPECT_EQ(SpriteOfKey("CLevelBrick.sprite" + title + size), name);
        }
    }
}

TEST(BrickKindsArt, EveryKindPaintsAPictureOfItsOwn) {
    // One seed for all, so only the row's look, stage and colour can tell two kinds apart.
    const std::vector<CBrickKinds::KIND> kinds = Kinds();
    for (const int width : {64, 32}) {
        std::vector<art::Image> pictures;
        for (const CBrickKinds::KIND& kind : kinds) {
            art::Image image(width, 32);
            art::Canvas canvas = art::Canvas::Of(image);
            art::PaintBrick(canvas, art::KindValue(kind.colour), 11u);
            bool painted = false;
            for (uint32_t p : image.rgba) painted = painted || art::AlphaOf(p) > 0;
            EXPECT_TRUE(painted) << kind.title;
            pictures.push_back(std::move(image));
        }
        for (size_t a = 0; a < kinds.size(); ++a) {
            for (size_t b = a + 1; b < kinds.size(); ++b) {
                EXPECT_NE(pictures[a].rgba, pictures[b].rgba)
                    << kinds[a].title << " and " << kinds[b].title << " look the same at width " << width;
            }
        }
    }
}

TEST(BrickKindsArt, KindsShareABurstLookExactlyWhenTheyShareABurst) {
    auto looks = [](const art::EffectLook& e) {
        return std::make_tuple(e.texture, art::Pack(e.colourStart), art::Pack(e.colourEnd), e.count,
                               e.gravity, e.spread, e.additive, e.stretch);
    };
    const std::vector<CBrickKinds::KIND> kinds = Kinds();
    for (size_t a = 0; a < kinds.size(); ++a) {
        const art::EffectLook* first =
            art::FindEffectLook(art::BurstEffectName(art::KindValue(kinds[a].colour)));
        ASSERT_NE(first, nullptr) << kinds[a].title;
        for (size_t b = a + 1; b < kinds.size(); ++b) {
            const art::EffectLook* second =
                art::FindEffectLook(art::BurstEffectName(art::KindValue(kinds[b].colour)));
            ASSERT_NE(second, nullptr) << kinds[b].title;
            if (kinds[a].burst == kinds[b].burst) {
                EXPECT_EQ(first, second) << kinds[a].title << " " << kinds[b].title;
            } else {
                EXPECT_NE(looks(*first), looks(*second)) << kinds[a].title << " " << kinds[b].title;
            }
        }
    }
}

TEST(BrickKindsArt, ColouredKindsAreDrawnInTheGamesScoreTint) {
    // The brick, its ball and bat and the score pop-up of that colour must agree to the eight-bit value.
    for (int colour = 0; colour <= art::kColours; ++colour) {
        const engine::Color tint = CConst::Palette[static_cast<size_t>(colour)];
        EXPECT_EQ(art::Pack(art::PaletteColour(colour)),
                  art::Pack(art::Colour{tint.r, tint.g, tint.b, tint.a}))
            << art::ColourName(colour);
    }
    // Special kinds have pictures, not a palette colour.
    EXPECT_EQ(art::Pack(art::PaletteColour(art::KindValue(CBrickKinds::COLOUR::GOLD))),
              art::Pack(art::Rgb(0, 0, 0)));
}

}  // namespace
