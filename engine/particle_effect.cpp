// ParticleEffect: emission, motion and the end of a non-looping effect.
#include "engine/particle_effect.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {
namespace {
// Effects get their own generator so that visuals never shift the game's random sequence.
thread_local uint64_t tEffectSeed = 0x5eed;
}  // namespace

// Visits this effect first, then those found below it. The descendants are gathered into a list
// before fn runs on them, so the walk over the children is already finished by then.
template <class Fn>
void ParticleEffect::forEachInTree(bool withChildren, Fn fn) {
    fn(*this);
    if (!withChildren || gameObject().children().empty()) return;
    std::vector<ParticleEffect*> children;
    for (GameObject* child : gameObject().children()) child->getComponentsInChildren(children);
    for (ParticleEffect* effect : children) fn(*effect);
}

void ParticleEffect::awake() {
    // Each effect takes the next seed of its thread, so effects that wake one after another do not
    // share a sequence.
    random_.seed(tEffectSeed++);
    particles_.reserve(static_cast<size_t>(std::max(settings.maxParticles, 0)));
}

void ParticleEffect::onEnable() {
    if (playOnEnable) play(false);
}

void ParticleEffect::onDisable() {
    emitting_ = false;
    particles_.clear();
}

void ParticleEffect::play(bool withChildren) {
    // Live particles from an earlier play stay and count towards the cap; only the timer and the
    // carry restart. Storage grows here because maxParticles may have been raised since awake().
    forEachInTree(withChildren, [](ParticleEffect& e) {
        if (e.particles_.capacity() < static_cast<size_t>(std::max(e.settings.maxParticles, 0))) {
            e.particles_.reserve(static_cast<size_t>(e.settings.maxParticles));
        }
        e.elapsed_ = 0.f;
        e.emitCarry_ = 0.f;
        e.emitting_ = true;
        e.emit(e.settings.burstCount);
    });
}

void ParticleEffect::stop(bool withChildren) {
    forEachInTree(withChildren, [](ParticleEffect& e) { e.emitting_ = false; });
}

void ParticleEffect::clear(bool withChildren) {
    forEachInTree(withChildren, [](ParticleEffect& e) { e.particles_.clear(); });
}

bool ParticleEffect::isPlaying() const {
    return emitting_ || !particles_.empty();
}

// Stops quietly at maxParticles, so a burst of 10 with 60 of 64 particles alive adds 4. A count of
// zero or less adds none.
void ParticleEffect::emit(int count) {
    const Vec2 origin = settings.worldSpace ? gameObject().position() : Vec2{};
    const auto cap = static_cast<size_t>(std::max(settings.maxParticles, 0));
    for (int i = 0; i < count && particles_.size() < cap; ++i) {
        const float degrees = settings.direction + random_.range(-0.5f, 0.5f) * settings.spread;
        const float radians = degrees * std::numbers::pi_v<float> / 180.f;
        const float speed = settings.speed * (1.f + random_.range(-1.f, 1.f) * settings.speedSpread);
        Vec2 start = origin;
        if (settings.emitRadius > 0.f) {
            // Uniform over the disc: the square root keeps the centre from crowding.
            const float r = settings.emitRadius * std::sqrt(random_.range(0.f, 1.f));
            const float a = random_.range(0.f, 2.f * std::numbers::pi_v<float>);
            start += Vec2{std::cos(a), std::sin(a)} * r;
        }
        const float lifetime =
            std::max(startLifetime_ * (1.f + random_.range(-1.f, 1.f) * settings.lifetimeSpread), 0.f);
        const float size = std::max(1.f + random_.range(-1.f, 1.f) * settings.sizeSpread, 0.f);
        particles_.push_back(
            {start, Vec2{std::cos(radians), std::sin(radians)} * speed, 0.f, lifetime, size});
    }
}

void ParticleEffect::update() {
    const float dt = world().clock().deltaTime();
    if (dt <= 0.f || !isPlaying()) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        // The floor at 0 keeps a long frame from reversing the motion: drag 4 over 0.5 s would
        // give a factor of -1.
        if (settings.drag > 0.f) p.velocity = p.velocity * std::max(1.f - settings.drag * dt, 0.f);
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their places under the cap are free for this
    // frame's new ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        elapsed_ += dt;
        if (settings.rate > 0.f) {
            // Carries the fraction over between frames: rate 10 with dt 0.25 gives 2.5, so 2 are
            // emitted and 0.5 stays; the next frame reaches 3.0 and emits 3.
            emitCarry_ += settings.rate * dt;
            const int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            emit(n);
        }
        if (!settings.looping && elapsed_ >= settings.duration) emitting_ = false;
        if (settings.looping && elapsed_ >= settings.duration && settings.duration > 0.f) {
            // Keeps the overshoot so that the loop's period does not drift: 1.25 s with duration 1
            // goes on from 0.25. A frame spanning several periods still gives one burst.
            elapsed_ = std::fmod(elapsed_, settings.duration);
            emit(settings.burstCount);
        }
    }
    // Reached only if the effect was playing when this update began, so it acts on the frame in
    // which the last particle dies.
    if (!isPlaying() && deactivateWhenDone) gameObject().setActive(false);
}

}  // namespace engine
