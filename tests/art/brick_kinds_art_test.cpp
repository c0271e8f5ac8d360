// The art names, draws a burst for and wires every row of the brick kinds table, so that a kind added there
// cannot go without its look.
#include <gtest/gtest.h>

#include <string>

#include "game/model/brick_kinds.hpp"
#include "visuals/art/art_book.hpp"
#include "visuals/art/effect_looks.hpp"
#include "visuals/art/palette.hpp"
#include "visuals/content/content_keys.hpp"

namespace {

bool HasSpriteKey(const std::string& key, const std::string& sprite) {
    for (const auto& [field, name] : content::SpriteKeys()) {
        if (field == key) return name == sprite;
    }
    return false;
}

TEST(BrickKindsArt, EveryKindOfTheTableHasItsNameSpritesAndBurst) {
    for (const CBrickKinds::KIND& kind : CBrickKinds::kKinds) {
        if (!CBrickKinds::IsKind(kind.colour)) continue;
        const int value = static_cast<int>(kind.colour);
        const std::string title(kind.title);
        SCOPED_TRACE(title);
        EXPECT_EQ(art::BrickKindName(value), kind.title);
        EXPECT_EQ(art::BurstEffectName(value), "effectBurst" + std::string(kind.burst));
        EXPECT_NE(art::FindEffectLook(art::BurstEffectName(value)), nullptr);
        for (const bool small : {true, false}) {
            const std::string size = small ? "Small" : "Big";
            EXPECT_EQ(art::BrickSpriteName(value, small), "brick" + title + size);
            EXPECT_TRUE(HasSpriteKey("CBrick.sprite" + title + size, art::BrickSpriteName(value, small)));
        }
    }
}

}  // namespace
