// Particle pass: draws the live particles of every active effect with colour and size over their life.
#pragma once

#include <functional>
#include <vector>

#include "engine/sdl/scene_renderer.hpp"

struct SDL_Renderer;

namespace engine {
class GameObject;
class ParticleEffect;
struct Sprite;
}  // namespace engine

namespace engine::sdl {

class TextureStore;

/// How one effect's particles look on screen beyond what its emitter settings say.
struct ParticleStyle {
    const Sprite* sprite = nullptr;  ///< nullptr: the pass's default sprite
    bool additive = false;           ///< glow: added to what is below
    bool stretch = false;            ///< drawn longer along the direction of travel
};

/// Draws particles over the world sprites. The simulation is the engine's; this only reads it.
class ParticlePass : public RenderPass {
  public:
    using Styler = std::function<ParticleStyle(const ParticleEffect&)>;

    ParticlePass(SDL_Renderer* renderer, const TextureStore& textures);

    /// The sprite drawn for particles of effects without a style (without one nothing is drawn).
    void setDefaultSprite(const Sprite* sprite) { default_ = sprite; }
    /// Looks up the style of an effect (optional).
    void setStyler(Styler styler) { styler_ = std::move(styler); }
    /// Draws every live particle; returns their number.
    int draw(const PassContext& context) override;
    /// Adds every live particle's place, age and size and each effect's look to `signature`.
    void sign(const PassContext& context, FrameSignature& signature) override;

  private:
    void collect(const GameObject& root);

    SDL_Renderer* renderer_;
    const TextureStore& textures_;
    const Sprite* default_ = nullptr;
    Styler styler_;
    std::vector<const ParticleEffect*> effects_;
    std::vector<const GameObject*> stack_;
};

}  // namespace engine::sdl
