// The play-object and effect templates: how each pooled object is put together, and its pool count.
#include <array>
#include <string>

#include "engine/game_object.hpp"
#include "engine/particle_effect.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigid_body_2d.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "game/ball.hpp"
#include "game/bat.hpp"
#include "game/brick.hpp"
#include "game/brick_score.hpp"
#include "game/bullet.hpp"
#include "game/game.hpp"
#include "game/scene/collision_layers.hpp"
#include "game/scene/game_scene.hpp"
#include "game/scene/play_field_layout.hpp"
#include "game/scene/scene_assets.hpp"
#include "game/spaceship.hpp"

namespace game_scene {

namespace {

using namespace play_layout;

/// A new inactive root with a tag and a layer (templates hand the pool inactive objects).
engine::GameObject& Root(engine::World& world, const std::string& name, const char* szTag, int nLayer) {
    // Created without a parent and switched off before the caller adds renderers, bodies or
    // scripts, so a half-built object is never active. The tag and the layer are separate: the
    // layer picks the row in the collision table, the tag is a label on the object.
    engine::GameObject& object = world.createObject(name);
    object.setActive(false);
    object.setTag(szTag);
    object.setLayer(nLayer);
    return object;
}

// A null sprite is allowed: bricks, ships and score pop-ups start without a picture because theirs
// depends on what they are spawned as.
engine::SpriteRenderer& Renderer(engine::GameObject& object, const engine::Sprite* sprite, int nOrder) {
    engine::SpriteRenderer& renderer = object.addComponent<engine::SpriteRenderer>();
    renderer.setSprite(sprite);
    renderer.setOrder(nOrder);
    return renderer;
}

// ---- Effects --------------------------------------------------------------------------------------------

enum class EffectKind { BURST, EXPLOSION, SPARKS, FLASH, TRAIL, THRUSTER, BULLET_HIT };

/// Plain looks for headless runs; the content's look replaces them when it has one.
engine::EmitterSettings BaseLook(EffectKind kind) {
    // Starts with no duration and no rate, so the one-shot kinds emit through their burst count
    // alone. The two continuous kinds, trail and thruster, turn this round: no burst, but a rate,
    // a duration and looping.
    engine::EmitterSettings s;
    s.duration = 0.0f;
    s.rate = 0.0f;
    switch (kind) {
        case EffectKind::BURST:
            s.burstCount = 12;
            s.speed = 2.5f;
            break;
        case EffectKind::EXPLOSION:
            s.burstCount = 24;
            s.speed = 4.0f;
            break;
        case EffectKind::SPARKS:
            s.burstCount = 8;
            s.speed = 3.0f;
            break;
        case EffectKind::FLASH:
            s.burstCount = 10;
            s.speed = 1.5f;
            break;
        case EffectKind::BULLET_HIT:
            s.burstCount = 6;
            s.speed = 2.0f;
            break;
        // Looping does more than repeat the emission: Effect reads it to decide whether the object
        // switches itself off. At a rate of 30 and the lifetime of 0.5 set there, about 30 x 0.5 =
        // 15 particles are alive at once.
        case EffectKind::TRAIL:
            s.burstCount = 0;
            s.rate = 30.0f;
            s.duration = 1.0f;
            s.looping = true;
            s.speed = 0.2f;
            break;
        // Loops like the trail, but sets a direction and a spread and leaves the speed at the
        // emitter's default.
        case EffectKind::THRUSTER:
            s.burstCount = 0;
            s.rate = 20.0f;
            s.duration = 1.0f;
            s.looping = true;
            s.direction = -90.0f;
            s.spread = 30.0f;
            break;
    }
    return s;
}

// Makes and registers one effect template and returns its address for the play objects to hold.
// The key serves as template name, object name and the name under which the content looks up a
// style, so renaming it also changes which look is found.
const engine::Template* Effect(CSceneAssets& assets, const std::string& key, EffectKind kind,
                               size_t nPreload) {
    engine::Template& tmpl = assets.MakeTemplate(key);
    // The build function is kept in the template and runs after this call has returned, so it
    // captures by value: a pointer to the assets, and copies of the key and the kind. The other
    // templates below follow the same pattern.
    CSceneAssets* owner = &assets;
    tmpl.build = [owner, key, kind](engine::World& world) -> engine::GameObject& {
        engine::GameObject& object = Root(world, key, "Untagged", game_layers::kEffect);
        engine::ParticleEffect& fx = object.addComponent<engine::ParticleEffect>();
        // The order matters: the plain look and the lifetime come first, so that the content's
        // style can replace them.
        fx.settings = BaseLook(kind);
        fx.setStartLifetime(kind == EffectKind::TRAIL ? 0.5f : 0.6f);
        if (owner->content != nullptr) owner->content->styleEffect(key, fx);
        // Set after the styling, so the flag below follows the final looping value. If a style
        // makes a one-shot effect loop, it stays active until something else stops it.
        fx.playOnEnable = true;
        // Pooled one-shot effects hand themselves back when their last particle is gone.
        fx.deactivateWhenDone = !fx.settings.looping;
        return object;
    };
    // Registered only once the build function is in place, because the pool needs it to make
    // objects.
    assets.Register(tmpl, nPreload);
    return &tmpl;
}

// ---- Play objects ---------------------------------------------------------------------------------------

struct BallEffects {
    // Addresses of templates owned by the scene's assets, not of live effects; the ball spawns
    // from them.
    const engine::Template* sparks = nullptr;
    const engine::Template* flash = nullptr;
    const engine::Template* fairyDust = nullptr;
};

// The effects are taken by value and copied again into the build function, since the caller's
// struct is a local that is gone by the time later balls are built.
void BallTemplate(CGame& game, CSceneAssets& assets, BallEffects fx) {
    engine::Template& tmpl = assets.MakeTemplate("Ball");
    CSceneAssets* owner = &assets;
    tmpl.build = [owner, fx](engine::World& world) -> engine::GameObject& {
        engine::GameObject& object = Root(world, "Ball", "Ball", game_layers::kBall);
        // Room for the flash and the trail that every spawn attaches, so that play never allocates for it.
        object.reserveChildren(2);
        // Shows sprite 3 until something changes it; the full set of ten is handed to CBall below.
        engine::SpriteRenderer& renderer = Renderer(object, owner->Sprite("CBall.sprite3"), kOrderBall);
        engine::RigidBody2DDef body;
        // A flag of the physics body, not to be confused with the game's bullets. Here the ball
        // and the laser bolt set it.
        body.bullet = true;
        engine::RigidBody2D& rigidBody = object.addComponent<engine::RigidBody2D>(body);
        engine::BoxCollider2DDef box;
        box.size = {CBall::WIDTH, CBall::HEIGHT};
        engine::BoxCollider2D& collider = object.addComponent<engine::BoxCollider2D>(box);
        // The script comes last, so the renderer, body and collider it points at already exist on
        // the same object.
        object.addComponentWith<CBall>([&](CBall& ball) {
            ball.spriteRenderer = &renderer;
            ball.rigidbody2D = &rigidBody;
            ball.boxCollider2D = &collider;
            ball.effectSparks = fx.sparks;
            ball.effectFlash = fx.flash;
            ball.effectFairyDust = fx.fairyDust;
            // The position in this list is also the number in the content key: entry 3 is sprite3
            // and receives "CBall.sprite3". An entry out of order would show the wrong picture
            // without any error, and a key the content lacks leaves a null pointer.
            const engine::Sprite** sprites[] = {&ball.sprite0, &ball.sprite1, &ball.sprite2, &ball.sprite3,
                                                &ball.sprite4, &ball.sprite5, &ball.sprite6, &ball.sprite7,
                                                &ball.sprite8, &ball.sprite9};
            for (size_t i = 0; i < std::size(sprites); ++i)
                *sprites[i] = owner->Sprite("CBall.sprite" + std::to_string(i));
        });
        return object;
    };
    assets.Register(tmpl, kPreloadBalls);
    // The controller finds the template through this field; registering alone does not set it. The
    // other play objects end in the same way.
    game.templateBall = &tmpl;
}

void BatTemplate(CGame& game, CSceneAssets& assets) {
    engine::Template& tmpl = assets.MakeTemplate("Bat");
    CSceneAssets* owner = &assets;
    tmpl.build = [owner](engine::World& world) -> engine::GameObject& {
        engine::GameObject& object = Root(world, "Bat", "Bat", game_layers::kBat);
        engine::RigidBody2DDef body;
        // Kinematic: the bat goes where code moves it, and a ball or ship hitting it does not push
        // it away.
        body.kinematic = true;
        engine::RigidBody2D& rigidBody = object.addComponent<engine::RigidBody2D>(body);
        engine::BoxCollider2DDef box;
        box.size = {CBat::WIDTH, CBat::HEIGHT};
        engine::BoxCollider2D& collider = object.addComponent<engine::BoxCollider2D>(box);
        // The three pieces: 0.32-wide ends either side of a 0.64-wide centre stretched by its scale.
        const float end = CBat::WIDTH * 0.5f - 0.16f;
        engine::GameObject& left = world.createObject("Left", &object);
        left.setLocalPosition({-end, 0.0f});
        engine::GameObject& centre = world.createObject("Centre", &object);
        // For a bat of width W the centre becomes 0.64 x (W - 0.64) / 0.64 = W - 0.64 wide. With
        // the two ends of 0.32 that adds up to W, the same as the collider. The ends sit half
        // their own width, 0.16, in from the edges. W must stay above 0.64, or the centre's scale
        // drops to zero or below.
        centre.setLocalScale({(CBat::WIDTH - 0.64f) / 0.64f, 1.0f});
        engine::GameObject& right = world.createObject("Right", &object);
        right.setLocalPosition({end, 0.0f});
        // The starting pictures are ten apart, 3, 13 and 23, one for each piece of the bat.
        engine::SpriteRenderer& rLeft = Renderer(left, owner->Sprite("CBat.sprite3"), kOrderBat);
        engine::SpriteRenderer& rCentre = Renderer(centre, owner->Sprite("CBat.sprite13"), kOrderBat);
        engine::SpriteRenderer& rRight = Renderer(right, owner->Sprite("CBat.sprite23"), kOrderBat);
        object.addComponentWith<CBat>([&](CBat& bat) {
            bat.rigidbody2D = &rigidBody;
            bat.boxCollider2D = &collider;
            // The script gets both the renderers and the child objects, so it can reach the
            // picture and the placement of each piece.
            bat.spriteRendererLeft = &rLeft;
            bat.spriteRendererCentre = &rCentre;
            bat.spriteRendererRight = &rRight;
            bat.transformLeft = &left;
            bat.transformCentre = &centre;
            bat.transformRight = &right;
            // As with the ball, the position in the list is the number in the key, here 0 to 29
            // across the three pieces.
            const engine::Sprite** sprites[] = {
                &bat.sprite0,  &bat.sprite1,  &bat.sprite2,  &bat.sprite3,  &bat.sprite4,  &bat.sprite5,
                &bat.sprite6,  &bat.sprite7,  &bat.sprite8,  &bat.sprite9,  &bat.sprite10, &bat.sprite11,
                &bat.sprite12, &bat.sprite13, &bat.sprite14, &bat.sprite15, &bat.sprite16, &bat.sprite17,
                &bat.sprite18, &bat.sprite19, &bat.sprite20, &bat.sprite21, &bat.sprite22, &bat.sprite23,
                &bat.sprite24, &bat.sprite25, &bat.sprite26, &bat.sprite27, &bat.sprite28, &bat.sprite29};
            for (size_t i = 0; i < std::size(sprites); ++i)
                *sprites[i] = owner->Sprite("CBat.sprite" + std::to_string(i));
        });
        return object;
    };
    assets.Register(tmpl, kPreloadBats);
    game.templateBat = &tmpl;
}

using Bursts = std::array<const engine::Template*, std::size(CBrickKinds::kBursts)>;
/// By spaceship type; BLANK has none.
using Explosions = std::array<const engine::Template*, std::size(CSpaceshipTypes::kShips)>;

// The burst array is copied into the build function, so it need not outlive this call; the
// templates it points at must.
void BrickTemplate(CGame& game, CSceneAssets& assets, const Bursts& bursts) {
    engine::Template& tmpl = assets.MakeTemplate("Brick");
    CSceneAssets* owner = &assets;
    tmpl.build = [owner, bursts](engine::World& world) -> engine::GameObject& {
        engine::GameObject& object = Root(world, "Brick", "Brick", game_layers::kBrick);
        engine::SpriteRenderer& renderer = Renderer(object, nullptr, kOrderBrick);
        engine::RigidBody2DDef body;
        // Bricks do not move, so the body is static and collisions leave it in place.
        body.isStatic = true;
        engine::RigidBody2D& rigidBody = object.addComponent<engine::RigidBody2D>(body);
        engine::BoxCollider2DDef box;
        box.size = {CBrick::WIDTH, CBrick::HEIGHT};
        engine::BoxCollider2D& collider = object.addComponent<engine::BoxCollider2D>(box);
        object.addComponentWith<CBrick>([&](CBrick& brick) {
            brick.spriteRenderer = &renderer;
            brick.rigidbody2D = &rigidBody;
            brick.boxCollider2D = &collider;
            // The index here is the one BuildTemplates used for the burst names, so both must walk
            // the same table in the same order. An index for which CBrick has no field is skipped.
            for (size_t i = 0; i < bursts.size(); ++i) {
                if (auto field = CBrick::BurstField(static_cast<int32_t>(i))) brick.*field = bursts[i];
            }
            for (const CBrickKinds::KIND& kind : CBrickKinds::kKinds) {
                // Rows of the table that are not real kinds have no sprite fields and are passed
                // over.
                if (!CBrickKinds::IsKind(kind.colour)) continue;
                const std::string name = "CBrick.sprite" + std::string(kind.title);
                // The flag chooses the small or the big field. The returned member pointer is used
                // unchecked, so each colour that passes IsKind must have a field for both sizes.
                // The key comes from the title: a title "Red" would ask for
                // "CBrick.spriteRedSmall" and "CBrick.spriteRedBig".
                brick.*CBrick::SpriteField(kind.colour, true) = owner->Sprite(name + "Small");
                brick.*CBrick::SpriteField(kind.colour, false) = owner->Sprite(name + "Big");
            }
        });
        return object;
    };
    assets.Register(tmpl, kPreloadBricks);
    game.templateBrick = &tmpl;
}

// Takes two effect templates, one for a hit on the background and one for a hit on a brick. On its
// layer a bullet meets just bricks and the top.
void BulletTemplate(CGame& game, CSceneAssets& assets, const engine::Template* hitBackground,
                    const engine::Template* hitBrick) {
    engine::Template& tmpl = assets.MakeTemplate("Bullet");
    CSceneAssets* owner = &assets;
    tmpl.build = [owner, hitBackground, hitBrick](engine::World& world) -> engine::GameObject& {
        engine::GameObject& object = Root(world, "Bullet", "Bullet", game_layers::kBullet);
        engine::SpriteRenderer& renderer = Renderer(object, owner->Sprite("CBullet.sprite"), kOrderBullet);
        engine::RigidBody2DDef body;
        // The same body flag as on the ball.
        body.bullet = true;
        engine::RigidBody2D& rigidBody = object.addComponent<engine::RigidBody2D>(body);
        engine::BoxCollider2DDef box;
        box.size = {CBullet::WIDTH, CBullet::HEIGHT};
        engine::BoxCollider2D& collider = object.addComponent<engine::BoxCollider2D>(box);
        object.addComponentWith<CBullet>([&](CBullet& bullet) {
            bullet.spriteRenderer = &renderer;
            bullet.rigidbody2D = &rigidBody;
            bullet.boxCollider2D = &collider;
            // Shared template addresses: bullets own no effect of their own, so the build function
            // only copies two pointers.
            bullet.HitBackground = hitBackground;
            bullet.HitBrick = hitBrick;
        });
        return object;
    };
    assets.Register(tmpl, kPreloadBullets);
    game.templateBullet = &tmpl;
}

// One template serves the different power-ups. Each ship carries the pictures and explosions of
// the whole set, so a pooled ship can come back as another type.
void SpaceshipTemplate(CGame& game, CSceneAssets& assets, const Explosions& explosions,
                       const engine::Template* thruster) {
    engine::Template& tmpl = assets.MakeTemplate("Spaceship");
    CSceneAssets* owner = &assets;
    tmpl.build = [owner, explosions, thruster](engine::World& world) -> engine::GameObject& {
        engine::GameObject& object = Root(world, "Spaceship", "Spaceship", game_layers::kSpaceship);
        engine::SpriteRenderer& renderer = Renderer(object, nullptr, kOrderSpaceship);
        // The default body, neither static nor kinematic, unlike the brick and the bat.
        engine::RigidBody2D& rigidBody = object.addComponent<engine::RigidBody2D>(engine::RigidBody2DDef{});
        engine::BoxCollider2DDef box;
        box.size = {CSpaceship::WIDTH, CSpaceship::HEIGHT};
        engine::BoxCollider2D& collider = object.addComponent<engine::BoxCollider2D>(box);
        // Sprites are stored by type but keyed from 0: LASER, type 1, takes "CSpaceship.sprite0"
        // and LIFE, type 6, takes "CSpaceship.sprite5". Slot 0 belongs to BLANK and is not filled
        // here.
        object.addComponentWith<CSpaceship>([&](CSpaceship& ship) {
            ship.spriteRenderer = &renderer;
            ship.rigidbody2D = &rigidBody;
            ship.boxCollider2D = &collider;
            // Indexed by type as well, with a null entry for BLANK.
            ship.explosions = explosions;
            ship.templateSpaceThruster = thruster;
            // The content's keys count the ships from 0.
            for (int32_t type = 1; type <= CSpaceshipTypes::kShipCount; ++type)
                ship.sprites[static_cast<size_t>(type)] =
                    owner->Sprite("CSpaceship.sprite" + std::to_string(type - 1));
        });
        return object;
    };
    assets.Register(tmpl, kPreloadSpaceships);
    game.templateSpaceship = &tmpl;
}

void BrickScoreTemplate(CGame& game, CSceneAssets& assets) {
    engine::Template& tmpl = assets.MakeTemplate("BrickScore");
    CSceneAssets* owner = &assets;
    // Added once, outside the build function, so the pop-ups share a single crowd. It sits on the
    // controller's object, which therefore has to outlast them.
    CBrickScoreCrowd* crowd = &game.gameObject().addComponent<CBrickScoreCrowd>();
    tmpl.build = [owner, crowd](engine::World& world) -> engine::GameObject& {
        engine::GameObject& object = Root(world, "BrickScore", "Untagged", game_layers::kEffect);
        // The points value with its multiplier just right of it; CBrickScore places them by their widths.
        engine::GameObject& score = world.createObject("Score", &object);
        // A separate child, so the multiplier has its own renderer and can be moved independently
        // of the points.
        engine::GameObject& bonus = world.createObject("Bonus", &object);
        engine::SpriteRenderer& rScore = Renderer(score, nullptr, kOrderPopUp);
        engine::SpriteRenderer& rBonus = Renderer(bonus, nullptr, kOrderPopUp);
        object.addComponentWith<CBrickScore>([&](CBrickScore& popUp) {
            popUp.spriteRendererScore = &rScore;
            popUp.spriteRendererBonus = &rBonus;
            popUp.crowd = crowd;
            // Again the position is the number in the key, 0 to 20.
            const engine::Sprite** sprites[] = {
                &popUp.sprite0,  &popUp.sprite1,  &popUp.sprite2,  &popUp.sprite3,  &popUp.sprite4,
                &popUp.sprite5,  &popUp.sprite6,  &popUp.sprite7,  &popUp.sprite8,  &popUp.sprite9,
                &popUp.sprite10, &popUp.sprite11, &popUp.sprite12, &popUp.sprite13, &popUp.sprite14,
                &popUp.sprite15, &popUp.sprite16, &popUp.sprite17, &popUp.sprite18, &popUp.sprite19,
                &popUp.sprite20};
            for (size_t i = 0; i < std::size(sprites); ++i)
                *sprites[i] = owner->Sprite("CBrickScore.sprite" + std::to_string(i));
        });
        return object;
    };
    assets.Register(tmpl, kPreloadBrickScores);
    game.templateBrickScore = &tmpl;
}

}  // namespace

// Each Effect call returns an address that is passed on to the play-object templates and copied
// into their build functions. A new effect must therefore be created before the first template
// that uses it.
void BuildTemplates(CGame& game, CSceneAssets& assets) {
    // Effects first: the objects that use them are wired with their addresses.
    Bursts bursts{};
    // The array is sized from kBursts, so each name gets exactly one slot, at the index
    // BrickTemplate later hands to BurstField.
    for (size_t i = 0; i < bursts.size(); ++i) {
        bursts[i] = Effect(assets, "effectBurst" + std::string(CBrickKinds::kBursts[i]), EffectKind::BURST,
                           kPreloadBursts);
    }
    Explosions explosions{};
    for (const CSpaceshipTypes::SHIP& ship : CSpaceshipTypes::kShips) {
        // BLANK carries nothing and keeps its null entry.
        if (!CSpaceshipTypes::IsShip(ship.type)) continue;
        // Stored by type, not by row. The array has as many slots as kShips has rows, so the table
        // needs a row for BLANK too: LIFE is 6 and takes the seventh slot.
        explosions[static_cast<size_t>(ship.type)] =
            Effect(assets, "SpaceshipExplosion" + std::string(ship.explosion), EffectKind::EXPLOSION,
                   kPreloadExplosions);
    }
    BallEffects ball;
    ball.sparks = Effect(assets, "effectSparks", EffectKind::SPARKS, kPreloadSparks);
    ball.flash = Effect(assets, "effectFlash", EffectKind::FLASH, kPreloadFlashes);
    ball.fairyDust = Effect(assets, "effectFairyDust", EffectKind::TRAIL, kPreloadFairyDust);
    const engine::Template* thruster =
        Effect(assets, "templateSpaceThruster", EffectKind::THRUSTER, kPreloadThrusters);
    // The two hit effects start from the same plain look but have their own keys, so the content
    // can style them differently.
    const engine::Template* hitBackground =
        Effect(assets, "HitBackground", EffectKind::BULLET_HIT, kPreloadBulletHits);
    const engine::Template* hitBrick = Effect(assets, "HitBrick", EffectKind::BULLET_HIT, kPreloadBulletHits);

    // These six use effect templates but not each other's, so their order affects only the order
    // of registration.
    BallTemplate(game, assets, ball);
    BatTemplate(game, assets);
    BrickTemplate(game, assets, bursts);
    BulletTemplate(game, assets, hitBackground, hitBrick);
    SpaceshipTemplate(game, assets, explosions, thruster);
    BrickScoreTemplate(game, assets);
}

}  // namespace game_scene
