// PlayFieldFixture: a small play field for object tests: the game's collision layers, an in-memory store, the
// six play templates, one counting template per effect, CGame, the counters, CData, the sound manager and the
// walls, top and ground. Header-only: the object tests are the only ones that use it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_manager.hpp"
#include "engine/audio_clip.hpp"
#include "engine/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/particle_effect.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigid_body_2d.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/spawn_pool.hpp"
#include "engine/sprite.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "game/ball.hpp"
#include "game/bat.hpp"
#include "game/boundaries.hpp"
#include "game/brick.hpp"
#include "game/brick_score.hpp"
#include "game/bullet.hpp"
#include "game/game.hpp"
#include "game/scene/collision_layers.hpp"
#include "game/spaceship.hpp"
#include "panels/number.hpp"
#include "progress/data.hpp"

namespace play_field {

/// One frame is one physics step, so "the next physics step" is "the next frame".
inline constexpr float kFrame = 0.02f;
/// Sound sources of the fixture's sound manager.
inline constexpr int kSources = 4;
/// Length of every fixture clip.
inline constexpr float kClipSeconds = 0.3f;

/// The effect keys the fixture makes a template for.
inline constexpr std::string_view kEffectKeys[] = {
    "effectSparks",
    "effectFlash",
    "effectFairyDust",
    "effectBurstRed",
    "effectBurstOrange",
    "effectBurstYellow",
    "effectBurstGreen",
    "effectBurstCyan",
    "effectBurstBlue",
    "effectBurstMagenta",
    "effectBurstViolet",
    "effectBurstPink",
    "effectBurstGrey",
    "effectBurstStone",
    "effectBurstIce",
    "effectBurstOneway",
    "effectBurstSolid",
    "effectBurstInvisible",
    "effectBurstSpeedup",
    "effectBurstGold",
    "effectBurstRainbow",
    "effectBurstTimer",
    "SpaceshipExplosionRed",
    "SpaceshipExplosionOrange",
    "SpaceshipExplosionYellow",
    "SpaceshipExplosionGreen",
    "SpaceshipExplosionBlue",
    "SpaceshipExplosionMagenta",
    "templateSpaceThruster",
    "HitBackground",
    "HitBrick",
};

// The constructor builds a ready-made world, and tests then spawn objects through CGame, step time
// with Frames or Seconds, and look at the result by object name, playing clip or sprite pointer.
// Templates carry builder lambdas. When one runs, it makes an inactive object, wires its
// components and fills asset fields by string key from the private clip, sprite and effect stores.
// Those stores must therefore be filled before the managers and pooled objects that read them.
// Objects and components belong to the world, and the raw pointers here only refer to them. Idle
// pooled copies are inactive, which is what keeps them out of the counting helpers.
class PlayFieldFixture : public ::testing::Test {
  private:
    // Declared before the world so that they outlive every object that points at them.
    std::array<engine::AudioClip, 19> clips_{};
    // A deque because emplace_back leaves existing elements where they are. Components and
    // spriteByKey_ hold plain pointers into it, which a growing vector would leave dangling.
    std::deque<engine::Sprite> sprites_;
    // An index into sprites_ that owns nothing. SpriteOf adds one entry for each new key, so equal
    // keys give the same pointer and tests may compare sprites by address.
    std::map<std::string, const engine::Sprite*, std::less<>> spriteByKey_;
    // Map nodes do not move when more keys are added, so the addresses that EffectOf hands out,
    // and the references given to the pool, stay good while this map lives.
    std::map<std::string, engine::Template, std::less<>> effects_;

  protected:
    // By the time this body runs, the members below are initialised too, so the templates and
    // their captured this can be used. The order of the calls matters, because later steps look up
    // by name what earlier ones stored.
    PlayFieldFixture() {
        world.makeCurrent();
        world.setPreferences(&prefs);
        world.physics().setLayers(game_layers::PlayFieldLayers());
        // Must come before MakeManagers: ClipOf matches on the clip's name, and until this has run
        // the names are blank, so the sound manager would get null clips.
        MakeClips();
        // Must come before a ball, brick, bullet or ship is built, because their builders call
        // EffectOf, which gives null for a key that is not in the map yet.
        MakeEffectTemplates();
        MakeManagers();
        MakeBoundaries();
        RegisterPlayTemplates();
        // Comes last, once the effects and the play templates are registered and effects_ is
        // complete for the builders to read.
        world.pool().preloadAll();
    }

    // ---- Time
    // -----------------------------------------------------------------------------------------------
    /// Runs n frames of one physics step each.
    void Frames(int n) {
        // Zero or a negative n runs nothing. Seconds comes through here with a rounded count: 0.3
        // s / 0.02 s is 15 frames, while 0.009 s is 0.45 of a frame and rounds to none.
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    /// Runs whole frames for about that many seconds.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // ---- Play objects
    // ---------------------------------------------------------------------------------------
    /// A ball in free flight at `position` with `velocity`, its speed set to the velocity's length.
    CBall* FlyingBall(engine::Vec2 position, engine::Vec2 velocity) {
        // The spawn goes through the game so that the ball is set up as in play. The setters after
        // it then impose the requested state, whatever stuck, kinematic or speed values the spawn
        // left behind.
        CBall* ball = Must(game->SpawnBall(CBall::COLOUR::GREEN, position, velocity, 0.0f));
        ball->SetStuck(false);
        ball->SetKinematic(false);
        ball->SetPosition(position);
        ball->SetVelocity(velocity);
        // The speed is kept apart from the velocity and has to agree with it: a velocity of {3, 4}
        // gives a speed of 5. A zero velocity gives a speed of 0.
        ball->SetSpeed(velocity.length());
        return ball;
    }
    /// The bat at `position`.
    CBat* Bat(engine::Vec2 position = {0.0f, CGame::BAT_Y}) {
        return Must(game->SpawnBat(CBat::COLOUR::GREEN, position));
    }
    /// A ship in flight at `position`, as its drop-in leaves it, without the second that takes; only a ship
    /// in flight can be caught.
    CSpaceship* FlyingShip(CSpaceship::TYPE type, engine::Vec2 position) {
        // Spawned as in play, then taken out of its entry by hand in the lines below. Each of
        // those lines settles one part of the state that a caller of this helper relies on.
        CSpaceship* ship = Must(game->SpawnSpaceship(type, position, {}));
        // Ends the scripts running on the ship, so that a drop-in still under way cannot come back
        // in a later frame and overwrite the state set below.
        ship->stopAllSequences();
        // Tweens are held by the world and looked up by game object, apart from the ship's own
        // sequences, so they need a cancel of their own. Otherwise one could go on moving the ship
        // away from the requested position.
        world.tweens().cancel(ship->gameObject());
        ship->rigidbody2D->setKinematic(false);
        ship->boxCollider2D->setEnabled(true);
        // Written straight to the field, after the body and the collider are ready, so the ship
        // counts as active from the first frame the test runs.
        ship->_action = CSpaceship::ACTION::ACTIVE;
        return ship;
    }
    /// A brick of that kind.
    CBrick* Brick(CBrick::COLOUR kind, engine::Vec2 position = {0.0f, 3.0f}, bool small = false) {
        // Mind the order: SpawnBrick takes the size flag before the position, while this helper
        // takes the position first so that both can be left out.
        return Must(game->SpawnBrick(kind, small, position));
    }
    /// A brick in the top-left corner, out of every test's way, so that breaking the bricks under test does
    /// not win the level (which would clear the field).
    CBrick* Keeper() { return Brick(CBrick::COLOUR::RED, {-6.3f, 9.5f}, true); }
    /// The pointer, which the fixture's pool always supplies; aborting on null keeps the tests honest.
    template <class T>
    static T* Must(T* pointer) {
        // An ASSERT_ macro cannot be used here, since it returns without a value and this function
        // has to return a pointer. The abort ends the whole test program, not just the running
        // test.
        if (pointer == nullptr) std::abort();
        return pointer;
    }

    // ---- Looking
    // ---------------------------------------------------------------------------------------------
    /// Active objects of that name anywhere in the world.
    int CountActive(std::string_view name) const {
        int n = 0;
        // Starts from the root objects, and CountIn goes down into their children, so a nested
        // object is counted once, through its parent.
        for (const engine::GameObject* root : world.roots()) n += CountIn(*root, name);
        return n;
    }
    /// The active objects of that name, depth-first.
    std::vector<engine::GameObject*> Active(std::string_view name) const {
        // A parent comes before its children, and roots keep the order in which the world lists
        // them. The result is a snapshot: later frames may deactivate objects in it.
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* root : world.roots()) CollectIn(*root, name, out);
        return out;
    }
    /// Every CBrickScore pop-up in play, as (score, bonus) pairs.
    std::vector<std::pair<int32_t, int32_t>> PopUps() const {
        std::vector<std::pair<int32_t, int32_t>> out;
        // Names are compared whole, so the pop-up's children, BrickScorePoints and
        // BrickScoreMultiplier, do not match and a pop-up is listed once.
        for (engine::GameObject* object : Active("BrickScore")) {
            if (const CBrickScore* pop = object->getComponent<CBrickScore>())
                out.emplace_back(pop->score(), pop->bonus());
        }
        return out;
    }
    /// Sources of the sound manager that are playing that clip.
    int Playing(const engine::AudioClip* clip) const {
        int n = 0;
        for (const engine::AudioSource* source : sound->audioSources) {
            // The && binds tighter than the ?:, so a source adds 1 when it is playing and also
            // holds this clip. Clips are compared by address, so pass a pointer from ClipOf. The
            // result cannot exceed the kSources sources in the list.
            n += source->isPlaying() && source->clip() == clip ? 1 : 0;
        }
        return n;
    }
    /// Stops every sound source, so that the next sound can be seen alone.
    void Silence() {
        for (engine::AudioSource* source : sound->audioSources) source->stop();
    }
    /// The fixture's sprite of that key ("CBall.sprite3"), made on first use.
    const engine::Sprite* SpriteOf(const std::string& key) {
        auto it = spriteByKey_.find(key);
        if (it != spriteByKey_.end()) return it->second;
        // The reference stays valid after later calls add sprites, which is why its address can go
        // into the map and out to the caller.
        engine::Sprite& sprite = sprites_.emplace_back();
        sprite.name = key;
        spriteByKey_.emplace(key, &sprite);
        return &sprite;
    }
    /// The template of an effect key.
    const engine::Template* EffectOf(std::string_view key) const {
        auto it = effects_.find(std::string(key));
        // An unknown key gives null and no error, so a misspelt key in a builder shows up as an
        // unset effect field. Check a new key against kEffectKeys.
        return it == effects_.end() ? nullptr : &it->second;
    }
    /// The fixture's clip of a sound manager field name.
    engine::AudioClip* ClipOf(std::string_view name) {
        // A plain search by name. The returned pointer goes into clips_, whose size is fixed, so
        // it stays good for the fixture's life.
        for (engine::AudioClip& clip : clips_) {
            if (clip.name == name) return &clip;
        }
        // Reached when no clip has that name. The caller gets null, and a misspelt name in
        // MakeManagers is not caught at compile time.
        return nullptr;
    }

    engine::World world;
    engine::Preferences prefs = engine::Preferences::inMemory();
    // Null until MakeManagers sets it. The component belongs to an object in the world, so this
    // pointer must not be deleted, and the same goes for the four below.
    CGame* game = nullptr;
    CScore* score = nullptr;
    CBalls* balls = nullptr;
    CData* data = nullptr;
    CSoundManager* sound = nullptr;
    // The builder captures this, and CGame and the pool are both given this very member, so it has
    // to stay at its address while the world uses it. The other play templates follow the same
    // pattern.
    engine::Template templateBall{"Ball",
                                  [this](engine::World& w) -> engine::GameObject& { return BuildBall(w); }};
    engine::Template templateBat{"Bat",
                                 [this](engine::World& w) -> engine::GameObject& { return BuildBat(w); }};
    engine::Template templateBrick{"Brick",
                                   [this](engine::World& w) -> engine::GameObject& { return BuildBrick(w); }};
    engine::Template templateBullet{
        "Bullet", [this](engine::World& w) -> engine::GameObject& { return BuildBullet(w); }};
    engine::Template templateSpaceship{
        "Spaceship", [this](engine::World& w) -> engine::GameObject& { return BuildSpaceship(w); }};
    engine::Template templateBrickScore{
        "BrickScore", [this](engine::World& w) -> engine::GameObject& { return BuildBrickScore(w); }};

  private:
    static int CountIn(const engine::GameObject& object, std::string_view name) {
        // Stopping here misses nothing: below an inactive object no child is active in the
        // hierarchy either. This is also what leaves out pooled copies that are waiting to be
        // used.
        if (!object.activeInHierarchy()) return 0;
        int n = object.name() == name ? 1 : 0;
        for (const engine::GameObject* child : object.children()) n += CountIn(*child, name);
        return n;
    }
    static void CollectIn(engine::GameObject& object, std::string_view name,
                          std::vector<engine::GameObject*>& out) {
        // The same cut-off as in CountIn. The two must agree, so that CountActive(name) equals the
        // size of Active(name).
        if (!object.activeInHierarchy()) return;
        if (object.name() == name) out.push_back(&object);
        for (engine::GameObject* child : object.children()) CollectIn(*child, name, out);
    }

    // ---- Set-up -----------------------------------------------------------------------------------------
    void MakeClips() {
        // The spelling has to match the strings passed to ClipOf, while the order is free. There
        // are 19 names for the 19 elements of clips_: with more clips than names the loop below
        // would read past the end, and with fewer the last names would have no clip.
        static constexpr std::string_view kNames[] = {
            "audioClipBallHitBrickColoured",
            "audioClipBallHitBrickStone",
            "audioClipBallHitBrickIce",
            "audioClipBallHitBrickGold",
            "audioClipBallHitBrickOneway",
            "audioClipBallHitBrickSolid",
            "audioClipBallHitBrickInvisible",
            "audioClipBallHitBrickSpeedup",
            "audioClipBallHitBrickRainbow",
            "audioClipBallHitBrickTimer",
            "audioClipVoiceAlienDetected",
            "audioClipVoiceComplete",
            "audioClipVoiceMalfunction",
            "audioClipBallHitBat",
            "audioClipBallHitBackground",
            "audioClipBatBig",
            "audioClipBatSmall",
            "audioClipBulletHitBackground",
            "audioClipBulletFire",
        };
        for (size_t i = 0; i < clips_.size(); ++i) {
            clips_[i].name = std::string(kNames[i]);
            clips_[i].length = kClipSeconds;
        }
    }

    void MakeEffectTemplates() {
        for (std::string_view key : kEffectKeys) {
            // A string of its own, because the lambda below copies it and runs later, long after
            // this loop pass is over.
            const std::string name(key);
            // These two run until something stops them, the others play once. The flag also
            // decides below whether the effect switches itself off.
            const bool looping = key == "effectFairyDust" || key == "templateSpaceThruster";
            auto [it, inserted] = effects_.emplace(
                name, engine::Template{name, [name, looping](engine::World& w) -> engine::GameObject& {
                                           // The object is named after its key, so
                                           // CountActive("HitBrick") tells how many of those
                                           // effects are showing.
                                           engine::GameObject& object = w.createObject(name);
                                           // A fresh copy waits inactive, so it is not counted as
                                           // a playing effect before it is put to use.
                                           object.setActive(false);
                                           object.setLayer(game_layers::kEffect);
                                           auto& fx = object.addComponent<engine::ParticleEffect>();
                                           fx.settings.burstCount = 3;
                                           // Kept short so that tests need few frames: at kFrame,
                                           // 0.2 s is ten frames, and the particle lifetime set
                                           // below is ten as well.
                                           fx.settings.duration = 0.2f;
                                           fx.settings.looping = looping;
                                           fx.setStartLifetime(0.2f);
                                           // A one-shot effect turns inactive at its end and so
                                           // drops out of CountActive. A looping one has no end,
                                           // so this is off and something else must stop it.
                                           fx.deactivateWhenDone = !looping;
                                           return object;
                                       }});
            (void)inserted;
            // The flame is built by each ship itself; the rest come from the pool.
            if (key != "templateSpaceThruster") world.pool().registerTemplate(it->second, 2);
        }
    }

    // Sources and clips have to exist before CSoundManager is added, since its callback reads
    // both. The pointers that tests use are filled in along the way.
    void MakeManagers() {
        engine::GameObject& data_object = world.createObject("Data");
        data = &data_object.addComponent<CData>();

        engine::GameObject& sound_object = world.createObject("SoundManager");
        std::vector<engine::AudioSource*> sources;
        for (int i = 0; i < kSources; ++i)
            sources.push_back(&sound_object.addComponent<engine::AudioSource>());
        sound = &sound_object.addComponentWith<CSoundManager>([&](CSoundManager& s) {
            // Playing and Silence walk this list, so a source left out of it would be invisible to
            // the tests.
            s.audioSources = sources;
            s.audioClipBallHitBrickColoured = ClipOf("audioClipBallHitBrickColoured");
            s.audioClipBallHitBrickStone = ClipOf("audioClipBallHitBrickStone");
            s.audioClipBallHitBrickIce = ClipOf("audioClipBallHitBrickIce");
            s.audioClipBallHitBrickGold = ClipOf("audioClipBallHitBrickGold");
            s.audioClipBallHitBrickOneway = ClipOf("audioClipBallHitBrickOneway");
            s.audioClipBallHitBrickSolid = ClipOf("audioClipBallHitBrickSolid");
            s.audioClipBallHitBrickInvisible = ClipOf("audioClipBallHitBrickInvisible");
            s.audioClipBallHitBrickSpeedup = ClipOf("audioClipBallHitBrickSpeedup");
            s.audioClipBallHitBrickRainbow = ClipOf("audioClipBallHitBrickRainbow");
            s.audioClipBallHitBrickTimer = ClipOf("audioClipBallHitBrickTimer");
            s.audioClipVoiceAlienDetected = ClipOf("audioClipVoiceAlienDetected");
            s.audioClipVoiceComplete = ClipOf("audioClipVoiceComplete");
            s.audioClipVoiceMalfunction = ClipOf("audioClipVoiceMalfunction");
            s.audioClipBallHitBat = ClipOf("audioClipBallHitBat");
            s.audioClipBallHitBackground = ClipOf("audioClipBallHitBackground");
            s.audioClipBatBig = ClipOf("audioClipBatBig");
            s.audioClipBatSmall = ClipOf("audioClipBatSmall");
            s.audioClipBulletHitBackground = ClipOf("audioClipBulletHitBackground");
            s.audioClipBulletFire = ClipOf("audioClipBulletFire");
        });

        score = &world.createObject("Score").addComponent<CScore>();
        balls = &world.createObject("Balls").addComponent<CBalls>();

        // The addresses given here are those of the members that RegisterPlayTemplates registers
        // with the pool, so the game and the pool speak of the same templates.
        game = &world.createObject("Game").addComponentWith<CGame>([this](CGame& g) {
            g.templateBall = &templateBall;
            g.templateBat = &templateBat;
            g.templateBrick = &templateBrick;
            g.templateBullet = &templateBullet;
            g.templateSpaceship = &templateSpaceship;
            g.templateBrickScore = &templateBrickScore;
        });
    }

    void MakeBoundaries() {
        // Walls just outside the 14-unit canvas, the top above the brick rows, the ground below the bat.
        engine::GameObject& sides = world.createObject("Sides");
        sides.setTag("Wall");
        sides.setLayer(game_layers::kWall);
        // The box is 0.64 wide and centred on x = -7.32, so it reaches from -7.64 to -7.00 and its
        // inner face lies exactly on the canvas edge.
        auto& left = sides.addComponent<engine::BoxCollider2D>(
            engine::BoxCollider2DDef{.size = {0.64f, 40.0f}, .offset = {-7.32f, 0.0f}});
        // The mirror image, from 7.00 to 7.64. Both boxes sit on one object with one tag, so
        // CSides is given a pointer to each to tell left from right.
        auto& right = sides.addComponent<engine::BoxCollider2D>(
            engine::BoxCollider2DDef{.size = {0.64f, 40.0f}, .offset = {7.32f, 0.0f}});
        sides.addComponentWith<CSides>([&](CSides& s) {
            s.boxCollider2DLeft = &left;
            s.boxCollider2DRight = &right;
        });

        engine::GameObject& top = world.createObject("Top");
        top.setTag("Top");
        top.setLayer(game_layers::kTop);
        // With half of its 0.64 height below the centre, the lower face is at y = 10.38. The
        // 16-unit width reaches x = -8 and 8, past the outer faces of the walls, so the corners
        // are closed.
        top.setPosition({0.0f, 10.7f});
        auto& top_box =
            top.addComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {16.0f, 0.64f}});
        top.addComponentWith<CTop>([&](CTop& t) { t.boxCollider2D = &top_box; });

        engine::GameObject& ground = world.createObject("Ground");
        ground.setTag("Ground");
        ground.setLayer(game_layers::kGround);
        // The upper face is at y = -8.68. The walls are 40 tall and run from -20 to 20, so they
        // reach past both the ground and the top.
        ground.setPosition({0.0f, -9.0f});
        auto& ground_box =
            ground.addComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {16.0f, 0.64f}});
        ground.addComponentWith<CGround>([&](CGround& g) { g.boxCollider2D = &ground_box; });
    }

    void RegisterPlayTemplates() {
        world.pool().registerTemplate(templateBall, 3);
        world.pool().registerTemplate(templateBat, 1);
        world.pool().registerTemplate(templateBrick, 12);
        world.pool().registerTemplate(templateBullet, 4);
        world.pool().registerTemplate(templateSpaceship, 2);
        world.pool().registerTemplate(templateBrickScore, 12);
    }

    // ---- Template builders ------------------------------------------------------------------------------
    static engine::GameObject& Begin(engine::World& w, const char* name, const char* tag, int layer) {
        engine::GameObject& object = w.createObject(name);
        object.setActive(false);
        object.setTag(tag);
        object.setLayer(layer);
        return object;
    }

    engine::GameObject& BuildBall(engine::World& w) {
        engine::GameObject& object = Begin(w, "Ball", "Ball", game_layers::kBall);
        auto& renderer = object.addComponent<engine::SpriteRenderer>();
        auto& body = object.addComponent<engine::RigidBody2D>(engine::RigidBody2DDef{.bullet = true});
        auto& box =
            object.addComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {0.64f, 0.64f}});
        object.addComponentWith<CBall>([&](CBall& b) {
            b.spriteRenderer = &renderer;
            b.rigidbody2D = &body;
            b.boxCollider2D = &box;
            b.effectSparks = EffectOf("effectSparks");
            b.effectFlash = EffectOf("effectFlash");
            b.effectFairyDust = EffectOf("effectFairyDust");
            // Pointers to the fields, in the order of their numbers. The loop uses the position as
            // the number in the key, so entry 3 gets "CBall.sprite3", and swapping two entries
            // would mix up the sprites.
            const engine::Sprite** sprites[] = {&b.sprite0, &b.sprite1, &b.sprite2, &b.sprite3, &b.sprite4,
                                                &b.sprite5, &b.sprite6, &b.sprite7, &b.sprite8, &b.sprite9};
            for (size_t i = 0; i < std::size(sprites); ++i)
                *sprites[i] = SpriteOf("CBall.sprite" + std::to_string(i));
        });
        return object;
    }

    engine::GameObject& BuildBat(engine::World& w) {
        engine::GameObject& object = Begin(w, "Bat", "Bat", game_layers::kBat);
        auto& body = object.addComponent<engine::RigidBody2D>(engine::RigidBody2DDef{.kinematic = true});
        auto& box =
            object.addComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {2.56f, 0.64f}});
        // The three parts are children, so they follow the bat and count as inactive while it is.
        // The one collider is on the parent and spans 2.56 units, 1.28 to either side of its
        // centre.
        engine::GameObject& left = w.createObject("BatLeft", &object);
        engine::GameObject& centre = w.createObject("BatCentre", &object);
        engine::GameObject& right = w.createObject("BatRight", &object);
        auto& left_renderer = left.addComponent<engine::SpriteRenderer>();
        auto& centre_renderer = centre.addComponent<engine::SpriteRenderer>();
        auto& right_renderer = right.addComponent<engine::SpriteRenderer>();
        object.addComponentWith<CBat>([&](CBat& b) {
            b.rigidbody2D = &body;
            b.boxCollider2D = &box;
            b.spriteRendererLeft = &left_renderer;
            b.spriteRendererCentre = &centre_renderer;
            b.spriteRendererRight = &right_renderer;
            b.transformLeft = &left;
            b.transformCentre = &centre;
            b.transformRight = &right;
            // Thirty fields for the keys CBat.sprite0 to CBat.sprite29, matched by position. A new
            // field has to go in at the place of its number.
            const engine::Sprite** sprites[] = {
                &b.sprite0,  &b.sprite1,  &b.sprite2,  &b.sprite3,  &b.sprite4,  &b.sprite5,
                &b.sprite6,  &b.sprite7,  &b.sprite8,  &b.sprite9,  &b.sprite10, &b.sprite11,
                &b.sprite12, &b.sprite13, &b.sprite14, &b.sprite15, &b.sprite16, &b.sprite17,
                &b.sprite18, &b.sprite19, &b.sprite20, &b.sprite21, &b.sprite22, &b.sprite23,
                &b.sprite24, &b.sprite25, &b.sprite26, &b.sprite27, &b.sprite28, &b.sprite29,
            };
            for (size_t i = 0; i < std::size(sprites); ++i)
                *sprites[i] = SpriteOf("CBat.sprite" + std::to_string(i));
        });
        return object;
    }

    engine::GameObject& BuildBrick(engine::World& w) {
        engine::GameObject& object = Begin(w, "Brick", "Brick", game_layers::kBrick);
        auto& renderer = object.addComponent<engine::SpriteRenderer>();
        auto& body = object.addComponent<engine::RigidBody2D>(engine::RigidBody2DDef{.isStatic = true});
        auto& box =
            object.addComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {1.28f, 0.64f}});
        object.addComponentWith<CBrick>([&](CBrick& b) {
            b.spriteRenderer = &renderer;
            b.rigidbody2D = &body;
            b.boxCollider2D = &box;
            for (const CBrickKinds::KIND& kind : CBrickKinds::kKinds) {
                // The table may hold rows that are not real kinds. They are skipped before
                // SpriteField is asked for a field.
                if (!CBrickKinds::IsKind(kind.colour)) continue;
                const std::string name = "CBrick.sprite" + std::string(kind.title);
                // SpriteField returns a pointer to member, and the call binds before the .*
                // operator, so this assigns to the chosen field of b. The key is the title between
                // "CBrick.sprite" and the size word.
                b.*CBrick::SpriteField(kind.colour, true) = SpriteOf(name + "Small");
                b.*CBrick::SpriteField(kind.colour, false) = SpriteOf(name + "Big");
            }
            for (size_t i = 0; i < std::size(CBrickKinds::kBursts); ++i) {
                // Works the same way, with the row number choosing the field and the text in
                // kBursts completing the key. A burst whose key is not in kEffectKeys would leave
                // its field null.
                b.*CBrick::BurstField(static_cast<int32_t>(i)) =
                    EffectOf("effectBurst" + std::string(CBrickKinds::kBursts[i]));
            }
        });
        return object;
    }

    engine::GameObject& BuildBullet(engine::World& w) {
        engine::GameObject& object = Begin(w, "Bullet", "Bullet", game_layers::kBullet);
        auto& renderer = object.addComponent<engine::SpriteRenderer>();
        auto& body = object.addComponent<engine::RigidBody2D>(engine::RigidBody2DDef{.bullet = true});
        // No rebound: a bullet stops where it hits rather than starting back down for a step.
        auto& box = object.addComponent<engine::BoxCollider2D>(
            engine::BoxCollider2DDef{.size = {0.32f, 0.74f}, .restitution = 0.0f});
        object.addComponentWith<CBullet>([&](CBullet& b) {
            b.spriteRenderer = &renderer;
            b.rigidbody2D = &body;
            b.boxCollider2D = &box;
            // These two fields are spelt exactly like their effect keys, so CountActive with the
            // same word finds the effect in play.
            b.HitBackground = EffectOf("HitBackground");
            b.HitBrick = EffectOf("HitBrick");
        });
        return object;
    }

    engine::GameObject& BuildSpaceship(engine::World& w) {
        engine::GameObject& object = Begin(w, "Spaceship", "Spaceship", game_layers::kSpaceship);
        auto& renderer = object.addComponent<engine::SpriteRenderer>();
        auto& body = object.addComponent<engine::RigidBody2D>();
        auto& box =
            object.addComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {1.28f, 1.1f}});
        object.addComponentWith<CSpaceship>([&](CSpaceship& s) {
            s.spriteRenderer = &renderer;
            s.rigidbody2D = &body;
            s.boxCollider2D = &box;
            for (const CSpaceshipTypes::SHIP& ship : CSpaceshipTypes::kShips) {
                if (!CSpaceshipTypes::IsShip(ship.type)) continue;
                // The type's number is the index into both arrays, but sprite keys start at zero,
                // so type 1 gets "CSpaceship.sprite0". The value is unsigned, so type 0 would wrap
                // round in the subtraction and must be turned away by the check above.
                const auto type = static_cast<size_t>(ship.type);
                s.explosions[type] = EffectOf("SpaceshipExplosion" + std::string(ship.explosion));
                s.sprites[type] = SpriteOf("CSpaceship.sprite" + std::to_string(type - 1));
            }
            // A template rather than an instance: this effect is not registered with the pool, so
            // a ship makes its own from it.
            s.templateSpaceThruster = EffectOf("templateSpaceThruster");
        });
        return object;
    }

    engine::GameObject& BuildBrickScore(engine::World& w) {
        // No body or collider is added, so a pop-up takes no part in collisions. The two numbers
        // are drawn by child objects, the multiplier half a unit to the right.
        engine::GameObject& object = Begin(w, "BrickScore", "Untagged", game_layers::kEffect);
        engine::GameObject& points = w.createObject("BrickScorePoints", &object);
        engine::GameObject& multiplier = w.createObject("BrickScoreMultiplier", &object);
        multiplier.setLocalPosition({0.5f, 0.0f});
        auto& points_renderer = points.addComponent<engine::SpriteRenderer>();
        auto& multiplier_renderer = multiplier.addComponent<engine::SpriteRenderer>();
        object.addComponentWith<CBrickScore>([&](CBrickScore& p) {
            p.spriteRendererScore = &points_renderer;
            p.spriteRendererBonus = &multiplier_renderer;
            // Twenty-one fields, sprite0 to sprite20, again matched to their keys by position.
            const engine::Sprite** sprites[] = {
                &p.sprite0,  &p.sprite1,  &p.sprite2,  &p.sprite3,  &p.sprite4,  &p.sprite5,  &p.sprite6,
                &p.sprite7,  &p.sprite8,  &p.sprite9,  &p.sprite10, &p.sprite11, &p.sprite12, &p.sprite13,
                &p.sprite14, &p.sprite15, &p.sprite16, &p.sprite17, &p.sprite18, &p.sprite19, &p.sprite20,
            };
            for (size_t i = 0; i < std::size(sprites); ++i) {
                *sprites[i] = SpriteOf("CBrickScore.sprite" + std::to_string(i));
            }
        });
        return object;
    }
};

}  // namespace play_field
