// CBat: the player's bat: three-piece look, animated width by size and level, power-up type and timer, hits.
#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/tween.hpp"
#include "model/ball_colours.hpp"
#include "model/bat_types.hpp"

namespace engine {
class BoxCollider2D;
class GameObject;
class RigidBody2D;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

class CBall;
class CSpaceship;

class CBat : public engine::Component {
  public:
    // ---- Enumerations -------------------------------------------------------------------------------------
    /// The bat's look: GREEN normal, ORANGE big, YELLOW sticky, RED laser. The same colour list as the
    /// ball's, so it is the ball's type.
    using COLOUR = CBallColours::COLOUR;

    /// Destruction state; every bat stays ACTIVE in play, the other values are never set by a rule.
    enum class DESTROY : int32_t {
        ACTIVE = 0,
        EXPLODE = 1,
        FADE = 2,
        ELECTRIC = 3,
        TOTAL = 4,
    };

    /// Base width class: 0.64, 1.28 or 2.56 before level scaling. Deliberately no TOTAL member.
    enum class SIZE : int32_t {
        SMALL = 0,
        MEDIUM = 1,
        LARGE = 2,
    };

    /// The power-up the bat carries.
    using TYPE = CBatTypes::TYPE;

    // ---- Dimensions ---------------------------------------------------------------------------------------
    static constexpr float WIDTH = 1.28f;   ///< width of a medium bat before level scaling
    static constexpr float HEIGHT = 0.64f;  ///< bat height

    // ---- Component members --------------------------------------------------------------------------------
    engine::RigidBody2D* rigidbody2D = nullptr;              ///< the bat's body, moved with the scene object
    engine::BoxCollider2D* boxCollider2D = nullptr;          ///< its width follows the bat's width
    engine::SpriteRenderer* spriteRendererLeft = nullptr;    ///< left end
    engine::SpriteRenderer* spriteRendererCentre = nullptr;  ///< stretchable centre
    engine::SpriteRenderer* spriteRendererRight = nullptr;   ///< right end
    engine::GameObject* transformLeft = nullptr;             ///< left piece (child of the bat)
    engine::GameObject* transformCentre = nullptr;           ///< centre piece (child of the bat)
    engine::GameObject* transformRight = nullptr;            ///< right piece (child of the bat)
    const engine::Sprite* sprite0 = nullptr;                 ///< left end, colour 1
    const engine::Sprite* sprite1 = nullptr;                 ///< left end, colour 2
    const engine::Sprite* sprite2 = nullptr;                 ///< left end, colour 3
    const engine::Sprite* sprite3 = nullptr;                 ///< left end, colour 4
    const engine::Sprite* sprite4 = nullptr;                 ///< left end, colour 5
    const engine::Sprite* sprite5 = nullptr;                 ///< left end, colour 6
    const engine::Sprite* sprite6 = nullptr;                 ///< left end, colour 7
    const engine::Sprite* sprite7 = nullptr;                 ///< left end, colour 8
    const engine::Sprite* sprite8 = nullptr;                 ///< left end, colour 9
    const engine::Sprite* sprite9 = nullptr;                 ///< left end, colour 10
    const engine::Sprite* sprite10 = nullptr;                ///< centre, colour 1
    const engine::Sprite* sprite11 = nullptr;                ///< centre, colour 2
    const engine::Sprite* sprite12 = nullptr;                ///< centre, colour 3
    const engine::Sprite* sprite13 = nullptr;                ///< centre, colour 4
    const engine::Sprite* sprite14 = nullptr;                ///< centre, colour 5
    const engine::Sprite* sprite15 = nullptr;                ///< centre, colour 6
    const engine::Sprite* sprite16 = nullptr;                ///< centre, colour 7
    const engine::Sprite* sprite17 = nullptr;                ///< centre, colour 8
    const engine::Sprite* sprite18 = nullptr;                ///< centre, colour 9
    const engine::Sprite* sprite19 = nullptr;                ///< centre, colour 10
    const engine::Sprite* sprite20 = nullptr;                ///< right end, colour 1
    const engine::Sprite* sprite21 = nullptr;                ///< right end, colour 2
    const engine::Sprite* sprite22 = nullptr;                ///< right end, colour 3
    const engine::Sprite* sprite23 = nullptr;                ///< right end, colour 4
    const engine::Sprite* sprite24 = nullptr;                ///< right end, colour 5
    const engine::Sprite* sprite25 = nullptr;                ///< right end, colour 6
    const engine::Sprite* sprite26 = nullptr;                ///< right end, colour 7
    const engine::Sprite* sprite27 = nullptr;                ///< right end, colour 8
    const engine::Sprite* sprite28 = nullptr;                ///< right end, colour 9
    const engine::Sprite* sprite29 = nullptr;                ///< right end, colour 10
    COLOUR _colour = COLOUR::BLANK;                          ///< current colour
    DESTROY _destroy = DESTROY::ACTIVE;                      ///< every bat stays ACTIVE in play
    SIZE _size = SIZE::MEDIUM;                               ///< width class
    TYPE _type = TYPE::NORMAL;                               ///< power-up carried
    float _width = WIDTH;  ///< current (animated) width; from the collider's width at creation
    int32_t _timer = 0;    ///< seconds left of the power-up

    // ---- Timings ------------------------------------------------------------------------------------------
    static constexpr float WIDTH_SECONDS = 0.5f;  ///< length of every width animation
    static constexpr int32_t TIMER_BIG = 10;      ///< seconds of the big bat
    static constexpr int32_t TIMER_STICKY = 20;   ///< seconds of the sticky bat
    static constexpr int32_t TIMER_LASER = 5;     ///< seconds of the laser bat

    // ---- Properties ---------------------------------------------------------------------------------------
    /// Current colour.
    [[nodiscard]] COLOUR colour() const { return _colour; }
    /// Colour and the three sprites; nothing when unchanged.
    void SetColour(COLOUR value);
    /// Destroy state.
    [[nodiscard]] DESTROY destroy() const { return _destroy; }
    /// Changes the destroy state, but only while it is ACTIVE.
    void SetDestroy(DESTROY value);
    /// Width class.
    [[nodiscard]] SIZE size() const { return _size; }
    /// Stores the class and animates to its width for the current level.
    void SetSize(SIZE value);
    /// Power-up type.
    [[nodiscard]] TYPE type() const { return _type; }
    /// Type with its colour, size, timer and grow or shrink sound.
    void SetType(TYPE value);
    /// Seconds left of the power-up.
    [[nodiscard]] int32_t timer() const { return _timer; }
    /// Stores the seconds; 0 restores the normal bat.
    void SetTimer(int32_t value);
    /// Current (animated) width.
    [[nodiscard]] float width() const { return _width; }

    // ---- Operations ---------------------------------------------------------------------------------------
    /// Width for a size on a level: base x (1 + (TOTAL_LEVELS - level) / 100); 0 for an unknown size.
    [[nodiscard]] static float WidthFor(SIZE sSize, int32_t nLevel);
    /// Animates the width to the target over 0.5 s from the width reached; nothing when equal.
    void SetWidth(float fWidth);
    /// Moves the bat to x = rVector.x (keeping y), then keeps it on screen.
    void UpdatePosition(engine::Vec2 rVector);
    /// Lays out the three pieces and the collider for a width, and stores it.
    void UpdateWidth(float fWidth);
    /// Clamps the bat's x so that all of it stays on the canvas.
    void KeepOnScreen();
    /// Speeds the ball up, resets its look and bonus, and sends it off (or holds it on the sticky bat).
    void HitByBall(CBall* rBall);
    /// Applies the spaceship's power-up and starts its caught sequence.
    void HitBySpaceship(CSpaceship* rSpaceship);

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    void awake() override;
    void onCollisionEnter(engine::GameObject& other) override;

  private:
    engine::Tween widthTween_;   // the running width animation, if any
    float widthTarget_ = WIDTH;  // where it is going
};
