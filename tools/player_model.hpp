// CPlayerModel: a human-like player for play-testing levels. It sees the field a moment late, drags the bat
// no faster than a hand can, misjudges where a ball comes down and aims its returns only roughly.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace engine {
class World;
}  // namespace engine

class CBall;
class CGame;

/// How well the player plays. Distances are play-field units, times game seconds.
struct PlayerSkill {
    std::string_view name;
    float reactionSeconds = 0.2f;        ///< what the player acts on is this old
    float dragSpeed = 20.0f;             ///< fastest drag of the bat, units per second
    float landingNoise = 0.15f;          ///< error in judging where a ball lands, as it arrives
    float landingNoisePerSecond = 0.3f;  ///< more error for every second of flight still to come
    float wallNoise = 0.3f;              ///< more error for every wall bounce still to come
    float aimNoise = 0.2f;               ///< error of the bat contact the player means to hit with
    float aimShare = 0.5f;               ///< share of returns aimed at a brick; the rest are just kept up
    float aimLimit = 0.6f;               ///< largest bat contact the player dares to aim with
    float holdSeconds = 0.8f;            ///< mean wait before letting a held ball go
    float shipReach = 5.0f;              ///< how far the player leaves the ball's way for a spaceship
    float tapSeconds = 0.35f;            ///< time between two laser taps

    static const PlayerSkill NOVICE;
    static const PlayerSkill CASUAL;
    static const PlayerSkill GOOD;
};

/// Fills the world's input for the next frame, as CBot does, but from a delayed and noisy view of the
/// field. Its own generator (never the world's) makes the noise, so a seed replays the same play.
class CPlayerModel {
  public:
    CPlayerModel(const PlayerSkill& skill, uint64_t seed);

    /// Decides the input of the next frame.
    void Think(engine::World& world);

    /// The x the player means to bring the bat to (for tests).
    [[nodiscard]] float goal() const { return goal_; }
    /// Where the player's hand is.
    [[nodiscard]] float hand() const { return hand_; }

  private:
    struct SeenBall {
        const CBall* ball = nullptr;
        double time = 0.0;  // when it was seen
        engine::Vec2 position{};
        engine::Vec2 velocity{};
        bool stuck = false;
        bool visible = true;
    };
    struct Glimpse {
        double time = 0.0;
        std::vector<SeenBall> balls;
    };
    /// What the player believes about the next ball to come down.
    struct Judgement {
        bool falling = false;
        float landingX = 0.0f;
        float seconds = 0.0f;
        int walls = 0;
    };

    void Look(const CGame& game, double now);
    [[nodiscard]] const Glimpse* Seen(double now) const;
    [[nodiscard]] Judgement Judge(const Glimpse& seen, double now);
    [[nodiscard]] float Return(const CGame& game, const Judgement& judgement);
    [[nodiscard]] bool ChaseShip(const CGame& game, const Judgement& judgement, float& fX) const;
    void Drag(engine::World& world, float fX, float dt);
    void Press(engine::World& world);
    void Lift(engine::World& world);
    float Normal();
    float Uniform();

    PlayerSkill skill_;
    std::mt19937_64 random_;
    std::deque<Glimpse> glimpses_;
    std::vector<SeenBall> lastVisible_;  // each ball as last seen before it faded out
    // The current flight as the player judged it: a new direction means a new guess.
    const CBall* flightBall_ = nullptr;
    engine::Vec2 flightDirection_{};
    float flightError_ = 0.0f;
    float flightContact_ = 0.0f;
    bool flightAimed_ = false;
    bool falling_ = false;  // a ball was judged to be coming down at the last look
    double holdUntil_ = -1.0;
    double lastTap_ = -1.0;
    double lastThink_ = -1.0;
    float hand_ = 0.0f;
    float goal_ = 0.0f;
    bool down_ = false;
    bool handPlaced_ = false;
};
