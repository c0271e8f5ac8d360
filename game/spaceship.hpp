// CSpaceship: a power-up spaceship: look by type, drop-in, random steering, caught and grounded endings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/component.hpp"
#include "engine/sequence.hpp"
#include "model/spaceship_types.hpp"

namespace engine {
class BoxCollider2D;
class ParticleEffect;
class RigidBody2D;
class SpriteRenderer;
struct Sprite;
struct Template;
}  // namespace engine

class CSpaceship : public engine::Component {
  public:
    // ---- Enumerations -------------------------------------------------------------------------------------
    /// The power-up carried (the rows of CSpaceshipTypes).
    using TYPE = CSpaceshipTypes::TYPE;

    /// Where the ship is in its life.
    enum class ACTION : int32_t {
        ACTIVE = 0,
        DROP_IN = 1,
        HIT_BAT = 2,
        HIT_GROUND = 3,
        TOTAL = 4,
    };

    // ---- Dimensions ---------------------------------------------------------------------------------------
    static constexpr float WIDTH = 1.28f;  ///< ship width
    static constexpr float HEIGHT = 1.1f;  ///< ship height

    // ---- Component members --------------------------------------------------------------------------------
    engine::SpriteRenderer* spriteRenderer = nullptr;  ///< opaque white at spawn, faded when caught
    engine::RigidBody2D* rigidbody2D = nullptr;        ///< velocity and kinematic flag
    engine::BoxCollider2D* boxCollider2D = nullptr;    ///< off while dropping in and after a hit
    /// The explosion shown when caught and the picture, by type (the rows of CSpaceshipTypes; BLANK has
    /// none).
    std::array<const engine::Template*, static_cast<size_t>(TYPE::TOTAL)> explosions{};
    std::array<const engine::Sprite*, static_cast<size_t>(TYPE::TOTAL)> sprites{};
    const engine::Template* templateSpaceThruster = nullptr;  ///< the engine flame every ship carries
    TYPE _type = TYPE::BLANK;                                 ///< power-up carried
    ACTION _action = ACTION::ACTIVE;                          ///< what the ship is doing
    engine::ParticleEffect* spaceThruster = nullptr;          ///< this ship's own flame, made at creation

    // ---- Motion and timings -------------------------------------------------------------------------------
    static constexpr float DROP_FROM = 13.0f;     ///< height where the drop-in starts
    static constexpr float DROP_TO = 9.0f;        ///< height where it ends
    static constexpr float DROP_SECONDS = 1.0f;   ///< length of the drop-in
    static constexpr float FADE_SECONDS = 0.15f;  ///< fade-out when caught
    static constexpr int32_t CATCH_SCORE = 1000;  ///< points for a caught ship

    // ---- Properties ---------------------------------------------------------------------------------------
    /// Power-up carried.
    [[nodiscard]] TYPE type() const { return _type; }
    /// Stores the type and shows its sprite; nothing when unchanged.
    void SetType(TYPE value);
    /// Current life stage.
    [[nodiscard]] ACTION action() const { return _action; }
    /// Stores the stage; DROP_IN, HIT_BAT and HIT_GROUND start their sequences.
    void SetAction(ACTION value);

    // ---- Operations ---------------------------------------------------------------------------------------
    /// A new random fall speed (3 .. 8, with the flame to match) and sideways speed (2, 6 or 10 either way).
    void ChangeDirection();
    /// The type's explosion at the ship's position.
    void Explode();
    /// The explosion template of a type, or nullptr.
    [[nodiscard]] const engine::Template* ExplosionFor(TYPE sType) const;

    // ---- Sequences ----------------------------------------------------------------------------------------
    /// One physics step, then a 1-second descent from 13 to 9 with the collider off, then ACTIVE.
    engine::Sequence CoDropIn();
    /// One physics step, then 1000 points, a pop-up, a 0.15-second fade and the explosion.
    engine::Sequence CoHitBat();
    /// One physics step, then straight back to the pool.
    engine::Sequence CoHitGround();

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    /// Makes the ship's own flame.
    void awake() override;
};
