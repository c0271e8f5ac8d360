// The game clock: real frame time in, scaled game time out; the one time source of all game logic.
#pragma once

#include <cstdint>

namespace engine {

/// Length of one fixed physics step in game seconds.
inline constexpr float kFixedStep = 0.02f;
/// Most fixed steps run in one frame; a slower frame drops the rest of its backlog.
inline constexpr int kMaxStepsPerFrame = 5;

/// Game time advances by the real frame time times the time scale.
class Clock {
  public:
    // ---- Time scale ----

    /// Current time scale (1 = normal, 0 = paused).
    [[nodiscard]] float timeScale() const { return timeScale_; }
    /// Sets the time scale; negative values count as 0.
    void setTimeScale(float scale) { timeScale_ = scale > 0.f ? scale : 0.f; }

    /// Suspends game time (an advert covering the app, as a phone suspends it): while suspended no game
    /// time passes whatever the time scale, which stays as it was for the pause to own.
    void setSuspended(bool on) { suspended_ = on; }
    [[nodiscard]] bool suspended() const { return suspended_; }

    // ---- Readings ----

    /// Game seconds since the world began.
    [[nodiscard]] double time() const { return time_; }
    /// Game seconds of the current frame (real dt times the time scale).
    [[nodiscard]] float deltaTime() const { return deltaTime_; }
    /// Real seconds of the current frame.
    [[nodiscard]] float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Real seconds since the world began.
    [[nodiscard]] double unscaledTime() const { return unscaledTime_; }
    /// Frames run so far (the current frame's number during a frame; starts at 1).
    [[nodiscard]] uint64_t frameCount() const { return frameCount_; }

    /// Starts a frame of `realDt` seconds (negative counts as 0).
    void advance(float realDt) {
        unscaledDeltaTime_ = realDt > 0.f ? realDt : 0.f;
        deltaTime_ = suspended_ ? 0.f : unscaledDeltaTime_ * timeScale_;
        unscaledTime_ += unscaledDeltaTime_;
        time_ += deltaTime_;
        ++frameCount_;
    }

  private:
    float timeScale_ = 1.f;
    bool suspended_ = false;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    uint64_t frameCount_ = 0;
};

}  // namespace engine
