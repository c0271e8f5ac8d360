// CKeyWalker: works the screens around play with one key, as a keyboard or pad player who reads nothing.
#pragma once

#include "engine/input.hpp"

namespace engine {
class World;
}  // namespace engine

/// Presses the confirm control (Enter, pad A) every PRESS_SECONDS of real time while no level runs: the
/// first press shows the focus, the next ones press the focused control. So the map's current level, its
/// play dialog, the openings, the won and lost dialogs and the advert cards are got through by the keys'
/// own focus order alone, or not at all.
class CKeyWalker {
  public:
    static constexpr float PRESS_SECONDS = 0.6f;

    explicit CKeyWalker(engine::InputDevice device = engine::InputDevice::Keyboard) : device_(device) {}

    /// Before the world's frame, after the bot: sets this frame's confirm edges.
    void Frame(engine::World& world, float dt);

  private:
    engine::InputDevice device_;
    float since_ = 0.0f;
    bool down_ = false;
};
