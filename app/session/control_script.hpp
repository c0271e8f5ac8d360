// CControlScript: presses the app's controls by their object names, one after another, as a player would
// once each is on screen and at rest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

/// Steps are object names of controls ("ButtonLevel3", "ButtonPlay"), "back" for the back key, or
/// "wait:S" for S seconds of real time. A press waits until an active, interactable control of that name
/// is on screen, on top at its middle (nothing covers it), and has stood still for a moment; then it is
/// a tap at that point, which goes through the same hit-testing as a player's. A step that cannot be done
/// within the timeout fails the script.
class CControlScript {
  public:
    /// Splits a comma-separated list into steps; false with `error` set for an empty or malformed step.
    static bool Parse(std::string_view text, std::vector<std::string>& steps, std::string& error);

    void SetSteps(std::vector<std::string> steps) { steps_ = std::move(steps); }

    /// Before a frame of `dt` real seconds: acts on the current step when it can. Returns the screen pixel
    /// to tap when a press is due (the caller delivers it); a back step sets the world's back key itself.
    std::optional<engine::Vec2> Frame(engine::World& world, float dt);

    /// True when every step is done.
    [[nodiscard]] bool done() const { return next_ >= steps_.size() && !failed_; }
    /// True when a step timed out; error() says which.
    [[nodiscard]] bool failed() const { return failed_; }
    [[nodiscard]] const std::string& error() const { return error_; }
    /// Whatever ends the run (a time or frame limit, a quit) fails a list with a press or back key not yet
    /// done: the error names the step it stopped at and what ended the run. Waits left at the end do not
    /// count; nothing happens to a list done or already failed.
    void RunEnded(std::string_view why);
    /// Steps done so far.
    [[nodiscard]] size_t stepsDone() const { return next_; }
    [[nodiscard]] bool empty() const { return steps_.empty(); }

    /// Where a tap on the control called `name` would land now, when one of that name is shown, accepts
    /// clicks and is the topmost target at its middle; nullopt otherwise.
    static std::optional<engine::Vec2> TapPoint(engine::World& world, std::string_view name);

  private:
    void Advance();

    std::vector<std::string> steps_;
    size_t next_ = 0;
    double waited_ = 0.0;
    double timeoutSeconds_ = 900.0;
    std::optional<engine::Vec2> lastPoint_;
    int stillFrames_ = 0;
    bool failed_ = false;
    std::string error_;
};
