// CBot: a simple player for headless runs: moves the bat under the ball, aims at bricks, launches held
// balls, catches spaceships and fires the laser.
#pragma once

#include <cstdint>

#include "engine/math.hpp"

namespace engine {
class World;
}  // namespace engine

class CGame;

/// Fills the world's input for the next frame from what it sees on the play field. Deterministic: it reads
/// only the world (never its random generator), so a seed replays the same game.
class CBot {
  public:
    /// What the bot plays with: the pointer (drags, lifts to launch and fire), the keys (Left/Right held
    /// or not, Space tapped to launch and fire) or a pad (the stick as far as the bat has to go, A tapped).
    enum class HANDS { POINTER, KEYS, PAD };

    CBot() = default;
    explicit CBot(HANDS sHands) : hands_(sHands) {}

    /// Seconds a held ball waits on the bat before the bot lets go.
    static constexpr float HOLD_SECONDS = 0.3f;
    /// Seconds between laser shots.
    static constexpr float LASER_SECONDS = 0.25f;
    /// Largest launch angle the bot asks for, as a bat contact.
    static constexpr float CONTACT_LIMIT = 0.8f;

    /// Decides the input of the next frame.
    void Think(engine::World& world);

    /// Where the lowest falling ball will cross the bat line (walls folded in), or false when none falls.
    static bool PredictLanding(const CGame& game, float& fX, float& fSeconds);

  private:
    // A ball waiting on the bat for its launch.
    static bool BallHeld(const CGame& game);
    float ChooseTarget(const CGame& game, float fLandingX) const;
    /// Where the bat should go now: under the falling ball, aimed, or under the lowest ship.
    float Target(const CGame& game, float fBatX);
    void ThinkWithKeys(engine::World& world);
    void Hold(engine::World& world, float fX);
    void Release(engine::World& world);
    void Steer(engine::World& world, float fX, float fBatX) const;
    void TapAction(engine::World& world);

    double heldSince_ = -1.0;  // game time a ball was first seen held
    double lastShot_ = -1.0;
    uint32_t aim_ = 0;  // rotates the aimed-at brick at every landing
    bool wasFalling_ = false;
    bool down_ = false;  // the pointer is down
    HANDS hands_ = HANDS::POINTER;
    bool actionDown_ = false;  // keys and pads: the launch control went down last frame
};
