// ParticleEffect: emitter settings the back end draws from, with a small headless simulation.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/random.hpp"

namespace engine {

/// How an effect emits. Times in game seconds, distances in world units.
struct EmitterSettings {
    Color startColor{};
    Color endColor{1.f, 1.f, 1.f, 0.f};
    int burstCount = 10;       // particles emitted at once when played
    float rate = 0.f;          // particles per second while emitting
    float speed = 2.f;         // initial speed
    float speedSpread = 0.5f;  // +- fraction of speed
    float direction = 90.f;    // degrees, 0 = +x, 90 = up
    float spread = 360.f;      // full cone angle in degrees
    float startSize = 0.2f;
    float endSize = 0.f;
    float gravity = 0.f;         // downward acceleration
    float drag = 0.f;            // fraction of speed lost per second
    float emitRadius = 0.f;      // particles start anywhere within this distance of the centre
    float lifetimeSpread = 0.f;  // +- fraction of the start lifetime, per particle
    float sizeSpread = 0.f;      // +- fraction of the size, per particle
    float duration = 1.f;        // emitting time
    bool looping = false;
    bool worldSpace = true;  // particles stay where emitted (false: they move with the object)
    int maxParticles = 64;
};

/// One live particle (position relative to the object when not in world space).
struct Particle {
    Vec2 position{};
    Vec2 velocity{};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;  // factor on the settings' start and end sizes
};

/// A particle effect. Plays when enabled if playOnEnable; advances on game time; a non-looping effect ends
/// once it has stopped emitting and its last particle has died, and then deactivates its object when
/// deactivateWhenDone (so pooled effects return to the pool by themselves).
class ParticleEffect : public Component {
  public:
    /// Emitter settings (change freely; maxParticles applies at the next play).
    EmitterSettings settings;
    /// Start playing each time the component becomes live.
    bool playOnEnable = true;
    /// Deactivate the object when a non-looping effect has ended.
    bool deactivateWhenDone = false;
    /// The back end draws the particles in the play field; off for an effect whose particles another
    /// component shows (as UI images, in canvas units).
    bool drawnInWorld = true;

    /// Starts emitting from the beginning (and the child effects too when withChildren).
    void play(bool withChildren = true);
    /// Stops emitting; live particles run out.
    void stop(bool withChildren = true);
    /// Removes every live particle (emission goes on if playing).
    void clear(bool withChildren = true);
    /// True while emitting or while particles are alive.
    [[nodiscard]] bool isPlaying() const;
    /// Lifetime given to new particles, in seconds.
    [[nodiscard]] float startLifetime() const { return startLifetime_; }
    /// Sets the lifetime of new particles (negative counts as 0).
    void setStartLifetime(float seconds) { startLifetime_ = seconds > 0.f ? seconds : 0.f; }
    /// Live particles.
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void emit(int count);
    template <class Fn>
    void forEachInTree(bool withChildren, Fn fn);

    std::vector<Particle> particles_;
    Random random_;
    float startLifetime_ = 1.f;
    float elapsed_ = 0.f;
    float emitCarry_ = 0.f;
    bool emitting_ = false;
};

}  // namespace engine
