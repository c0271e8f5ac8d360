// Content keys: the scene's field names mapped to the art's sprite names.
#include "visuals/content/content_keys.hpp"

#include "model/brick_kinds.hpp"
#include "visuals/art/art_book.hpp"
#include "visuals/art/palette.hpp"

namespace content {

namespace {

// Builds the table that links scene field names, written as class, dot and field, to the names of
// sprites in the art. The rows are made in one pass: numbered families come from loops, where the
// key's index is turned into a colour, size, part or score, and single pieces are listed by hand.
// SpriteKeys keeps the finished table for the whole run, and the game content resolves each pair
// against its sprites. EffectLookName does the same kind of translation for effects, without a
// table.
std::vector<std::pair<std::string, std::string>> Build() {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const CBrickKinds::KIND& row : CBrickKinds::kKinds) {
        // A row whose colour is no brick kind gets no keys, so KindValue is called just for real
        // kinds.
        if (!CBrickKinds::IsKind(row.colour)) continue;
        const int kind = art::KindValue(row.colour);
        const std::string name(row.title);
        for (const bool small : {false, true}) {
            const std::string suffix = small ? "Small" : "Big";
            keys.emplace_back("CBrick.sprite" + name + suffix, art::BrickSpriteName(kind, small));
            // The authoring preview draws with the same bricks.
            keys.emplace_back("CLevelBrick.sprite" + name + suffix, art::BrickSpriteName(kind, small));
        }
    }
    // Key numbers start at 0 but colours at 1, so CBall.sprite3 shows the ball of colour 4.
    for (int i = 0; i < art::kColours; ++i)
        keys.emplace_back("CBall.sprite" + std::to_string(i), art::BallSpriteName(i + 1));
    // The index packs part and colour together: the quotient by kColours is the part (0 to 2), the
    // remainder plus 1 the colour. Index kColours is therefore part 1 in colour 1.
    for (int i = 0; i < 3 * art::kColours; ++i) {
        keys.emplace_back("CBat.sprite" + std::to_string(i),
                          art::BatSpriteName(i / art::kColours, i % art::kColours + 1));
    }
    for (int i = 0; i < art::kSpaceshipTypes; ++i) {
        keys.emplace_back("CSpaceship.sprite" + std::to_string(i), art::SpaceshipSpriteName(i + 1));
    }
    // Indices 0 to 9 stand for the scores 10 to 100 in steps of ten, so index 4 shows 50.
    for (int i = 0; i <= 9; ++i)
        keys.emplace_back("CBrickScore.sprite" + std::to_string(i), art::ScoreSpriteName((i + 1) * 10));
    // Index 10 breaks the pattern: it shows 1000, not 110.
    keys.emplace_back("CBrickScore.sprite10", art::ScoreSpriteName(1000));
    // Indices 11 to 20 give the bonus numbers 1 to 10.
    for (int i = 11; i <= 20; ++i)
        keys.emplace_back("CBrickScore.sprite" + std::to_string(i), art::BonusSpriteName(i - 10));
    keys.emplace_back("CBullet.sprite", std::string(art::kBulletSprite));
    // The map and the dialogs.
    for (int i = 0; i <= 4; ++i)
        keys.emplace_back("CButtonLevel.sprite" + std::to_string(i), art::LevelButtonSpriteName(i - 1));
    // Index 0 is the unlit star and 1 the lit one.
    keys.emplace_back("CStar.sprite0", std::string(art::kUiStarUnlit));
    keys.emplace_back("CStar.sprite1", std::string(art::kUiStarLit));
    keys.emplace_back("CUiParticles.spriteStar", std::string(art::kParticleStar));
    keys.emplace_back("CMap.spritePath", std::string(art::kMapPathDot));
    keys.emplace_back("CDialog.spritePanel", std::string(art::kUiPanel));
    keys.emplace_back("CDialogHiScore.spritePanel", std::string(art::kUiPanelGold));
    keys.emplace_back("CDialog.spriteButton", std::string(art::kUiButton));
    keys.emplace_back("CDialog.spriteClose", std::string(art::kUiClose));
    keys.emplace_back("CPanelMapTop.spriteHelp", std::string(art::kUiHelp));
    keys.emplace_back("CDialogOptions.spriteTrack", std::string(art::kUiSliderTrack));
    keys.emplace_back("CDialogOptions.spriteHandle", std::string(art::kUiSliderHandle));
    keys.emplace_back("CPanelMapTop.spritePanel", std::string(art::kUiPanel));
    keys.emplace_back("CPanelMapTop.spriteOptions", std::string(art::kUiOptions));
    keys.emplace_back("CPanelMapTop.spriteMore", std::string(art::kUiMore));
    // The house adverts and the consent screen.
    keys.emplace_back("CHouseAdverts.spriteBanner", std::string(art::kAdBanner));
    keys.emplace_back("CHouseAdverts.spriteCard", std::string(art::kAdCard));
    keys.emplace_back("CHouseAdverts.spriteCardShips", std::string(art::kAdCardShips));
    keys.emplace_back("CHouseAdverts.spriteCardStone", std::string(art::kAdCardStone));
    keys.emplace_back("CHouseAdverts.spriteClose", std::string(art::kAdClose));
    keys.emplace_back("CGDPR.spriteEmblem", std::string(art::kConsentEmblem));
    return keys;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& SpriteKeys() {
    // Built on the first call and kept, so the returned reference stays good for later callers.
    static const std::vector<std::pair<std::string, std::string>> keys = Build();
    return keys;
}

// Other keys come back as the same view, so the result lives no longer than the caller's string.
std::string_view EffectLookName(std::string_view key) {
    if (key == "templateSpaceThruster") return "SpaceThruster";
    return key;
}

}  // namespace content
