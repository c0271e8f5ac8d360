// Gamepads: SDL game controllers opened as they are plugged in, read into one pad state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine::sdl {

/// The controls of the pad in use, as the game reads them.
struct PadState {
    float stickX = 0.f;  ///< left stick across, dead zone removed: −1 ... +1
    bool left = false;   ///< D-pad left
    bool right = false;  ///< D-pad right
    bool a = false;      ///< the south face button
};

/// What one controller event did besides changing the pad state.
struct PadEdges {
    bool aPressed = false;
    bool aReleased = false;
    bool backReleased = false;   ///< B went up
    bool pauseReleased = false;  ///< Start went up
    int focusX = 0;              ///< D-pad left (−1) or right (+1) went down
    int focusY = 0;              ///< D-pad up (−1) or down (+1) went down
    bool used = false;           ///< a control was moved or pressed
    bool activeLost = false;     ///< the pad in use was unplugged
};

/// Opens every game controller SDL reports (its built-in mappings, plus any the player names in
/// SDL_GAMECONTROLLERCONFIG or SDL_GAMECONTROLLERCONFIG_FILE). The pad used last is the one whose
/// controls count; the others are heard too and become the one in use when touched.
class Gamepads {
  public:
    /// Stick travel below which the stick reads as centred (a fraction of full travel).
    static constexpr float kDeadZone = 0.25f;

    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Applies a controller event; false when the event is not a controller's.
    bool handle(const SDL_Event& event, PadEdges& edges);
    /// The pad in use.
    [[nodiscard]] const PadState& state() const { return state_; }
    /// Forgets what is held (the window lost focus): nothing stays pressed.
    void release() { state_ = {}; }
    /// Number of pads open.
    [[nodiscard]] size_t count() const { return pads_.size(); }
    /// Stick travel after the dead zone, rescaled so that the edge of the zone reads 0.
    static float shapeAxis(int16_t raw);

  private:
    struct Pad {
        int32_t id;
        _SDL_GameController* controller;
    };
    void use(int32_t id, PadEdges& edges);

    std::vector<Pad> pads_;
    int32_t active_ = -1;
    PadState state_;
};

}  // namespace engine::sdl
