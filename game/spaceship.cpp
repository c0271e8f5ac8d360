// CSpaceship: type look, the flame, drop-in, steering, and the caught and grounded sequences.
#include "game/spaceship.hpp"

#include "model/level_codes.hpp"
#include "model/score_range.hpp"

#include "engine/game_object.hpp"
#include "engine/particle_effect.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigid_body_2d.hpp"
#include "engine/spawn_pool.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"
#include "game/game.hpp"
#include "panels/number.hpp"
#include "visuals/effects.hpp"

namespace {
// Speed and flame lifetime share a row so that one draw picks both. Each unit of fall speed lost
// adds 0.15 to the lifetime, from 0.25 at -8 to 1.00 at -3.
struct Heading {
    float fVertical;
    float fLifetime;
};
// Faster falls get shorter flames.
constexpr Heading kHeadings[] = {{-8.0f, 0.25f}, {-7.0f, 0.40f}, {-6.0f, 0.55f},
                                 {-5.0f, 0.70f}, {-4.0f, 0.85f}, {-3.0f, 1.00f}};
// There is no zero here, so a steered ship always drifts to one side.
constexpr float kSideways[] = {10.0f, 6.0f, 2.0f, -2.0f, -6.0f, -10.0f};
// Both tables need at least this many entries, since the drawn numbers index them directly.
constexpr int kChoices = 6;

}  // namespace

// Without a template spaceThruster is not set here, which is why ChangeDirection tests it before
// use.
void CSpaceship::awake() {
    // Built from the template rather than taken from the pool: a flame parked under a pooled (inactive) ship
    // would look free to the pool and be handed to the next ship.
    if (templateSpaceThruster == nullptr || !templateSpaceThruster->build) return;
    engine::GameObject& flame = templateSpaceThruster->build(world());
    flame.setParent(&gameObject(), true);
    flame.setPosition(gameObject().position());
    flame.setActive(true);
    spaceThruster = flame.getComponentInChildren<engine::ParticleEffect>();
}

// ---- Properties ------------------------------------------------------------------------------------------

void CSpaceship::SetType(TYPE value) {
    if (value == _type) return;
    _type = value;
    if (spriteRenderer == nullptr) return;
    // BLANK only hides the renderer. The old sprite stays set until a ship type replaces it.
    spriteRenderer->setEnabled(value != TYPE::BLANK);
    if (CSpaceshipTypes::IsShip(value)) spriteRenderer->setSprite(sprites[static_cast<size_t>(value)]);
}

// Unlike SetType, this has no check for an unchanged value: setting HIT_BAT twice would start two
// sequences and score the catch twice. Values without a case are only recorded.
void CSpaceship::SetAction(ACTION value) {
    _action = value;
    switch (value) {
        case ACTION::DROP_IN:
            startSequence(CoDropIn());
            break;
        case ACTION::HIT_BAT:
            CEventLog::Emit("spaceship_caught", {{"ship", CLevelCodes::SpaceshipTypeName(_type)}});
            startSequence(CoHitBat());
            break;
        case ACTION::HIT_GROUND:
            CEventLog::Emit("spaceship_grounded", {{"ship", CLevelCodes::SpaceshipTypeName(_type)}});
            startSequence(CoHitGround());
            break;
        default:
            break;
    }
}

// ---- Steering and explosion ------------------------------------------------------------------------------

void CSpaceship::ChangeDirection() {
    // The heading is drawn before the sideways speed, and swapping the two would change the
    // flights a given seed produces. Draws of 1 and 4 give velocity (-6, -7) with a flame lifetime
    // of 0.40.
    engine::Random& random = world().random();
    const Heading& heading = kHeadings[random.range(0, kChoices)];
    const float sideways = kSideways[random.range(0, kChoices)];
    if (spaceThruster != nullptr) spaceThruster->setStartLifetime(heading.fLifetime);
    if (rigidbody2D != nullptr) rigidbody2D->setVelocity({sideways, heading.fVertical});
}

const engine::Template* CSpaceship::ExplosionFor(TYPE sType) const {
    return CSpaceshipTypes::IsShip(sType) ? explosions[static_cast<size_t>(sType)] : nullptr;
}

void CSpaceship::Explode() {
    SpawnEffect(world(), ExplosionFor(_type), gameObject().position());
}

// ---- Sequences -------------------------------------------------------------------------------------------

engine::Sequence CSpaceship::CoDropIn() {
    co_await engine::nextPhysicsStep();
    if (rigidbody2D != nullptr) {
        rigidbody2D->setVelocity({});
        // While kinematic, the body leaves its height to the tween below instead of answering to
        // forces.
        rigidbody2D->setKinematic(true);
    }
    // The collider stays off until the drop is over, so the ship cannot be caught on its way in.
    if (boxCollider2D != nullptr) boxCollider2D->setEnabled(false);
    world()
        .tweens()
        .value(gameObject(), DROP_FROM, DROP_TO, DROP_SECONDS)
        .onUpdate([this](float y) {
            // Only y is animated. x is read back on each update, so the ship comes down in the
            // column where it was placed.
            gameObject().setPosition({gameObject().position().x, y});
        })
        .onComplete([this] {
            if (rigidbody2D != nullptr) rigidbody2D->setKinematic(false);
            if (boxCollider2D != nullptr) boxCollider2D->setEnabled(true);
            // Written directly, as ACTIVE has no sequence for SetAction to start.
            _action = ACTION::ACTIVE;
            // Off at once: waiting for the next tick would leave the ship hanging still for up to a second.
            ChangeDirection();
        });
}

engine::Sequence CSpaceship::CoHitBat() {
    co_await engine::nextPhysicsStep();
    if (rigidbody2D != nullptr) rigidbody2D->setVelocity({});
    // The ship stays visible while it fades, so the collider goes first to keep it from being hit
    // again.
    if (boxCollider2D != nullptr) boxCollider2D->setEnabled(false);
    if (CScore* score = CScore::Instance())
        score->SetNumber(CScoreRange::Added(score->number(), CATCH_SCORE));
    CGame* game = CGame::Instance();
    if (game != nullptr) game->SpawnBrickScore(CATCH_SCORE, 1, gameObject().position());
    world()
        .tweens()
        .value(gameObject(), 1.0f, 0.0f, FADE_SECONDS)
        .onUpdate([this](float value) {
            if (spriteRenderer != nullptr) spriteRenderer->setColor({1.0f, 1.0f, 1.0f, value});
        })
        .onComplete([this] {
            // The ship is handed back only once the fade is done, and the controller is looked up
            // afresh because it may have gone in the meantime.
            if (CGame* owner = CGame::Instance()) owner->RecycleSpaceship(this);
        });
    // Runs right after the tween is set up, so the explosion plays over the fading ship rather
    // than after it.
    Explode();
}

// A grounded ship earns no score and gets no fade or explosion. Recycling comes last, once the
// body is still and the collider is off.
engine::Sequence CSpaceship::CoHitGround() {
    co_await engine::nextPhysicsStep();
    if (rigidbody2D != nullptr) rigidbody2D->setVelocity({});
    if (boxCollider2D != nullptr) boxCollider2D->setEnabled(false);
    if (CGame* game = CGame::Instance()) game->RecycleSpaceship(this);
}
