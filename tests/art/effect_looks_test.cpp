// Tests of the particle effect looks: every effect the scenes ask for exists, draws with a sprite that
// exists, and has settings a particle system can run.
#include <gtest/gtest.h>

#include <set>

#include "visuals/art/art_book.hpp"
#include "visuals/art/effect_looks.hpp"
#include "visuals/art/palette.hpp"

namespace {

// Holds the table of effect looks, read whole through EffectLooks or by name through
// FindEffectLook, to a fixed list of names and to values that make sense together. The name
// helpers turn brick kinds 1 to 21 and ship types 1 to 6 into those same names, so renaming a look
// breaks the lookups as well as the comparisons. The tests share no state, and one of them paints
// an art book to look the textures up in.
TEST(EffectLooks, EveryEffectOfThePlayObjectsExists) {
    std::vector<std::string> names = {"effectSparks",  "effectFlash", "effectFairyDust",
                                      "HitBackground", "HitBrick",    "SpaceThruster"};
    for (const char* k :
         {"Red", "Orange", "Yellow", "Green", "Cyan", "Blue", "Magenta", "Violet", "Pink", "Grey", "Stone",
          "Ice", "Oneway", "Solid", "Invisible", "Speedup", "Gold", "Rainbow", "Timer"}) {
        names.push_back(std::string("effectBurst") + k);
    }
    for (const char* c : {"Red", "Orange", "Yellow", "Green", "Blue", "Magenta"}) {
        names.push_back(std::string("SpaceshipExplosion") + c);
    }
    std::set<std::string> all;
    // insert reports false for a name already in the set, so two looks under one name fail here.
    for (const art::EffectLook& e : art::EffectLooks()) EXPECT_TRUE(all.insert(e.name).second) << e.name;
    for (const std::string& n : names) EXPECT_NE(art::FindEffectLook(n), nullptr) << n;
    // The list has 6 + 19 + 6 = 31 different names, so with each of them found, equal sizes mean
    // the table holds no further look. A new look needs its name added above.
    EXPECT_EQ(all.size(), names.size());
    // Stone kinds 11 to 13 share one look, so a numbered stone name must find nothing.
    EXPECT_EQ(art::FindEffectLook("effectBurstStone1"), nullptr);
}

TEST(EffectLooks, NamesByKindAndTypeFollowTheBrickAndShipTables) {
    EXPECT_EQ(art::BurstEffectName(1), "effectBurstRed");
    EXPECT_EQ(art::BurstEffectName(10), "effectBurstGrey");
    for (int stone : {11, 12, 13}) EXPECT_EQ(art::BurstEffectName(stone), "effectBurstStone");
    EXPECT_EQ(art::BurstEffectName(14), "effectBurstIce");
    EXPECT_EQ(art::BurstEffectName(21), "effectBurstTimer");
    // Kinds just outside 1 to 21 give an empty name, not that of a neighbour.
    EXPECT_EQ(art::BurstEffectName(0), "");
    EXPECT_EQ(art::BurstEffectName(22), "");
    EXPECT_EQ(art::ExplosionEffectName(1), "SpaceshipExplosionRed");
    EXPECT_EQ(art::ExplosionEffectName(5), "SpaceshipExplosionBlue");
    EXPECT_EQ(art::ExplosionEffectName(6), "SpaceshipExplosionMagenta");
    EXPECT_EQ(art::ExplosionEffectName(7), "");
    for (int k = 1; k <= 21; ++k) EXPECT_NE(art::FindEffectLook(art::BurstEffectName(k)), nullptr) << k;
    for (int t = 1; t <= 6; ++t) EXPECT_NE(art::FindEffectLook(art::ExplosionEffectName(t)), nullptr) << t;
}

TEST(EffectLooks, SettingsAreRunnableAndTexturesExist) {
    art::ArtOptions o;
    o.pixelsPerUnit = 20.0f;
    o.backdrops = false;
    const art::ArtBook book = art::GenerateArt(o);
    for (const art::EffectLook& e : art::EffectLooks()) {
        SCOPED_TRACE(e.name);
        EXPECT_NE(book.Find(e.texture), nullptr) << e.texture;
        EXPECT_LE(e.speedMin, e.speedMax);
        EXPECT_GE(e.speedMin, 0.0f);
        EXPECT_GT(e.lifetimeMin, 0.0f);
        EXPECT_LE(e.lifetimeMin, e.lifetimeMax);
        EXPECT_GT(e.sizeMin, 0.0f);
        EXPECT_LE(e.sizeMin, e.sizeMax);
        // The end size may be zero, letting a particle shrink away, while the starting size must
        // be positive.
        EXPECT_GE(e.sizeEnd, 0.0f);
        EXPECT_GT(e.spread, 0.0f);
        EXPECT_LE(e.spread, 360.0f);
        EXPECT_GT(e.colourStart.a, 0.0f);
        // A burst needs a particle count and may not loop; a stream needs a rate and a duration
        // instead.
        if (e.burst) {
            EXPECT_GT(e.count, 0);
            EXPECT_FALSE(e.loop);
        } else {
            EXPECT_GT(e.rate, 0.0f);
            EXPECT_GT(e.duration, 0.0f);
        }
    }
    // The trail and the flame follow their owner for as long as it lives.
    EXPECT_TRUE(art::FindEffectLook("effectFairyDust")->loop);
    EXPECT_TRUE(art::FindEffectLook("SpaceThruster")->loop);
}

TEST(EffectLooks, BurstsTakeTheirBricksColour) {
    for (int k = 1; k <= 9; ++k) {
        const art::EffectLook* e = art::FindEffectLook(art::BurstEffectName(k));
        ASSERT_NE(e, nullptr);
        const art::Colour want = art::PaletteColour(k);
        // Compared as packed bytes, so float differences too small to change a channel's byte do
        // not count.
        EXPECT_EQ(art::Pack(e->colourStart), art::Pack(want)) << k;
        EXPECT_EQ(e->colourEnd.a, 0.0f) << k;  // fades out rather than popping
    }
    // Wall sparks are blue and the arrival flash green, as the ball's effects are described.
    const art::Colour sparks = art::FindEffectLook("effectSparks")->colourStart;
    EXPECT_GT(sparks.b, sparks.r);
    const art::Colour flash = art::FindEffectLook("effectFlash")->colourStart;
    EXPECT_GT(flash.g, flash.r);
    EXPECT_GT(flash.g, flash.b);
}

}  // namespace
