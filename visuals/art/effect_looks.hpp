// Effect looks: the particle effects of the game described as data, for the particle components to build
// from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "visuals/art/image.hpp"

namespace art {

/// One particle effect: how many particles, how they leave, how long they live and how they look.
/// Angles are in degrees, 0 = +x, 90 = up (play-field y up); speeds in units per second; sizes in units.
struct EffectLook {
    std::string name;
    std::string texture;                     ///< particle sprite name in the atlas
    Colour colourStart{1, 1, 1, 1};          ///< tint at birth (alpha included)
    Colour colourEnd{1, 1, 1, 0};            ///< tint at death
    bool burst = true;                       ///< true: `count` at once; false: `rate` per second
    int count = 0;                           ///< particles of a burst
    float rate = 0.0f;                       ///< particles per second of a stream
    float duration = 0.0f;                   ///< seconds a stream emits (burst: 0)
    bool loop = false;                       ///< a stream that never stops by itself
    float speedMin = 0.0f, speedMax = 0.0f;  ///< launch speed range
    float direction = 90.0f;                 ///< centre of the launch cone
    float spread = 360.0f;                   ///< full width of the launch cone
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
    float sizeMin = 0.1f, sizeMax = 0.2f;  ///< size at birth
    float sizeEnd = 0.0f;                  ///< size at death as a factor of the birth size
    float gravity = 0.0f;                  ///< downward acceleration, units per second squared
    float drag = 0.0f;                     ///< fraction of speed lost per second
    float emitRadius = 0.0f;               ///< particles start within this distance of the effect's centre
    bool additive = false;                 ///< glowing (added) rather than blended
    bool stretch = false;                  ///< particles are drawn stretched along their velocity
};

/// Every effect look of the game: "effectSparks", "effectFlash", "effectFairyDust", the 19 "effectBurst..."
/// looks, the six "SpaceshipExplosion..." looks, "HitBackground", "HitBrick" and "SpaceThruster".
const std::vector<EffectLook>& EffectLooks();

/// The look of that name, or nullptr.
const EffectLook* FindEffectLook(std::string_view name);

/// Names of the burst looks by brick kind 1 ... 21, "effectBurst" + the kind's burst (the three stone kinds
/// share "effectBurstStone"); "" for other values.
std::string BurstEffectName(int kind);

/// Names of the explosion looks by spaceship type 1 ... 6 ("SpaceshipExplosionRed" ... "...Magenta").
std::string ExplosionEffectName(int type);

}  // namespace art
