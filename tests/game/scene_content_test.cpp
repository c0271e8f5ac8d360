// The scene builder against the game's real content: every sprite, clip and effect key it asks for is one
// the content serves, and what it is served ends up on the objects.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/music_manager.hpp"
#include "audio/sound_manager.hpp"
#include "engine/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/particle_effect.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "game/ball.hpp"
#include "game/brick.hpp"
#include "game/game.hpp"
#include "game/scene/game_scene.hpp"
#include "game/spaceship.hpp"
#include "model/level_codes.hpp"
#include "model/play_messages.hpp"
#include "model/spaceship_types.hpp"
#include "visuals/backdrop.hpp"
#include "visuals/content/game_content.hpp"

namespace {

/// Passes every request on to the real content and keeps the keys it could not serve.
class Recording : public SceneContent {
  public:
    explicit Recording(const SceneContent& inner) : inner_(inner) {}
    const engine::Sprite* sprite(std::string_view key) const override {
        const engine::Sprite* s = inner_.sprite(key);
        if (s == nullptr) missing.insert("sprite " + std::string(key));
        return s;
    }
    engine::AudioClip* clip(std::string_view key) const override {
        engine::AudioClip* c = inner_.clip(key);
        if (c == nullptr) missing.insert("clip " + std::string(key));
        return c;
    }
    void styleEffect(std::string_view key, engine::ParticleEffect& fx) const override {
        const engine::EmitterSettings before = fx.settings;
        inner_.styleEffect(key, fx);
        styled.insert(std::string(key));
        if (fx.settings.startColor == before.startColor && fx.settings.endColor == before.endColor)
            missing.insert("effect look " + std::string(key));
    }
    mutable std::set<std::string> missing;
    mutable std::set<std::string> styled;

  private:
    const SceneContent& inner_;
};

/// The play-field scene built over the real content, through a recording of what it asks for.
struct BuiltScene {
    BuiltScene() {
        world.makeCurrent();
        world.setPreferences(&prefs);
        registerGameScene(world, &recording);
        world.loadScene("Game");
        world.frame(1.0f / 60.0f);
    }
    // Music clips exist from the start with their length; their samples are rendered in the background.
    const content::GameContent content;
    const Recording recording{content};
    engine::Preferences prefs = engine::Preferences::inMemory();
    engine::World world;
};

TEST(SceneContent, EveryKeyTheSceneAsksForIsServedByTheGameContent) {
    BuiltScene scene;
    const content::GameContent& game = scene.content;
    const Recording& recording = scene.recording;
    engine::World& world = scene.world;

    EXPECT_TRUE(recording.missing.empty()) << [&] {
        std::string all;
        for (const std::string& m : recording.missing) all += m + "\n";
        return all;
    }();
    for (const char* key : {"effectBurstRed", "effectBurstStone", "SpaceshipExplosionMagenta",
                            "effectFairyDust", "templateSpaceThruster", "HitBrick", "HitBackground"}) {
        EXPECT_EQ(recording.styled.count(key), 1u) << key;
    }

    CGame* controller = CGame::Instance();
    ASSERT_NE(controller, nullptr);
    CSoundManager* sound = CSoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->audioClipBallHitBat, game.clip("audioClipBallHitBat"));
    EXPECT_EQ(sound->audioSources.size(), 8u);
    const CMusicManager* music = CMusicManager::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->audioClipEarth, game.clip("audioClipEarth"));
    ASSERT_NE(controller->backdrop, nullptr);
    EXPECT_EQ(controller->backdrop->sprite1, game.sprite("CBackdrop.sprite1"));

    // A spawned brick and ball show the content's pictures.
    engine::GameObject* brickObject = world.pool().spawn(*controller->templateBrick);
    ASSERT_NE(brickObject, nullptr);
    const CBrick* brick = brickObject->getComponent<CBrick>();
    EXPECT_EQ(brick->spriteStone2Small, game.sprite("CBrick.spriteStone2Small"));
    EXPECT_EQ(brick->spriteTimerBig, game.sprite("CBrick.spriteTimerBig"));
    engine::GameObject* ballObject = world.pool().spawn(*controller->templateBall);
    ASSERT_NE(ballObject, nullptr);
    EXPECT_EQ(ballObject->getComponent<CBall>()->sprite9, game.sprite("CBall.sprite9"));
}

// A ship is one row: the level letter, the sprite, the explosion, the bat it gives and its introduction all
// come from it, through the real scene and content.
TEST(SceneContent, EveryShipRowReachesTheLevelFormatTheArtTheSceneAndTheMessages) {
    BuiltScene scene;
    const content::GameContent& content = scene.content;
    const Recording& recording = scene.recording;
    CGame* controller = CGame::Instance();
    ASSERT_NE(controller, nullptr);

    for (const CSpaceshipTypes::SHIP& row : CSpaceshipTypes::kShips) {
        if (!CSpaceshipTypes::IsShip(row.type)) continue;
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(CLevelCodes::SpaceshipType(row.letter), row.type);
        EXPECT_EQ(CLevelCodes::SpaceshipTypeName(row.type), row.name);
        const std::string effect = "SpaceshipExplosion" + std::string(row.explosion);
        EXPECT_EQ(recording.styled.count(effect), 1u);
        const size_t message = CPlayMessages::Find(row.message);
        ASSERT_LT(message, CPlayMessages::TOTAL);
        EXPECT_EQ(CPlayMessages::kRows[message].field, CPlayMessages::FIELD::INTRODUCTION);

        CSpaceship* ship = controller->SpawnSpaceship(row.type, {0.0f, 0.0f}, {0.0f, 0.0f});
        ASSERT_NE(ship, nullptr);
        const engine::Sprite* sprite = ship->spriteRenderer->sprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite,
                  content.sprite("CSpaceship.sprite" + std::to_string(static_cast<int>(row.type) - 1)));
        ASSERT_NE(ship->ExplosionFor(row.type), nullptr);
        EXPECT_EQ(ship->ExplosionFor(row.type)->name, effect);
        controller->RecycleSpaceship(ship);
    }
    // Every ship looks different.
    std::set<const engine::Sprite*> sprites;
    for (int i = 0; i < CSpaceshipTypes::kShipCount; ++i)
        sprites.insert(content.sprite("CSpaceship.sprite" + std::to_string(i)));
    EXPECT_EQ(sprites.size(), static_cast<size_t>(CSpaceshipTypes::kShipCount));
}

}  // namespace
