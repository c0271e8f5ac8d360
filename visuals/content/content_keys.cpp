// Content keys: the scene's field names mapped to the art's sprite names.
#include "visuals/content/content_keys.hpp"

#include "visuals/art/art_book.hpp"
#include "visuals/art/palette.hpp"

namespace content {

namespace {

std::vector<std::pair<std::string, std::string>> Build() {
    std::vector<std::pair<std::string, std::string>> keys;
    for (int kind = 1; kind <= art::kBrickKinds; ++kind) {
        const std::string name(art::BrickKindName(kind));
        for (const bool small : {false, true}) {
            const std::string suffix = small ? "Small" : "Big";
            keys.emplace_back("CBrick.sprite" + name + suffix, art::BrickSpriteName(kind, small));
            // The authoring preview draws with the same bricks.
            keys.emplace_back("CLevelBrick.sprite" + name + suffix, art::BrickSpriteName(kind, small));
        }
    }
    for (int i = 0; i < art::kColours; ++i)
        keys.emplace_back("CBall.sprite" + std::to_string(i), art::BallSpriteName(i + 1));
    for (int i = 0; i < 3 * art::kColours; ++i) {
        keys.emplace_back("CBat.sprite" + std::to_string(i),
                          art::BatSpriteName(i / art::kColours, i % art::kColours + 1));
    }
    for (int i = 0; i < art::kSpaceshipTypes; ++i) {
        keys.emplace_back("CSpaceship.sprite" + std::to_string(i), art::SpaceshipSpriteName(i + 1));
    }
    for (int i = 0; i <= 9; ++i)
        keys.emplace_back("CBrickScore.sprite" + std::to_string(i), art::ScoreSpriteName((i + 1) * 10));
    keys.emplace_back("CBrickScore.sprite10", art::ScoreSpriteName(1000));
    for (int i = 11; i <= 20; ++i)
        keys.emplace_back("CBrickScore.sprite" + std::to_string(i), art::BonusSpriteName(i - 10));
    keys.emplace_back("CBullet.sprite", std::string(art::kBulletSprite));
    // The house adverts and the consent screen.
    keys.emplace_back("CHouseAdverts.spriteBanner", std::string(art::kAdBanner));
    keys.emplace_back("CHouseAdverts.spriteCard", std::string(art::kAdCard));
    keys.emplace_back("CHouseAdverts.spriteClose", std::string(art::kAdClose));
    keys.emplace_back("CGDPR.spriteEmblem", std::string(art::kConsentEmblem));
    return keys;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& SpriteKeys() {
    static const std::vector<std::pair<std::string, std::string>> keys = Build();
    return keys;
}

std::string_view EffectLookName(std::string_view key) {
    if (key == "templateSpaceThruster") return "SpaceThruster";
    return key;
}

}  // namespace content
