// SceneContent: where the play-field scene builder gets its sprites, clips and effect looks by key.
#pragma once

#include <string_view>

namespace engine {
class ParticleEffect;
struct AudioClip;
struct Sprite;
}  // namespace engine

/// Keys are the field names, qualified by class for sprites ("CBrick.spriteRedBig", "CBall.sprite3",
/// "CBackdrop.sprite1"), plain for clips ("audioClipBallHitBat") and effects ("effectBurstRed",
/// "SpaceshipExplosionRed", "templateSpaceThruster", "HitBrick"). The default serves nothing, which is
/// what headless tests use; the builder then makes silent placeholder clips.
struct SceneContent {
    virtual ~SceneContent() = default;
    /// The sprite of a key, or nullptr.
    virtual const engine::Sprite* sprite(std::string_view key) const {
        (void)key;
        return nullptr;
    }
    /// The clip of a key, or nullptr (the builder then makes a silent clip of a plausible length).
    virtual engine::AudioClip* clip(std::string_view key) const {
        (void)key;
        return nullptr;
    }
    /// Colours, counts and lifetimes of an effect template's particle effect.
    virtual void styleEffect(std::string_view key, engine::ParticleEffect& fx) const {
        (void)key;
        (void)fx;
    }
};
