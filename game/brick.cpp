// CBrick: look, contacts, the ball and bullet hit rules, scoring, hit sounds, bursts, fade-in and fade-out.
#include "game/brick.hpp"

#include <cmath>
#include <iterator>

#include "audio/sound_manager.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"
#include "game/ball.hpp"
#include "game/bullet.hpp"
#include "game/game.hpp"
#include "model/score_range.hpp"
#include "panels/number.hpp"
#include "visuals/effects.hpp"

namespace {
using COLOUR = CBrick::COLOUR;

// Applied to the ball's speed at the moment of the hit, not to a base speed, so it compounds: 10
// asks for 11, and a second such brick for 12.1.
constexpr float kSpeedupFactor = 1.1f;

bool IsKind(COLOUR c) {
    return CBrickKinds::IsKind(c);
}

// The brick's fields and the sound manager's clips by kind, made from the kinds table (BLANK first).
#define ASTRO_SMALL(NAME, Title, ...) &CBrick::sprite##Title##Small,
#define ASTRO_BIG(NAME, Title, ...) &CBrick::sprite##Title##Big,
#define ASTRO_BURST(Burst) &CBrick::effectBurst##Burst,
// Macro arguments go by position, so the eight columns before Sound must be spelled out even
// though only Sound is used. Kinds with the same Sound entry share one clip.
#define ASTRO_CLIP(NAME, Title, code, Burst, points, bonus, trigger, needed, Sound, ...) \
    &CSoundManager::audioClipBallHitBrick##Sound,
using SpriteMember = const engine::Sprite* CBrick::*;
using BurstMember = const engine::Template* CBrick::*;
using ClipField = engine::AudioClip* CSoundManager::*;
// Entry 0 is BLANK's nullptr, so a kind's number is its index with no offset: RED is 1 and reads
// the first generated entry. The entries are pointers to members, not sprites, so one table serves
// every brick while each brick keeps its own fields.
constexpr SpriteMember kSmallSprites[] = {nullptr, ASTRO_BRICK_KINDS(ASTRO_SMALL)};
constexpr SpriteMember kBigSprites[] = {nullptr, ASTRO_BRICK_KINDS(ASTRO_BIG)};
constexpr BurstMember kBurstFields[] = {ASTRO_BRICK_BURSTS(ASTRO_BURST)};
constexpr ClipField kHitClips[] = {nullptr, ASTRO_BRICK_KINDS(ASTRO_CLIP)};
// The big-sprite and clip tables expand the same kinds list with the same leading nullptr, so
// checking this one length covers all three.
static_assert(std::size(kSmallSprites) == std::size(CBrickKinds::kKinds));
static_assert(std::size(kBurstFields) == std::size(CBrickKinds::kBursts));
#undef ASTRO_SMALL
#undef ASTRO_BIG
#undef ASTRO_BURST
#undef ASTRO_CLIP

void SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
    if (renderer != nullptr) renderer->setColor({1.0f, 1.0f, 1.0f, alpha});
}
}  // namespace

// ---- Creation and properties -----------------------------------------------------------------------------

void CBrick::awake() {
    _SetColour(iColor);
    _size = iSize;
    // Selects the sprite again, because the first call still used the _size from before iSize was
    // copied. With RED and iSize true, the first pass picks the big sprite and this one replaces
    // it with the small one.
    _SetColour(_colour);
}

// The kind is checked before it becomes an index, so TOTAL cannot read past the table. Callers
// must test the result for null before using it with ->*.
const engine::Sprite* CBrick::*CBrick::SpriteField(COLOUR sColour, bool bSmall) {
    if (!IsKind(sColour)) return nullptr;
    const auto index = static_cast<size_t>(sColour);
    return bSmall ? kSmallSprites[index] : kBigSprites[index];
}

const engine::Template* CBrick::*CBrick::BurstField(int32_t nBurst) {
    // The sign is tested first, so the cast only ever sees a value that is zero or more.
    if (nBurst < 0 || static_cast<size_t>(nBurst) >= std::size(kBurstFields)) return nullptr;
    return kBurstFields[nBurst];
}

const engine::Sprite* CBrick::SpriteFor(COLOUR sColour, bool bSmall) const {
    const SpriteMember field = SpriteField(sColour, bSmall);
    return field == nullptr ? nullptr : this->*field;
}

const engine::Template* CBrick::BurstFor(COLOUR sColour) const {
    if (!IsKind(sColour)) return nullptr;
    // Goes from kind to burst name to table index to field, which lets several kinds share one
    // burst.
    const BurstMember field = BurstField(CBrickKinds::BurstIndex(CBrickKinds::Of(sColour).burst));
    return field == nullptr ? nullptr : this->*field;
}

int32_t CBrick::ScoreFor(COLOUR sColour) {
    return CBrickKinds::Of(sColour).points;
}

// The kind is stored even without a renderer, so hit rules and scores still work when nothing is
// drawn. BLANK only hides the renderer; its last sprite stays set.
void CBrick::_SetColour(COLOUR value) {
    _colour = value;
    if (spriteRenderer == nullptr) return;
    spriteRenderer->setEnabled(value != COLOUR::BLANK);
    if (IsKind(value)) spriteRenderer->setSprite(SpriteFor(value, _size));
}

void CBrick::_SetSize(bool value) {
    _size = value;
    _SetColour(_colour);
}

// The state changes at once, while the sequences do their work a physics step later. The hit rules
// read _destroy, so a second hit within that step cannot break or score the brick twice.
void CBrick::_SetDestroy(DESTROY value) {
    _destroy = value;
    if (value == DESTROY::EXPLODE) {
        startSequence(CoHitByBall());
    } else if (value == DESTROY::ACTIVE) {
        startSequence(CoActive());
    }
}

// ---- Contacts --------------------------------------------------------------------------------------------

void CBrick::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag("Ball")) {
        if (CBall* ball = other.getComponent<CBall>()) {
            HitByBall(ball);
            // Comes after the kind's rule, which may have turned the ball around or raised its
            // speed, so the adjustment works on the result.
            ball->AdjustSpeed();
        }
    }
    if (other.compareTag("Bullet")) {
        if (CBullet* bullet = other.getComponent<CBullet>()) {
            HitByBullet(bullet);
            bullet->SetDestroy(CBullet::DESTROY::HIT_BRICK);
        }
    }
}

void CBrick::onCollisionEnter(engine::GameObject& other) {
    if (other.compareTag("Bullet")) {
        if (CBullet* bullet = other.getComponent<CBullet>()) {
            HitByBullet(bullet);
            // Runs whatever the rule decided, so a SOLID brick or one already breaking uses up the
            // bullet too.
            bullet->SetDestroy(CBullet::DESTROY::HIT_BRICK);
        }
    }
}

void CBrick::onCollisionExit(engine::GameObject& other) {
    // A solid brick scores once the physics has bounced the ball, when the contact ends.
    if (other.compareTag("Ball")) {
        if (CBall* ball = other.getComponent<CBall>()) {
            HitByBall(ball);
            ball->AdjustSpeed();
        }
    }
}

// ---- Hit rules -------------------------------------------------------------------------------------------

bool CBrick::HoldsAnotherBall(const CBall* rBall) const {
    const CGame* game = CGame::Instance();
    if (game == nullptr || boxCollider2D == nullptr) return false;
    const engine::Vec2 at = gameObject().position();
    // Two boxes overlap when their centres are closer than half the sum of their sizes on both
    // axes. For example, a collider 1.28 wide and a ball 0.32 wide would give a reach of 0.8 in x.
    const engine::Vec2 reach = (boxCollider2D->size() + engine::Vec2{CBall::WIDTH, CBall::HEIGHT}) * 0.5f;
    for (const CBall* ball : game->listBalls) {
        // The ball being handled is inside by definition, and a stuck ball is not in flight, so
        // neither may keep the brick open.
        if (ball == nullptr || ball == rBall || ball->stuck()) continue;
        const engine::Vec2 p = ball->position();
        if (std::fabs(p.x - at.x) < reach.x && std::fabs(p.y - at.y) < reach.y) return true;
    }
    return false;
}

void CBrick::Break() {
    _SetDestroy(DESTROY::EXPLODE);
}

// The product is formed in 64 bits, so it cannot overflow before CScoreRange sees it. Points 20
// with multiplier 3 add 60, while the pop-up receives 20 and 3 separately to draw them side by
// side.
void CBrick::AddScore(int32_t nPoints, int32_t nMultiplier, bool bPopUp) {
    if (CScore* score = CScore::Instance())
        score->SetNumber(CScoreRange::Added(score->number(), int64_t{nPoints} * nMultiplier));
    if (bPopUp) {
        if (CGame* game = CGame::Instance())
            game->SpawnBrickScore(nPoints, nMultiplier, gameObject().position());
    }
}

void CBrick::HitByBall(CBall* rBall) {
    if (rBall == nullptr) return;
    HitByBallSounds();
    // Copied because the stone rules change _colour below. The event must name the kind that was
    // hit: a ball on STONE1 logs STONE1, though the brick is STONE2 by then.
    const COLOUR kind = _colour;
    int32_t m = 1;
    if (CBrickKinds::Of(kind).bonus) {
        // This hit uses the old multiplier and the next one gets the raised value: a ball at 3
        // scores a 20-point brick as 60 and leaves with 4. Kinds without the bonus flag keep m at
        // 1 and leave the ball's count alone.
        m = rBall->bonus();
        rBall->SetBonus(m + 1);
    }
    // Sound and bonus step lie above this check, so they also happen for a contact with a brick
    // that is already breaking; the kind's rule and the event do not.
    if (_destroy != DESTROY::ACTIVE) return;

    int32_t points = 0;
    bool broken = true;
    switch (kind) {
        case COLOUR::RED:
        case COLOUR::ORANGE:
        case COLOUR::YELLOW:
        case COLOUR::GREEN:
        case COLOUR::CYAN:
        case COLOUR::BLUE:
        case COLOUR::MAGENTA:
        case COLOUR::VIOLET:
        case COLOUR::PINK:
        case COLOUR::GREY:
            Break();
            points = ScoreFor(kind) * m;
            AddScore(ScoreFor(kind), m, true);
            break;
        // Each ball hit moves stone on by one stage, so a fresh STONE1 needs three hits: to
        // STONE2, to STONE3, then the break.
        case COLOUR::STONE1:
            _SetColour(COLOUR::STONE2);
            broken = false;
            break;
        case COLOUR::STONE2:
            _SetColour(COLOUR::STONE3);
            broken = false;
            break;
        case COLOUR::STONE3:
            Break();
            break;
        case COLOUR::ONEWAY:
            if (boxCollider2D != nullptr && boxCollider2D->isTrigger()) {
                // From below the ball passes through. Entered from above the area turns solid and sends the
                // ball back the way it came, as any solid brick would: left to the physics, a ball already
                // inside the brick (or two of them) is pushed both ways at once and stops dead.
                if (const engine::Vec2 v = rBall->velocity(); v.y < 0.0f) {
                    // Only y is mirrored, so the speed is unchanged: (3, -4) becomes (3, 4).
                    rBall->SetVelocity({v.x, -v.y});
                    // Closing around another ball still passing through would throw that one back instead.
                    if (!HoldsAnotherBall(rBall)) boxCollider2D->setTrigger(false);
                }
                broken = false;
                break;
            }
            // Reached once the area has turned solid; from then on a ball's hit breaks it like an
            // ordinary brick.
            Break();
            points = ScoreFor(kind);
            AddScore(points, 1, true);
            break;
        case COLOUR::SOLID:
            rBall->RandomBounce();
            broken = false;
            break;
        case COLOUR::INVISIBLE:
            Break();
            points = ScoreFor(kind);
            AddScore(points, 1, true);
            rBall->SetInvisible(true);
            break;
        case COLOUR::SPEEDUP:
            Break();
            rBall->SetSpeed(rBall->speed() * kSpeedupFactor);
            break;
        case COLOUR::GOLD:
            if (CScore* score = CScore::Instance()) {
                // Read before the doubling, so the event reports the score that was doubled, not
                // the new total. With no score object the brick still breaks and logs 0.
                points = score->number();
                score->SetNumber(CScoreRange::Doubled(points));
            }
            Break();
            break;
        case COLOUR::RAINBOW:
            if (CGame* game = CGame::Instance()) game->TurnSolidBricksToIce();
            Break();
            points = ScoreFor(kind);
            AddScore(points, 1, true);
            break;
        case COLOUR::ICE:
        case COLOUR::TIMER:
            Break();
            points = ScoreFor(kind);
            AddScore(points, 1, true);
            break;
        // No brick is BLANK; naming every kind here makes a new one a compile error until it has a rule.
        case COLOUR::BLANK:
        case COLOUR::TOTAL:
            return;
    }
    const std::string_view name = CBrickKinds::Of(kind).name;
    CEventLog::Emit(broken ? "brick_broken" : "brick_hit",
                    {{"kind", name}, {"by", "ball"}, {"points", points}, {"multiplier", m}});
}

void CBrick::HitByBullet(CBullet* rBullet) {
    (void)rBullet;
    HitByBallSounds();
    if (_destroy != DESTROY::ACTIVE) return;
    const COLOUR kind = _colour;
    switch (kind) {
        case COLOUR::RAINBOW:
            if (CGame* game = CGame::Instance()) game->TurnSolidBricksToIce();
            break;
        case COLOUR::SOLID:
            CEventLog::Emit("brick_hit",
                            {{"kind", "SOLID"}, {"by", "bullet"}, {"points", 0}, {"multiplier", 1}});
            // Leaves before the shared break and scoring below, which is why this case logs its
            // own event.
            return;
        // Every other kind simply breaks; each is named so that a new kind must be decided on here.
        case COLOUR::RED:
        case COLOUR::ORANGE:
        case COLOUR::YELLOW:
        case COLOUR::GREEN:
        case COLOUR::CYAN:
        case COLOUR::BLUE:
        case COLOUR::MAGENTA:
        case COLOUR::VIOLET:
        case COLOUR::PINK:
        case COLOUR::GREY:
        case COLOUR::STONE1:
        case COLOUR::STONE2:
        case COLOUR::STONE3:
        case COLOUR::ICE:
        case COLOUR::ONEWAY:
        case COLOUR::INVISIBLE:
        case COLOUR::SPEEDUP:
        case COLOUR::GOLD:
        case COLOUR::TIMER:
            break;
        case COLOUR::BLANK:
        case COLOUR::TOTAL:
            return;
    }
    // A bullet takes no multiplier and breaks every stone stage at once.
    const int32_t points = ScoreFor(kind);
    // Changes only the destroy state, not _colour, so the kind is still there for the burst that
    // follows a step later.
    Break();
    AddScore(points, 1, true);
    CEventLog::Emit(
        "brick_broken",
        {{"kind", CBrickKinds::Of(kind).name}, {"by", "bullet"}, {"points", points}, {"multiplier", 1}});
}

void CBrick::HitByBallSounds() {
    CSoundManager* sound = CSoundManager::Instance();
    if (sound == nullptr || !IsKind(_colour)) return;
    // The kind check above keeps BLANK's null entry from being used as a member pointer. A clip
    // the scene has not set is skipped silently.
    if (engine::AudioClip* clip = sound->*kHitClips[static_cast<size_t>(_colour)])
        sound->Play(clip, true, false);
}

void CBrick::Explode() {
    SpawnEffect(world(), BurstFor(_colour), gameObject().position());
}

// ---- Sequences -------------------------------------------------------------------------------------------

engine::Sequence CBrick::CoActive() {
    // The fade only touches alpha. The hit rules look at _destroy alone, so a brick can already be
    // hit while it fades in.
    co_await engine::nextPhysicsStep();
    world().tweens().value(gameObject(), 0.0f, 1.0f, FADE_IN_SECONDS).onUpdate([this](float value) {
        SetAlpha(spriteRenderer, value);
    });
}

engine::Sequence CBrick::CoHitByBall() {
    co_await engine::nextPhysicsStep();
    // Switched off before the fade, so nothing bounces off a brick that is on its way out.
    if (boxCollider2D != nullptr) boxCollider2D->setEnabled(false);
    world()
        .tweens()
        .value(gameObject(), 1.0f, 0.0f, FADE_OUT_SECONDS)
        .onUpdate([this](float value) { SetAlpha(spriteRenderer, value); })
        .onComplete([this] {
            // The brick is handed back only when the fade has ended, as the tween still writes to
            // its renderer until then.
            if (CGame* game = CGame::Instance()) game->RemoveBrick(this);
        });
    // Starts together with the fade, not after it, while the brick still has its kind and
    // position.
    Explode();
}
