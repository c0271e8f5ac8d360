// CBall: a ball on the play field: its colour, speed rule, launch and bounce angles, bat hold and effects.
#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "model/ball_colours.hpp"

namespace engine {
class BoxCollider2D;
class GameObject;
class RigidBody2D;
class SpriteRenderer;
struct Sprite;
struct Template;
}  // namespace engine

class CBat;

class CBall : public engine::Component {
  public:
    // ---- Enumerations -------------------------------------------------------------------------------------
    /// The ball's look; numerically the same colours as CBat::COLOUR and CBrick::COLOUR 0..10.
    using COLOUR = CBallColours::COLOUR;

    // ---- Dimensions and speeds (play-field units, units per second) --------------------------------------
    static constexpr float WIDTH = 0.64f;       ///< ball width
    static constexpr float HEIGHT = 0.64f;      ///< ball height
    static constexpr float SPEED_MIN = 10.0f;   ///< lowest ball speed
    static constexpr float SPEED_MAX = 26.0f;   ///< highest ball speed
    static constexpr float SPEED_INC = 0.1f;    ///< speed gained at each bat hit
    static constexpr float SPEED_DIFF = 0.01f;  ///< speed added per level number at spawn
    static constexpr int32_t BONUS_MIN = 0;     ///< lowest score multiplier
    static constexpr int32_t BONUS_MAX = 10;    ///< highest score multiplier

    // ---- Component members --------------------------------------------------------------------------------
    engine::SpriteRenderer* spriteRenderer =
        nullptr;                                     ///< draws the ball; alpha carries the invisibility fade
    engine::RigidBody2D* rigidbody2D = nullptr;      ///< velocity and kinematic flag
    engine::BoxCollider2D* boxCollider2D = nullptr;  ///< the collision box, switched on at spawn
    const engine::Template* effectSparks = nullptr;  ///< sparks at the top and the side walls
    const engine::Template* effectFlash = nullptr;   ///< flash when the ball comes into play
    const engine::Template* effectFairyDust = nullptr;  ///< trail that follows the ball
    const engine::Sprite* sprite0 = nullptr;            ///< RED
    const engine::Sprite* sprite1 = nullptr;            ///< ORANGE
    const engine::Sprite* sprite2 = nullptr;            ///< YELLOW
    const engine::Sprite* sprite3 = nullptr;            ///< GREEN
    const engine::Sprite* sprite4 = nullptr;            ///< CYAN
    const engine::Sprite* sprite5 = nullptr;            ///< BLUE
    const engine::Sprite* sprite6 = nullptr;            ///< MAGENTA
    const engine::Sprite* sprite7 = nullptr;            ///< VIOLET
    const engine::Sprite* sprite8 = nullptr;            ///< PINK
    const engine::Sprite* sprite9 = nullptr;            ///< GREY
    COLOUR _colour = COLOUR::BLANK;                     ///< current colour
    float _speed = SPEED_MIN;                           ///< speed held after every contact, 10 .. 26
    bool _stuck = false;                                ///< held on the bat
    int32_t _bonus = 1;                                 ///< score multiplier for coloured bricks, 0 .. 10
    float _contact = 0.0f;                     ///< where it last met the bat, -1 left end .. +1 right
    bool _invisible = false;                   ///< faded out after an invisible brick
    engine::GameObject* fairy_Dust = nullptr;  ///< the trail instance attached to this ball, if any

    // ---- Properties ---------------------------------------------------------------------------------------
    /// Current colour.
    [[nodiscard]] COLOUR colour() const { return _colour; }
    /// Changes colour and sprite; nothing when unchanged.
    void SetColour(COLOUR value);
    /// Speed held after contacts.
    [[nodiscard]] float speed() const { return _speed; }
    /// Stores the speed clamped to SPEED_MIN .. SPEED_MAX and applies it at once (AdjustSpeed).
    void SetSpeed(float value);
    /// Held on the bat.
    [[nodiscard]] bool stuck() const { return _stuck; }
    /// Stores the held flag.
    void SetStuck(bool value) { _stuck = value; }
    /// Score multiplier.
    [[nodiscard]] int32_t bonus() const { return _bonus; }
    /// Stores the multiplier clamped to BONUS_MIN .. BONUS_MAX.
    void SetBonus(int32_t value);
    /// Last bat contact, -1 .. +1.
    [[nodiscard]] float contact() const { return _contact; }
    /// Stores the bat contact.
    void SetContact(float value) { _contact = value; }
    /// Faded out.
    [[nodiscard]] bool invisible() const { return _invisible; }
    /// True starts one 1-second fade to transparent; false stops any fade and restores full opacity.
    void SetInvisible(bool value);
    /// World position of the ball.
    [[nodiscard]] engine::Vec2 position() const;
    /// Moves the ball.
    void SetPosition(engine::Vec2 value);
    /// The rigid body's velocity (zero without a body).
    [[nodiscard]] engine::Vec2 velocity() const;
    /// Sets the velocity as given, with no speed rule.
    void SetVelocity(engine::Vec2 value);
    /// The rigid body's kinematic flag.
    [[nodiscard]] bool kinematic() const;
    /// Sets the kinematic flag.
    void SetKinematic(bool value);
    /// Whether the box collider is enabled.
    [[nodiscard]] bool collider() const;
    /// Enables or disables the box collider.
    void SetCollider(bool value);

    // ---- Operations ---------------------------------------------------------------------------------------
    /// Keeps the direction and sets the velocity's length to the speed; a ball at rest stays at rest.
    void AdjustSpeed();
    /// Direction from the bat contact (contact x 60 degrees from straight up), then AdjustSpeed.
    void SetBallVelocity();
    /// A random direction within 60 degrees of vertical, keeping the vertical sense and horizontal side.
    void RandomBounce();
    /// Lets go of the bat: dynamic, not held, GREEN, launched from the current contact.
    void ReleaseStuckBall();
    /// Places the ball on the bat at its contact (reads the bat's position and width only).
    void SetBallStuckPosition(const CBat* rBat);

    // ---- Effects (the argument is ignored by all four) ----------------------------------------------------
    /// Hit sound and sparks 0.32 above the ball.
    void SetSparksTop(bool value);
    /// Hit sound and sparks 0.32 beside the ball, towards the wall it is nearer.
    void SetSparksSides(bool value);
    /// The flash, following the ball.
    void SetShiny(bool value);
    /// The trail, unless one is already attached.
    void SetFairyDust(bool value);

    /// In flight (not held, not kinematic, collider on): restores the held speed when the physics left the
    /// ball slower or faster with no contact to call AdjustSpeed (stopped dead it goes on the way it last
    /// went), and lifts a path flatter than MIN_CLIMB_DEGREES off the horizontal, which would bounce wall
    /// to wall for ever. Every direction the rules give is 30 degrees or more off the horizontal, so only a
    /// path the contact solver flattened is touched.
    void KeepInFlight();
    static constexpr float MIN_CLIMB_DEGREES = 10.0f;  ///< flattest path a ball in flight may keep

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    void onEnable() override;
    void onDisable() override;
    /// KeepInFlight, once a frame after the physics.
    void update() override;

  private:
    void Sparks(engine::Vec2 at);

    engine::Vec2
        lastHeading_{};  // the last direction it flew in, for a ball stopped dead; none before launch
};
