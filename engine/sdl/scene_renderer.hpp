// Scene renderer: draws a world's camera view into a letterboxed part of the drawable.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera.hpp"
#include "engine/letterbox.hpp"
#include "engine/math.hpp"
#include "engine/sdl/frame_signature.hpp"

struct SDL_Renderer;

namespace engine {
class GameObject;
class SpriteRenderer;
class World;
}  // namespace engine

namespace engine::sdl {

class TextureStore;

/// Per-frame drawing counts, for benchmarks and tests.
struct RenderStats {
    int sprites = 0;
    int particles = 0;
    int uiItems = 0;
};

/// What a drawing pass gets each frame: the main camera (nullptr when there is none), the pixel box of its
/// view and the pixels per world unit.
struct PassContext {
    World& world;
    const Camera* camera;
    PixelBox box;
    float pixelsPerUnit;
};

/// A drawing pass added to the scene renderer (particles, UI).
class RenderPass {
  public:
    virtual ~RenderPass() = default;
    /// Draws this frame's part; returns the number of things drawn.
    virtual int draw(const PassContext& context) = 0;
    /// Adds everything draw() would draw now to `signature`. A pass that cannot say marks every frame
    /// as changed.
    virtual void sign(const PassContext& context, FrameSignature& signature) {
        (void)context;
        signature.add(++unknown_);
    }

  private:
    uint64_t unknown_ = 0;
};

/// Draws the world: black bars outside the main camera's viewport, the camera's background inside it,
/// world sprites in order, particles, then the screen-space UI. Holds no per-frame allocations once its
/// lists have grown to the scene's size.
class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, const TextureStore& textures);

    /// Sets the pass drawn over the sprites inside the camera's view (not owned; may be nullptr).
    void setParticlePass(RenderPass* pass) { particles_ = pass; }
    /// Sets the screen-space pass drawn last over everything (not owned; may be nullptr).
    void setUiPass(RenderPass* pass) { ui_ = pass; }

    /// Draws one frame of `world` into a drawable of `width` x `height` pixels (does not present). The
    /// world's screen size must already be that size.
    RenderStats render(World& world, int width, int height);
    /// Hashes of what render() would draw now into a drawable of that size: each equal to the previous
    /// one when nothing moved, appeared, changed colour, text or texture. render() right after reuses the
    /// work.
    struct Signature {
        uint64_t scene = 0;      ///< sprites, camera, UI, textures, size
        uint64_t particles = 0;  ///< live particles alone
        bool operator==(const Signature&) const = default;
    };
    Signature signature(World& world, int width, int height);
    /// Where the main camera's view lands in the last frame (the whole drawable without a camera).
    [[nodiscard]] PixelBox viewportBox() const { return box_; }
    /// Pixels per world unit in the last frame.
    [[nodiscard]] float pixelsPerUnit() const { return pixelsPerUnit_; }

  private:
    struct Item {
        const SpriteRenderer* renderer;
        Vec2 position;
        Vec2 scale;
        int order;
        uint32_t sequence;
    };
    void collect(const GameObject& object);
    void drawSprites(const Camera& camera);
    // Finds the view and gathers the sprites in drawing order; the main camera or nullptr.
    const Camera* prepare(World& world, int width, int height);

    SDL_Renderer* renderer_;
    const TextureStore& textures_;
    RenderPass* particles_ = nullptr;
    RenderPass* ui_ = nullptr;
    std::vector<Item> items_;
    std::vector<const GameObject*> stack_;
    PixelBox box_{};
    float pixelsPerUnit_ = 1.f;
    // Set by signature(): the world and size whose sprites items_ already holds for the next render().
    const World* preparedWorld_ = nullptr;
    int preparedW_ = 0;
    int preparedH_ = 0;
};

}  // namespace engine::sdl
