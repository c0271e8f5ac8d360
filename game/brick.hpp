// CBrick: one brick: kind and size look, ball and bullet hit rules, scoring, fade-in and destruction.
#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "engine/sequence.hpp"
#include "model/brick_kinds.hpp"

namespace engine {
class BoxCollider2D;
class GameObject;
class RigidBody2D;
class SpriteRenderer;
struct Sprite;
struct Template;
}  // namespace engine

class CBall;
class CBullet;

// The generated fields, one per kind or burst of the kinds table (spriteRedSmall, effectBurstStone, ...).
#define ASTRO_BRICK_BURST_FIELD(Burst) const engine::Template* effectBurst##Burst = nullptr;
#define ASTRO_BRICK_SMALL_FIELD(NAME, Title, ...) const engine::Sprite* sprite##Title##Small = nullptr;
#define ASTRO_BRICK_BIG_FIELD(NAME, Title, ...) const engine::Sprite* sprite##Title##Big = nullptr;

class CBrick : public engine::Component {
  public:
    // ---- Enumerations -------------------------------------------------------------------------------------
    /// The brick's kind: 1..10 ordinary colours, 11..21 special kinds (the rows of CBrickKinds).
    using COLOUR = CBrickKinds::COLOUR;

    /// Points per kind before the ball's multiplier. Many names share 100: look values up by kind, never
    /// by value.
    enum class SCORE : int32_t {
        ZERO = 0,
        RED = 10,
        ORANGE = 20,
        YELLOW = 30,
        GREEN = 40,
        CYAN = 50,
        BLUE = 60,
        MAGENTA = 70,
        VIOLET = 80,
        PINK = 90,
        GREY = 100,
        STONE = 100,
        ICE = 100,
        ONEWAY = 100,
        SOLID = 100,
        INVISIBLE = 100,
        SPEEDUP = 100,
        GOLD = 100,
        RAINBOW = 100,
        TIMER = 100,
    };

    /// ACTIVE can be hit; EXPLODE is being destroyed and ignores further hits. No TOTAL member.
    enum class DESTROY : int32_t {
        ACTIVE = 0,
        EXPLODE = 1,
    };

    // ---- Dimensions ---------------------------------------------------------------------------------------
    static constexpr float WIDTH = 1.28f;   ///< width of a big brick; a small brick is half as wide
    static constexpr float HEIGHT = 0.64f;  ///< height of every brick
    static constexpr float GAP_X = 0.12f;   ///< horizontal gap between neighbouring bricks
    static constexpr float GAP_Y = 0.12f;   ///< vertical gap between neighbouring bricks

    // ---- Component members --------------------------------------------------------------------------------
    COLOUR iColor = COLOUR::RED;                       ///< kind applied at creation
    bool iSize = false;                                ///< size applied at creation: true = small
    engine::SpriteRenderer* spriteRenderer = nullptr;  ///< look by kind and size; alpha carries the fades
    engine::RigidBody2D* rigidbody2D = nullptr;        ///< the brick's body
    engine::BoxCollider2D* boxCollider2D = nullptr;    ///< switched off one step after the breaking hit
    // Burst effects by kind (effectBurstRed ...); the three stone kinds share effectBurstStone.
    ASTRO_BRICK_BURSTS(ASTRO_BRICK_BURST_FIELD)
    // Small and big looks, in COLOUR order RED .. TIMER (spriteRedSmall ..., spriteRedBig ...).
    ASTRO_BRICK_KINDS(ASTRO_BRICK_SMALL_FIELD)
    ASTRO_BRICK_KINDS(ASTRO_BRICK_BIG_FIELD)
    COLOUR _colour = COLOUR::BLANK;      ///< current kind
    DESTROY _destroy = DESTROY::ACTIVE;  ///< EXPLODE from the breaking hit until recycled
    int32_t _timer = 0;                  ///< stored; no rule reads it
    bool _size = false;                  ///< true = small (0.64 wide)

    // ---- Timings ------------------------------------------------------------------------------------------
    static constexpr float FADE_IN_SECONDS = 1.0f;    ///< fade-in after a spawn
    static constexpr float FADE_OUT_SECONDS = 0.15f;  ///< fade-out after the breaking hit

    // ---- Properties ---------------------------------------------------------------------------------------
    /// Current kind.
    [[nodiscard]] COLOUR colour() const { return _colour; }
    /// Stores the kind, shows the renderer unless BLANK and sets the kind's sprite for the current size.
    void _SetColour(COLOUR value);
    /// Destroy state.
    [[nodiscard]] DESTROY destroy() const { return _destroy; }
    /// Stores the state; ACTIVE starts the fade-in, EXPLODE the destruction.
    void _SetDestroy(DESTROY value);
    /// Stored timer value.
    [[nodiscard]] int32_t timer() const { return _timer; }
    /// Stores the timer value.
    void _SetTimer(int32_t value) { _timer = value; }
    /// True for a small brick.
    [[nodiscard]] bool size() const { return _size; }
    /// Stores the size and re-selects the sprite.
    void _SetSize(bool value);

    // ---- Operations ---------------------------------------------------------------------------------------
    /// The kind's sound, the ball's bonus step, then the kind's ball rule.
    void HitByBall(CBall* rBall);
    /// The kind's sound, then the kind's bullet rule (the bullet is not read).
    void HitByBullet(CBullet* rBullet);
    /// Plays the kind's hit sound, if its clip is set.
    void HitByBallSounds();
    /// Shows the kind's burst at the brick's position.
    void Explode();
    /// The sprite of a kind and size, or nullptr outside RED .. TIMER.
    [[nodiscard]] const engine::Sprite* SpriteFor(COLOUR sColour, bool bSmall) const;
    /// The burst template of a kind, or nullptr.
    [[nodiscard]] const engine::Template* BurstFor(COLOUR sColour) const;
    /// The field that holds a kind's sprite of that size (for the scene to fill), or nullptr outside
    /// RED .. TIMER.
    static const engine::Sprite* CBrick::*SpriteField(COLOUR sColour, bool bSmall);
    /// The field that holds a burst (an index of CBrickKinds::kBursts), or nullptr.
    static const engine::Template* CBrick::*BurstField(int32_t nBurst);
    /// Points of a kind: 10 x kind for RED .. PINK, 100 for every other kind but BLANK.
    [[nodiscard]] static int32_t ScoreFor(COLOUR sColour);

    // ---- Sequences ----------------------------------------------------------------------------------------
    /// One physics step, then a 1-second fade-in.
    engine::Sequence CoActive();
    /// One physics step, collider off, 0.15-second fade-out ending in RemoveBrick, burst.
    engine::Sequence CoHitByBall();

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    void awake() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void onCollisionEnter(engine::GameObject& other) override;
    void onCollisionExit(engine::GameObject& other) override;

  private:
    // True when a ball other than rBall overlaps the brick.
    [[nodiscard]] bool HoldsAnotherBall(const CBall* rBall) const;
    void Break();
    void AddScore(int32_t nPoints, int32_t nMultiplier, bool bPopUp);
};

#undef ASTRO_BRICK_BURST_FIELD
#undef ASTRO_BRICK_SMALL_FIELD
#undef ASTRO_BRICK_BIG_FIELD
