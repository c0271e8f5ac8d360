// CBrickScore: sprite choice, palette colour and the two one-second animations.
#include "game/brick_score.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/sprite.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "game/const.hpp"
#include "game/game.hpp"

namespace {
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int kPlacesTried = 6;  ///< steps each way before giving up

bool Overlap(const CBrickScore::Box& a, const CBrickScore::Box& b) {
    return std::abs(a.centre.x - b.centre.x) * 2.0f < a.size.x + b.size.x &&
           std::abs(a.centre.y - b.centre.y) * 2.0f < a.size.y + b.size.y;
}

// Lowest and highest corner of a renderer's sprite in the pop-up's own frame at scale 1.
void Extend(const engine::SpriteRenderer* rRenderer, engine::Vec2& lo, engine::Vec2& hi, bool& any) {
    if (rRenderer == nullptr || !rRenderer->enabled() || rRenderer->sprite() == nullptr) return;
    const engine::Vec2 half = rRenderer->sprite()->size * 0.5f;
    const engine::Vec2 at = rRenderer->gameObject().localPosition();
    // The first visible renderer sets both corners outright. Taking the minimum with the zero
    // start values would stretch the box to the pop-up's origin.
    lo = any ? engine::Vec2{std::min(lo.x, at.x - half.x), std::min(lo.y, at.y - half.y)} : at - half;
    hi = any ? engine::Vec2{std::max(hi.x, at.x + half.x), std::max(hi.y, at.y + half.y)} : at + half;
    any = true;
}
}  // namespace

engine::Vec2 CBrickScore::ClearPlace(Box box, std::span<const Box> others) {
    const auto clear = [&](const Box& b) {
        return std::none_of(others.begin(), others.end(), [&](const Box& o) { return Overlap(b, o); });
    };
    // With no others this is true at once, so a lone pop-up stays where it is.
    if (clear(box)) return box.centre;
    for (int step = 1; step <= kPlacesTried; ++step) {
        // Below is tried before above at each distance. A box 0.6 high at y 2 tries 1.4, 2.6, 0.8,
        // 3.2 and so on, up to 3.6 away.
        for (float sign : {-1.0f, 1.0f}) {
            Box moved = box;
            moved.centre.y += sign * static_cast<float>(step) * box.size.y;
            if (clear(moved)) return moved.centre;
        }
    }
    return box.centre;
}

CBrickScore::Box CBrickScore::FullBox() const {
    engine::Vec2 lo{}, hi{};
    bool any = false;
    Extend(spriteRendererScore, lo, hi, any);
    Extend(spriteRendererBonus, lo, hi, any);
    // Without pictures (headless), a nominal "100 x10".
    if (!any) {
        lo = {-0.9f, -0.2f};
        hi = {0.9f, 0.2f};
    }
    // Measures at the final scale of 1.5, whatever the present one, so the space is reserved for
    // the whole flight. The nominal box of 1.8 by 0.4 becomes 2.7 by 0.6. Sprites and their places
    // are read here, so SetScore and SetBonus must have run first.
    const float full = SCALE_FROM + SCALE_GROWTH;
    const engine::Vec2 at = gameObject().position();
    return {at + (lo + hi) * (0.5f * full), (hi - lo) * full};
}

void CBrickScore::KeepApart() {
    std::vector<Box>& others = _others;
    others.clear();
    if (const CBrickScoreCrowd* c = crowd.get()) {
        // Room for a busy field is made with the pop-up; only a crowd larger than that grows it.
        others.reserve(c->live.size());
        for (const CBrickScore* other : c->live) {
            // The live list includes this pop-up once it is enabled; compared with its own box it
            // would never be clear.
            if (other != this) others.push_back(other->FullBox());
        }
    }
    Box box = FullBox();
    engine::Vec2 p = gameObject().position();
    // Wholly on the field: a ship caught at the wall would show half its 1000.
    const float half = CConst::CANVAS_WIDTH * 0.5f;
    const float shift =
        std::clamp(box.centre.x, -half + box.size.x * 0.5f, half - box.size.x * 0.5f) - box.centre.x;
    if (box.size.x < 2.0f * half) {
        // Position and box move by the same shift, since the box's centre need not be the pop-up's
        // position. This comes before the search for a clear place, which must test the final x.
        p.x += shift;
        box.centre.x += shift;
    }
    const engine::Vec2 centre = ClearPlace(box, others);
    p.y += centre.y - box.centre.y;
    gameObject().setPosition(p);
}

void CBrickScore::onEnable() {
    // A pop-up enabled before its crowd is set does not join the list, and later ones will not
    // avoid it.
    if (CBrickScoreCrowd* c = crowd.get()) c->live.push_back(this);
}

void CBrickScore::onDisable() {
    // The crowd may go first when the scene is torn down.
    if (CBrickScoreCrowd* c = crowd.get()) std::erase(c->live, this);
}

void CBrickScore::SetScore(int32_t value) {
    _score = value;
    if (spriteRendererScore != nullptr) {
        spriteRendererScore->setEnabled(value != 0);
        const engine::Sprite* points[] = {sprite0, sprite1, sprite2, sprite3, sprite4,
                                          sprite5, sprite6, sprite7, sprite8, sprite9};
        // Tens map to sprite0 upward: 30 gives index 2, sprite2. Any other value except 1000
        // leaves the sprite as it was.
        if (value >= 10 && value <= 100 && value % 10 == 0) {
            spriteRendererScore->setSprite(points[value / 10 - 1]);
        } else if (value == 1000) {
            spriteRendererScore->setSprite(sprite10);
        }
        spriteRendererScore->setColor(CConst::ScoreColour(_score));
    }
    // Must follow the sprite choice, because the layout is computed from the sprite's width.
    Arrange();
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
    Arrange();
    startSequence(CoAnimateBonus());
}

void CBrickScore::Arrange() {
    const auto width = [](const engine::SpriteRenderer* r) {
        return r != nullptr && r->enabled() && r->sprite() != nullptr ? r->sprite()->size.x : 0.0f;
    };
    const float score = width(spriteRendererScore);
    const float bonus = width(spriteRendererBonus);
    const float gap = score > 0.0f && bonus > 0.0f ? PAIR_GAP : 0.0f;
    // Hidden parts count as zero width and drop the gap, so a single part sits in the middle.
    // Widths 0.6 and 0.4 with the 0.06 gap give half 0.53, placing the points at -0.23 and the
    // multiplier at 0.33.
    const float half = (score + gap + bonus) * 0.5f;
    if (spriteRendererScore != nullptr)
        spriteRendererScore->gameObject().setLocalPosition({-half + score * 0.5f, 0.0f});
    if (spriteRendererBonus != nullptr)
        spriteRendererBonus->gameObject().setLocalPosition({half - bonus * 0.5f, BONUS_DROP});
}

void CBrickScore::Animate(engine::SpriteRenderer* rRenderer, float fDeltaY, float fValue) {
    const float scale = SCALE_FROM + SCALE_GROWTH * fValue;
    gameObject().setLocalScale({scale, scale});
    engine::Vec2 p = gameObject().position();
    // Adds to the position instead of setting it, so both animations can move the same object.
    // Together they give 0.02 - 0.002 = 0.018 per update, about 1.08 units over 60 updates.
    p.y += fDeltaY;
    gameObject().setPosition(p);
    if (rRenderer != nullptr) rRenderer->setColor(engine::lerp(CConst::ScoreColour(_score), kWhite, fValue));
}

void CBrickScore::Recycle() {
    if (CGame* game = CGame::Instance()) game->RecycleBrickScore(this);
}

engine::Sequence CBrickScore::CoAnimateScore() {
    // InCirc starts slowly: halfway through the second the value is only about 0.13, so the scale
    // is near 1.07 and the palette colour still dominates. Most of the growth and whitening falls
    // in the last part.
    world()
        .tweens()
        .value(gameObject(), 0.0f, 1.0f, ANIMATION_SECONDS)
        .ease(engine::Ease::InCirc)
        .onUpdate([this](float value) { Animate(spriteRendererScore, SCORE_RISE, value); })
        .onComplete([this] { Recycle(); });
    // The tween carries on by itself, so there is nothing to wait for; this statement is what
    // makes the function a coroutine.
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
