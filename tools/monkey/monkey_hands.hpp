// CMonkeyHands: a player's hands at random: presses of whatever is on screen, the back and pause keys, a
// focus loss or a pad pulled out, taps and drags anywhere, keys and pad buttons, two at once, and waits.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "engine/math.hpp"

namespace engine {
class World;
}  // namespace engine

class CMonkeyHands {
  public:
    /// `calm`: a bot plays the levels, and the hands leave it room.
    CMonkeyHands(uint64_t seed, bool calm) : random_(seed), calm_(calm) {}

    /// Fills the world's input for the coming frame. With `home` the hands only press what leads back to
    /// the map (end a level from its pause panel, close cards and dialogs), as a player looking for it would.
    void Frame(engine::World& world, bool home);
    /// A pause is wanted at a random moment of the next `seconds` (an ending or a slide has begun).
    void PauseWithin(double seconds);
    /// The last actions, oldest first, one a line.
    [[nodiscard]] std::string Tail() const;

  private:
    enum class HELD { NONE, DRAG, STEER, ACTION };

    void Choose(engine::World& world);
    void GoHome(engine::World& world);
    void Pause(engine::World& world);
    bool Press(engine::World& world, const std::string& name);
    void Tap(engine::World& world, engine::Vec2 at);
    void Continue(engine::World& world);
    engine::Vec2 Anywhere(engine::World& world);
    void Note(engine::World& world, const std::string& what);
    int Frames(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    std::mt19937_64 random_;
    bool calm_ = false;
    std::deque<std::string> tail_;
    int idle_ = 0;      // frames before the next action
    int pauseIn_ = -1;  // frames before a wanted pause (-1: none)
    bool releaseTap_ = false;
    HELD held_ = HELD::NONE;
    int heldFrames_ = 0;  // frames the held gesture goes on
    engine::Vec2 from_{};
    engine::Vec2 to_{};
    int heldTotal_ = 1;
};
