// Particle pass: draws the live particles of every active effect with colour and size over their life.
#pragma once

#include <functional>
#include <vector>

#include "engine/sdl/scene_renderer.hpp"

struct SDL_Renderer;
struct SDL_Texture;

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
    /// Adds where every particle is drawn now and was drawn in the frame before to `changed`.
    bool footprint(const PassContext& context, std::vector<PixelBox>& changed,
                   std::vector<PixelBox>& whole) override;

  private:
    // One particle as drawn: where, turned how far, in which colour.
    struct Spark {
        float x, y, w, h;
        double angle;
        bool turned;
        Color color;
        [[nodiscard]] PixelBox cover() const;
    };
    enum class Phase { Begin, Spark, End };
    void drawSpark(SDL_Texture* texture, const Sprite& sprite, const Spark& spark);
    void collect(const GameObject& root);
    // Calls `visit(phase, texture, sprite, style, spark)` before an effect's particles, for each particle
    // to draw (counted when visit returns true) and after them.
    template <class Visit>
    int forEachSpark(const PassContext& context, Visit&& visit);

    SDL_Renderer* renderer_;
    const TextureStore& textures_;
    const Sprite* default_ = nullptr;
    Styler styler_;
    std::vector<const ParticleEffect*> effects_;
    std::vector<const GameObject*> stack_;
    KindFilter<ParticleEffect> effectKind_;
    std::vector<PixelBox> shown_;  // where the particles of the frame before were drawn
    // This frame's particles as footprint() found them, for the parts of the frame drawn after it.
    struct Run {
        SDL_Texture* texture;
        const Sprite* sprite;
        bool additive;
        size_t first, count;
    };
    std::vector<Run> runs_;
    std::vector<Spark> sparks_;
};

}  // namespace engine::sdl
