// CBrickScore: the pop-up that rises from a scoring brick or a caught ship: points and multiplier sprites.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/sequence.hpp"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

class CBrickScore;

/// The pop-ups in flight on one play field, so that a new one can be placed clear of the others.
class CBrickScoreCrowd : public engine::Component {
  public:
    // Room for a busy field from the start, so the first rush of pop-ups in a level allocates nothing.
    CBrickScoreCrowd() { live.reserve(64); }
    std::vector<CBrickScore*> live;  ///< active pop-ups, in the order they came
};

class CBrickScore : public engine::Component {
  public:
    CBrickScore() { _others.reserve(kCrowdRoom); }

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
    engine::Ref<CBrickScoreCrowd> crowd;  ///< the other pop-ups of the field, set in the scene
    int32_t _score = 0;                   ///< points value shown
    int32_t _bonus = 0;                   ///< multiplier shown

    // ---- Animation ----------------------------------------------------------------------------------------
    static constexpr float ANIMATION_SECONDS = 1.0f;  ///< length of both animations
    // Legible from the first frame in a small window, and not so large at the end that it covers the bricks
    // around it: it grows by half, slowly at first.
    static constexpr float SCALE_FROM = 1.0f;    ///< scale at the start
    static constexpr float SCALE_GROWTH = 0.5f;  ///< scale added by the end (1.5 in all)
    static constexpr float SCORE_RISE = 0.02f;   ///< per update, by the points animation
    static constexpr float BONUS_SINK = 0.002f;  ///< per update, by the multiplier animation
    static constexpr float PAIR_GAP = 0.06f;     ///< between the points and the multiplier
    static constexpr float BONUS_DROP = -0.06f;  ///< the multiplier sits a little lower

    // ---- Properties ---------------------------------------------------------------------------------------
    /// Points value shown.
    [[nodiscard]] int32_t score() const { return _score; }
    /// Shows the points value in its palette colour and starts its animation.
    void SetScore(int32_t value);
    /// Multiplier shown.
    [[nodiscard]] int32_t bonus() const { return _bonus; }
    /// Shows the multiplier in the points value's colour and starts its animation.
    void SetBonus(int32_t value);

    // ---- Placement ----------------------------------------------------------------------------------------
    /// A rectangle in play-field units.
    struct Box {
        engine::Vec2 centre;
        engine::Vec2 size;
    };
    /// Where a pop-up whose box is `box` goes so that it overlaps none of `others`: where it is when that is
    /// clear, else the nearest clear place a whole box height at a time below or above it (below first,
    /// since the others are already rising); where it is when none of those is clear either.
    [[nodiscard]] static engine::Vec2 ClearPlace(Box box, std::span<const Box> others);
    /// The pop-up's box at its full size, where it stands now.
    [[nodiscard]] Box FullBox() const;
    /// Moves the pop-up wholly onto the field and clear of the others in flight, so no two read as one. All
    /// rise alike, so two that are apart at their full size stay apart.
    void KeepApart();

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    void onEnable() override;
    void onDisable() override;

    // ---- Sequences ----------------------------------------------------------------------------------------
    /// Grows, rises and whitens the points value over 1 s, then recycles the pop-up.
    engine::Sequence CoAnimateScore();
    /// The same for the multiplier (sinking a little).
    engine::Sequence CoAnimateBonus();

  private:
    // The points and the multiplier side by side, the pair centred on the pop-up.
    void Arrange();
    void Animate(engine::SpriteRenderer* rRenderer, float fDeltaY, float fValue);
    void Recycle();

    // The others' boxes, kept between uses: pop-ups come from the pool and show many times a level.
    static constexpr size_t kCrowdRoom = 24;
    std::vector<Box> _others;
};
