// CBullet: a laser bullet: flies up until the top or a brick stops it, then flashes and fades out.
#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace engine {
class BoxCollider2D;
class RigidBody2D;
class SpriteRenderer;
struct Template;
}  // namespace engine

class CBullet : public engine::Component {
  public:
    // ---- Enumerations -------------------------------------------------------------------------------------
    /// ACTIVE while flying; the other values say what stopped it.
    enum class DESTROY : int32_t {
        ACTIVE = 0,
        HIT_BACKGROUND = 1,
        HIT_BRICK = 2,
        TOTAL = 3,
    };

    // ---- Dimensions ---------------------------------------------------------------------------------------
    static constexpr float WIDTH = 0.32f;   ///< bullet width
    static constexpr float HEIGHT = 0.74f;  ///< bullet height

    // ---- Component members --------------------------------------------------------------------------------
    engine::SpriteRenderer* spriteRenderer = nullptr;  ///< opaque white at spawn; alpha fades at the end
    engine::RigidBody2D* rigidbody2D = nullptr;        ///< carries the velocity
    engine::BoxCollider2D* boxCollider2D = nullptr;    ///< enabled at spawn, off once it has hit something
    const engine::Template* HitBackground = nullptr;   ///< effect where a bullet hits the top
    const engine::Template* HitBrick = nullptr;        ///< effect where a bullet hits a brick
    DESTROY _destroy = DESTROY::ACTIVE;                ///< what stopped it, if anything

    // ---- Timings and placement ----------------------------------------------------------------------------
    static constexpr float FADE_SECONDS = 0.05f;  ///< fade-out after a hit
    static constexpr float TIP_OFFSET = 0.37f;    ///< from the centre to the tip, where the hit shows

    // ---- Properties ---------------------------------------------------------------------------------------
    /// What stopped the bullet (ACTIVE while flying).
    [[nodiscard]] DESTROY destroy() const { return _destroy; }
    /// Stores the state; HIT_BRICK and HIT_BACKGROUND start their hit sequence.
    void SetDestroy(DESTROY value);

    // ---- Sequences ----------------------------------------------------------------------------------------
    /// Stopped at the top.
    engine::Sequence CoHitBackground();
    /// Stopped at a brick.
    engine::Sequence CoHitBrick();

  private:
    engine::Sequence CoHit(const engine::Template* rEffect);
};
