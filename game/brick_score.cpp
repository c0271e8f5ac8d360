// CBrickScore: sprite choice, palette colour and the two one-second animations.
#include "game/brick_score.hpp"

#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "game/const.hpp"
#include "game/game.hpp"

namespace {
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void CBrickScore::SetScore(int32_t value) {
    _score = value;
    if (spriteRendererScore != nullptr) {
        spriteRendererScore->setEnabled(value != 0);
        const engine::Sprite* points[] = {sprite0, sprite1, sprite2, sprite3, sprite4,
                                          sprite5, sprite6, sprite7, sprite8, sprite9};
        if (value >= 10 && value <= 100 && value % 10 == 0) {
            spriteRendererScore->setSprite(points[value / 10 - 1]);
        } else if (value == 1000) {
            spriteRendererScore->setSprite(sprite10);
        }
        spriteRendererScore->setColor(CConst::ScoreColour(_score));
    }
    startSequence(CoAnimateScore());
}

void CBrickScore::SetBonus(int32_t value) {
    _bonus = value;
    if (spriteRendererBonus != nullptr) {
        spriteRendererBonus->setEnabled(value != 0);
        const engine::Sprite* multipliers[] = {sprite11, sprite12, sprite13, sprite14, sprite15,
                                               sprite16, sprite17, sprite18, sprite19, sprite20};
        if (value >= 1 && value <= 10) spriteRendererBonus->setSprite(multipliers[value - 1]);
        // The multiplier takes the colour of the points it multiplies.
        spriteRendererBonus->setColor(CConst::ScoreColour(_score));
    }
    startSequence(CoAnimateBonus());
}

void CBrickScore::Animate(engine::SpriteRenderer* rRenderer, float fDeltaY, float fValue) {
    const float scale = SCALE_FROM + SCALE_GROWTH * fValue;
    gameObject().setLocalScale({scale, scale});
    engine::Vec2 p = gameObject().position();
    p.y += fDeltaY;
    gameObject().setPosition(p);
    if (rRenderer != nullptr) rRenderer->setColor(engine::lerp(CConst::ScoreColour(_score), kWhite, fValue));
}

void CBrickScore::Recycle() {
    if (CGame* game = CGame::Instance()) game->RecycleBrickScore(this);
}

engine::Sequence CBrickScore::CoAnimateScore() {
    world()
        .tweens()
        .value(gameObject(), 0.0f, 1.0f, ANIMATION_SECONDS)
        .ease(engine::Ease::InCirc)
        .onUpdate([this](float value) { Animate(spriteRendererScore, SCORE_RISE, value); })
        .onComplete([this] { Recycle(); });
    co_return;
}

engine::Sequence CBrickScore::CoAnimateBonus() {
    world()
        .tweens()
        .value(gameObject(), 0.0f, 1.0f, ANIMATION_SECONDS)
        .ease(engine::Ease::InCirc)
        .onUpdate([this](float value) { Animate(spriteRendererBonus, -BONUS_SINK, value); })
        .onComplete([this] { Recycle(); });
    co_return;
}
