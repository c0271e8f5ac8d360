// CKeySteering: keys and pads in play: the bat's steering, launch and laser, and when keys move the focus.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"

/// The bat's speed on keys: it speeds up to a top speed at a fixed rate, stops as soon as the key is up and
/// turns at once. The travel is integrated exactly, so it is the same for any split of time into frames.
struct CKeySteer {
    /// Play-field units a second at full steer: the field's width in a little under a second.
    static constexpr float TOP_SPEED = 16.0f;
    /// Units a second gained each second: top speed after 0.2 s.
    static constexpr float ACCELERATION = 80.0f;

    float fSpeed = 0.0f;  ///< signed, units a second

    /// Advances by `dt` seconds with `fSteer` held (−1 ... +1) and returns the travel in that time.
    float Advance(float fSteer, float dt);
};

/// Lives on the play field's object after `CGame`, so that in a frame where keys drive it has the last
/// word on the bat. Whichever moved last drives: a steering key takes over from the pointer, and a pointer
/// press or a move of a held pointer takes it back. Space/Up/pad A fire the laser when they go down and
/// launch held balls when they go up, as the pointer's press and release do. While a level runs the keys
/// steer; otherwise (openings, pause, the screens) they move the UI focus.
class CKeySteering : public engine::Component {
  public:
    void update() override;
    void onDisable() override;

  private:
    CKeySteer _steer;
    bool _bKeysDrive = false;
    float _fX = 0.0f;  // where the keys have put the bat
    engine::Vec2 _rLastPointer{};
};
