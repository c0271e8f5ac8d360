// CBrickScore: the pop-up that rises from a scoring brick or a caught ship: points and multiplier sprites.
#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

class CBrickScore : public engine::Component {
  public:
    // ---- Component members --------------------------------------------------------------------------------
    engine::SpriteRenderer* spriteRendererScore = nullptr;  ///< draws the points value
    engine::SpriteRenderer* spriteRendererBonus = nullptr;  ///< draws the multiplier
    // sprite0 .. sprite9: points 10 .. 100; sprite10: 1000; sprite11 .. sprite20: multipliers 1 .. 10.
    const engine::Sprite* sprite0 = nullptr;
    const engine::Sprite* sprite1 = nullptr;
    const engine::Sprite* sprite2 = nullptr;
    const engine::Sprite* sprite3 = nullptr;
    const engine::Sprite* sprite4 = nullptr;
    const engine::Sprite* sprite5 = nullptr;
    const engine::Sprite* sprite6 = nullptr;
    const engine::Sprite* sprite7 = nullptr;
    const engine::Sprite* sprite8 = nullptr;
    const engine::Sprite* sprite9 = nullptr;
    const engine::Sprite* sprite10 = nullptr;
    const engine::Sprite* sprite11 = nullptr;
    const engine::Sprite* sprite12 = nullptr;
    const engine::Sprite* sprite13 = nullptr;
    const engine::Sprite* sprite14 = nullptr;
    const engine::Sprite* sprite15 = nullptr;
    const engine::Sprite* sprite16 = nullptr;
    const engine::Sprite* sprite17 = nullptr;
    const engine::Sprite* sprite18 = nullptr;
    const engine::Sprite* sprite19 = nullptr;
    const engine::Sprite* sprite20 = nullptr;
    int32_t _score = 0;  ///< points value shown
    int32_t _bonus = 0;  ///< multiplier shown

    // ---- Animation ----------------------------------------------------------------------------------------
    static constexpr float ANIMATION_SECONDS = 1.0f;  ///< length of both animations
    static constexpr float SCALE_FROM = 0.5f;         ///< scale at the start
    static constexpr float SCALE_GROWTH = 1.5f;       ///< scale added by the end (2.0 in all)
    static constexpr float SCORE_RISE = 0.02f;        ///< per update, by the points animation
    static constexpr float BONUS_SINK = 0.002f;       ///< per update, by the multiplier animation

    // ---- Properties ---------------------------------------------------------------------------------------
    /// Points value shown.
    [[nodiscard]] int32_t score() const { return _score; }
    /// Shows the points value in its palette colour and starts its animation.
    void SetScore(int32_t value);
    /// Multiplier shown.
    [[nodiscard]] int32_t bonus() const { return _bonus; }
    /// Shows the multiplier in the points value's colour and starts its animation.
    void SetBonus(int32_t value);

    // ---- Sequences ----------------------------------------------------------------------------------------
    /// Grows, rises and whitens the points value over 1 s, then recycles the pop-up.
    engine::Sequence CoAnimateScore();
    /// The same for the multiplier (sinking a little).
    engine::Sequence CoAnimateBonus();

  private:
    void Animate(engine::SpriteRenderer* rRenderer, float fDeltaY, float fValue);
    void Recycle();
};
