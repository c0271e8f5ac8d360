// CBall: properties, the speed and direction rules, the bat hold, invisibility and the ball's effects.
#include "game/ball.hpp"

#include <cmath>
#include <numbers>

#include "audio/sound_manager.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigid_body_2d.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"
#include "game/bat.hpp"
#include "visuals/effects.hpp"

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kSparkOffset = 0.32f;  // half a ball: the sparks sit on the ball's edge
constexpr float kRestGap = 0.03f;      // a held ball floats this far above the bat
constexpr float kFadeSeconds = 1.0f;
constexpr float kStopped = 1e-3f;     // slower than this a ball has no direction left
constexpr float kSpeedSlack = 1e-3f;  // the solver's rounding, left alone
}  // namespace

// ---- Properties ------------------------------------------------------------------------------------------

void CBall::SetColour(COLOUR value) {
    if (value == _colour) return;
    _colour = value;
    if (spriteRenderer == nullptr) return;
    spriteRenderer->setEnabled(value != COLOUR::BLANK);
    const engine::Sprite* sprites[] = {sprite0, sprite1, sprite2, sprite3, sprite4,
                                       sprite5, sprite6, sprite7, sprite8, sprite9};
    const auto index = static_cast<int32_t>(value);
    if (index >= static_cast<int32_t>(COLOUR::RED) && index <= static_cast<int32_t>(COLOUR::GREY)) {
        spriteRenderer->setSprite(sprites[index - 1]);
    }
}

void CBall::SetSpeed(float value) {
    // A NaN would pass any clamp and then poison the velocity.
    _speed = std::isnan(value) ? SPEED_MIN : engine::clamp(value, SPEED_MIN, SPEED_MAX);
    AdjustSpeed();
}

void CBall::SetBonus(int32_t value) {
    _bonus = value < BONUS_MIN ? BONUS_MIN : (value > BONUS_MAX ? BONUS_MAX : value);
}

void CBall::SetInvisible(bool value) {
    if (value) {
        if (!_invisible) {
            world().tweens().value(gameObject(), 1.0f, 0.0f, kFadeSeconds).onUpdate([this](float alpha) {
                if (spriteRenderer == nullptr) return;
                engine::Color colour = spriteRenderer->color();
                colour.a = alpha;
                spriteRenderer->setColor(colour);
            });
        }
    } else {
        world().tweens().cancel(gameObject());
        if (spriteRenderer != nullptr) {
            engine::Color colour = spriteRenderer->color();
            colour.a = 1.0f;
            spriteRenderer->setColor(colour);
        }
    }
    _invisible = value;
}

engine::Vec2 CBall::position() const {
    return gameObject().position();
}

void CBall::SetPosition(engine::Vec2 value) {
    gameObject().setPosition(value);
}

engine::Vec2 CBall::velocity() const {
    return rigidbody2D != nullptr ? rigidbody2D->velocity() : engine::Vec2{};
}

void CBall::SetVelocity(engine::Vec2 value) {
    if (rigidbody2D != nullptr) rigidbody2D->setVelocity(value);
}

bool CBall::kinematic() const {
    return rigidbody2D != nullptr && rigidbody2D->isKinematic();
}

void CBall::SetKinematic(bool value) {
    if (rigidbody2D != nullptr) rigidbody2D->setKinematic(value);
}

bool CBall::collider() const {
    return boxCollider2D != nullptr && boxCollider2D->enabled();
}

void CBall::SetCollider(bool value) {
    if (boxCollider2D != nullptr) boxCollider2D->setEnabled(value);
}

// ---- Speed and direction ---------------------------------------------------------------------------------

void CBall::AdjustSpeed() {
    SetVelocity(velocity().normalized() * _speed);
}

void CBall::SetBallVelocity() {
    const float theta = _contact * std::numbers::pi_v<float> / 3.0f;
    SetVelocity({std::sin(theta), std::cos(theta)});
    AdjustSpeed();
}

void CBall::RandomBounce() {
    const engine::Vec2 direction = velocity().normalized();
    const float a = std::atan2(direction.x, direction.y) * kDegrees;  // a ball at rest reads as 0
    const float r = world().random().range(0.0f, 1.0f);
    float phi = 0.0f;
    if (a >= 0.0f && a < 90.0f) {
        phi = 60.0f * r;
    } else if (a >= 90.0f) {
        phi = 120.0f + 60.0f * r;
    } else if (a > -90.0f) {
        phi = -60.0f * r;
    } else {
        phi = -120.0f - 60.0f * r;
    }
    const float radians = phi / kDegrees;
    SetVelocity(engine::Vec2{std::sin(radians), std::cos(radians)} * _speed);
}

void CBall::ReleaseStuckBall() {
    SetKinematic(false);
    SetStuck(false);
    SetColour(COLOUR::GREEN);
    SetBallVelocity();
    CEventLog::Emit("ball_released", {{"contact", _contact}, {"speed", _speed}});
}

void CBall::SetBallStuckPosition(const CBat* rBat) {
    if (rBat == nullptr) return;
    const engine::Vec2 bat = rBat->gameObject().position();
    SetPosition({bat.x + _contact * (rBat->width() - WIDTH) * 0.5f, bat.y + HEIGHT + kRestGap});
}

void CBall::KeepInFlight() {
    if (_stuck || kinematic() || !collider()) {
        lastHeading_ = {};
        return;
    }
    const engine::Vec2 v = velocity();
    const float length = v.length();
    // A ball never launched (at rest where a test or the spawn put it) is left alone.
    if (length <= kStopped && lastHeading_ == engine::Vec2{}) return;
    engine::Vec2 heading = length > kStopped ? v * (1.0f / length) : lastHeading_;
    bool changed = length <= kStopped || std::fabs(length - _speed) > kSpeedSlack;
    const float minClimb = std::sin(MIN_CLIMB_DEGREES / kDegrees);
    if (std::fabs(heading.y) < minClimb) {
        // Down when it was flat: back towards the bat, where the player can aim it again.
        const float up = heading.y > 0.0f ? 1.0f : -1.0f;
        const float side = heading.x < 0.0f ? -1.0f : 1.0f;
        heading = {side * std::cos(MIN_CLIMB_DEGREES / kDegrees), up * minClimb};
        changed = true;
    }
    lastHeading_ = heading;
    if (changed) SetVelocity(heading * _speed);
}

void CBall::update() {
    KeepInFlight();
}

// ---- Effects ---------------------------------------------------------------------------------------------

void CBall::Sparks(engine::Vec2 at) {
    // The sound comes first so that it plays even when the pool has no sparks to give.
    CSoundManager::PlayEffect(&CSoundManager::audioClipBallHitBackground, true);
    SpawnEffect(world(), effectSparks, at);
}

void CBall::SetSparksTop(bool value) {
    (void)value;
    const engine::Vec2 p = position();
    Sparks({p.x, p.y + kSparkOffset});
}

void CBall::SetSparksSides(bool value) {
    (void)value;
    const engine::Vec2 p = position();
    Sparks({p.x >= 0.0f ? p.x + kSparkOffset : p.x - kSparkOffset, p.y});
}

void CBall::SetShiny(bool value) {
    (void)value;
    SpawnEffect(world(), effectFlash, position(), &gameObject());
}

void CBall::SetFairyDust(bool value) {
    (void)value;
    if (fairy_Dust != nullptr) return;
    fairy_Dust = SpawnEffect(world(), effectFairyDust, position(), &gameObject());
}

// ---- Engine callbacks ------------------------------------------------------------------------------------

void CBall::onEnable() {
    lastHeading_ = {};
    // A trail left on a recycled ball may have been handed to another ball since: only take back our own.
    if (fairy_Dust != nullptr && fairy_Dust->parent() == &gameObject()) fairy_Dust->setActive(false);
    fairy_Dust = nullptr;
}

void CBall::onDisable() {
    world().tweens().cancel(gameObject());
}
