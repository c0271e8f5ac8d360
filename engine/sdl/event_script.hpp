// Event scripts: timed pointer, key and gamepad actions pushed into SDL's queue as if a player made them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

/// One scripted action. Positions are fractions of the window (0 ... 1 from the top left).
struct ScriptStep {
    enum class Kind {
        Down,
        Move,
        Up,
        Back,
        FocusLost,
        KeyDown,
        KeyUp,
        PadDown,
        PadUp,
        PadUnplug,
        DeviceReset
    };
    float at = 0.f;  ///< seconds since the first frame
    Kind kind = Kind::Move;
    float x = 0.5f;
    float y = 0.5f;
    int code = 0;  ///< the key's SDL scancode, or the pad button's SDL number
};

/// Seconds a "key" or "pad" tap is held.
inline constexpr float kTapSeconds = 0.05f;

/// Parses a script: one step a line, "SECONDS down|move|up X Y", "SECONDS back|focus-lost",
/// "SECONDS keydown|keyup|key KEY" (SDL key names: Left, Space, Return, Escape, P, Tab ...; "key" taps it),
/// "SECONDS paddown|padup|pad BUTTON" (SDL pad names: a, b, start, dpleft ...; on pad 0) or
/// "SECONDS pad-unplug" (pad 0 is pulled out) or "SECONDS device-reset" (the renderer's device was reset, as
/// a graphics driver does after a fault, and its textures are gone); blank lines and lines starting with #
/// are skipped. Times must not go backwards. On a bad line returns false with `error` = "NAME:LINE: problem".
bool parseEventScript(std::string_view text, std::string_view name, std::vector<ScriptStep>& steps,
                      std::string& error);

/// Reads and parses a script file; false with a one-line `error` naming the file.
bool loadEventScript(const std::string& path, std::vector<ScriptStep>& steps, std::string& error);

/// The built-in smoke script: a drag left and right along the bat's line, then a release.
std::vector<ScriptStep> smokeScript();

/// Plays a script by pushing SDL events when their time comes.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}
    /// Pushes every step due by `seconds` into SDL's event queue, in window points of a window
    /// `windowWidth` x `windowHeight`.
    void pump(float seconds, int windowWidth, int windowHeight, unsigned windowId);
    /// True when every step has been pushed.
    [[nodiscard]] bool done() const { return next_ >= steps_.size(); }
    /// Adds a step to be pushed at its time (steps already due are pushed at the next pump).
    void add(ScriptStep step);

  private:
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    bool held_ = false;
};

}  // namespace engine::sdl
