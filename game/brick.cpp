// CBrick: look, contacts, the ball and bullet hit rules, scoring, hit sounds, bursts, fade-in and fade-out.
#include "game/brick.hpp"

#include "panels/number.hpp"
#include "audio/sound_manager.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "game/ball.hpp"
#include "game/bullet.hpp"
#include "events/event_log.hpp"
#include "game/game.hpp"
#include "game/model/level_codes.hpp"
#include "visuals/effects.hpp"

namespace {
using COLOUR = CBrick::COLOUR;

constexpr float kSpeedupFactor = 1.1f;

bool IsColoured(COLOUR c) {
    return c >= COLOUR::RED && c <= COLOUR::GREY;
}
bool IsKind(COLOUR c) {
    return c >= COLOUR::RED && c <= COLOUR::TIMER;
}

void SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
    if (renderer != nullptr) renderer->setColor({1.0f, 1.0f, 1.0f, alpha});
}
}  // namespace

// ---- Creation and properties -----------------------------------------------------------------------------

void CBrick::awake() {
    _SetColour(iColor);
    _size = iSize;
    _SetColour(_colour);
}

const engine::Sprite* CBrick::SpriteFor(COLOUR sColour, bool bSmall) const {
    if (!IsKind(sColour)) return nullptr;
    const engine::Sprite* small[] = {
        spriteRedSmall,    spriteOrangeSmall,    spriteYellowSmall,  spriteGreenSmall, spriteCyanSmall,
        spriteBlueSmall,   spriteMagentaSmall,   spriteVioletSmall,  spritePinkSmall,  spriteGreySmall,
        spriteStone1Small, spriteStone2Small,    spriteStone3Small,  spriteIceSmall,   spriteOnewaySmall,
        spriteSolidSmall,  spriteInvisibleSmall, spriteSpeedupSmall, spriteGoldSmall,  spriteRainbowSmall,
        spriteTimerSmall,
    };
    const engine::Sprite* big[] = {
        spriteRedBig,    spriteOrangeBig,    spriteYellowBig,  spriteGreenBig, spriteCyanBig,
        spriteBlueBig,   spriteMagentaBig,   spriteVioletBig,  spritePinkBig,  spriteGreyBig,
        spriteStone1Big, spriteStone2Big,    spriteStone3Big,  spriteIceBig,   spriteOnewayBig,
        spriteSolidBig,  spriteInvisibleBig, spriteSpeedupBig, spriteGoldBig,  spriteRainbowBig,
        spriteTimerBig,
    };
    const auto index = static_cast<size_t>(static_cast<int32_t>(sColour) - 1);
    return bSmall ? small[index] : big[index];
}

const engine::Template* CBrick::BurstFor(COLOUR sColour) const {
    switch (sColour) {
        case COLOUR::RED:
            return effectBurstRed;
        case COLOUR::ORANGE:
            return effectBurstOrange;
        case COLOUR::YELLOW:
            return effectBurstYellow;
        case COLOUR::GREEN:
            return effectBurstGreen;
        case COLOUR::CYAN:
            return effectBurstCyan;
        case COLOUR::BLUE:
            return effectBurstBlue;
        case COLOUR::MAGENTA:
            return effectBurstMagenta;
        case COLOUR::VIOLET:
            return effectBurstViolet;
        case COLOUR::PINK:
            return effectBurstPink;
        case COLOUR::GREY:
            return effectBurstGrey;
        case COLOUR::STONE1:
        case COLOUR::STONE2:
        case COLOUR::STONE3:
            return effectBurstStone;
        case COLOUR::ICE:
            return effectBurstIce;
        case COLOUR::ONEWAY:
            return effectBurstOneway;
        case COLOUR::SOLID:
            return effectBurstSolid;
        case COLOUR::INVISIBLE:
            return effectBurstInvisible;
        case COLOUR::SPEEDUP:
            return effectBurstSpeedup;
        case COLOUR::GOLD:
            return effectBurstGold;
        case COLOUR::RAINBOW:
            return effectBurstRainbow;
        case COLOUR::TIMER:
            return effectBurstTimer;
        default:
            return nullptr;
    }
}

int32_t CBrick::ScoreFor(COLOUR sColour) {
    switch (sColour) {
        case COLOUR::RED:
            return static_cast<int32_t>(SCORE::RED);
        case COLOUR::ORANGE:
            return static_cast<int32_t>(SCORE::ORANGE);
        case COLOUR::YELLOW:
            return static_cast<int32_t>(SCORE::YELLOW);
        case COLOUR::GREEN:
            return static_cast<int32_t>(SCORE::GREEN);
        case COLOUR::CYAN:
            return static_cast<int32_t>(SCORE::CYAN);
        case COLOUR::BLUE:
            return static_cast<int32_t>(SCORE::BLUE);
        case COLOUR::MAGENTA:
            return static_cast<int32_t>(SCORE::MAGENTA);
        case COLOUR::VIOLET:
            return static_cast<int32_t>(SCORE::VIOLET);
        case COLOUR::PINK:
            return static_cast<int32_t>(SCORE::PINK);
        case COLOUR::GREY:
            return static_cast<int32_t>(SCORE::GREY);
        case COLOUR::STONE1:
        case COLOUR::STONE2:
        case COLOUR::STONE3:
            return static_cast<int32_t>(SCORE::STONE);
        case COLOUR::ICE:
            return static_cast<int32_t>(SCORE::ICE);
        case COLOUR::ONEWAY:
            return static_cast<int32_t>(SCORE::ONEWAY);
        case COLOUR::SOLID:
            return static_cast<int32_t>(SCORE::SOLID);
        case COLOUR::INVISIBLE:
            return static_cast<int32_t>(SCORE::INVISIBLE);
        case COLOUR::SPEEDUP:
            return static_cast<int32_t>(SCORE::SPEEDUP);
        case COLOUR::GOLD:
            return static_cast<int32_t>(SCORE::GOLD);
        case COLOUR::RAINBOW:
            return static_cast<int32_t>(SCORE::RAINBOW);
        case COLOUR::TIMER:
            return static_cast<int32_t>(SCORE::TIMER);
        default:
            return static_cast<int32_t>(SCORE::ZERO);
    }
}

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

void CBrick::Break() {
    _SetDestroy(DESTROY::EXPLODE);
}

void CBrick::AddScore(int32_t nPoints, int32_t nMultiplier, bool bPopUp) {
    if (CScore* score = CScore::Instance()) score->SetNumber(score->number() + nPoints * nMultiplier);
    if (bPopUp) {
        if (CGame* game = CGame::Instance())
            game->SpawnBrickScore(nPoints, nMultiplier, gameObject().position());
    }
}

void CBrick::HitByBall(CBall* rBall) {
    if (rBall == nullptr) return;
    HitByBallSounds();
    const COLOUR kind = _colour;
    int32_t m = 1;
    if (IsColoured(kind)) {
        m = rBall->bonus();
        rBall->SetBonus(m + 1);
    }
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
                // Entered from above the area turns solid; from below the ball passes through.
                if (rBall->velocity().y < 0.0f) boxCollider2D->setTrigger(false);
                broken = false;
                break;
            }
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
                points = score->number();
                score->SetNumber(points * 2);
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
        default:
            return;
    }
    const std::string_view name = CLevelCodes::BrickKindName(kind);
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
            return;
        default:
            if (!IsKind(kind)) return;
            break;
    }
    // A bullet takes no multiplier and breaks every stone stage at once.
    const int32_t points = ScoreFor(kind);
    Break();
    AddScore(points, 1, true);
    CEventLog::Emit("brick_broken", {{"kind", CLevelCodes::BrickKindName(kind)},
                                     {"by", "bullet"},
                                     {"points", points},
                                     {"multiplier", 1}});
}

void CBrick::HitByBallSounds() {
    CSoundManager* sound = CSoundManager::Instance();
    if (sound == nullptr) return;
    engine::AudioClip* clip = nullptr;
    switch (_colour) {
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
            clip = sound->audioClipBallHitBrickColoured;
            break;
        case COLOUR::STONE1:
        case COLOUR::STONE2:
        case COLOUR::STONE3:
            clip = sound->audioClipBallHitBrickStone;
            break;
        case COLOUR::ICE:
            clip = sound->audioClipBallHitBrickIce;
            break;
        case COLOUR::ONEWAY:
            clip = sound->audioClipBallHitBrickOneway;
            break;
        case COLOUR::SOLID:
            clip = sound->audioClipBallHitBrickSolid;
            break;
        case COLOUR::INVISIBLE:
            clip = sound->audioClipBallHitBrickInvisible;
            break;
        case COLOUR::SPEEDUP:
            clip = sound->audioClipBallHitBrickSpeedup;
            break;
        case COLOUR::GOLD:
            clip = sound->audioClipBallHitBrickGold;
            break;
        case COLOUR::RAINBOW:
            clip = sound->audioClipBallHitBrickRainbow;
            break;
        case COLOUR::TIMER:
            clip = sound->audioClipBallHitBrickTimer;
            break;
        default:
            break;
    }
    if (clip != nullptr) sound->Play(clip, true, false);
}

void CBrick::Explode() {
    SpawnEffect(world(), BurstFor(_colour), gameObject().position());
}

// ---- Sequences -------------------------------------------------------------------------------------------

engine::Sequence CBrick::CoActive() {
    co_await engine::nextPhysicsStep();
    world().tweens().value(gameObject(), 0.0f, 1.0f, FADE_IN_SECONDS).onUpdate([this](float value) {
        SetAlpha(spriteRenderer, value);
    });
}

engine::Sequence CBrick::CoHitByBall() {
    co_await engine::nextPhysicsStep();
    if (boxCollider2D != nullptr) boxCollider2D->setEnabled(false);
    world()
        .tweens()
        .value(gameObject(), 1.0f, 0.0f, FADE_OUT_SECONDS)
        .onUpdate([this](float value) { SetAlpha(spriteRenderer, value); })
        .onComplete([this] {
            if (CGame* game = CGame::Instance()) game->RemoveBrick(this);
        });
    Explode();
}
