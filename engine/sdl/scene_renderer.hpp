// Scene renderer: draws a world's camera view into a letterboxed part of the drawable.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/camera.hpp"
#include "engine/letterbox.hpp"
#include "engine/math.hpp"
#include "engine/sdl/frame_signature.hpp"
#include "engine/sdl/kind_filter.hpp"
#include "engine/sdl/static_layer.hpp"

struct SDL_Renderer;
struct SDL_Texture;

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
    int cachedSprites = 0;  ///< of `sprites`, those that came from the cached layer
    int layerPixels = 0;    ///< pixels of the cached layer drawn again
    int framePixels = 0;    ///< pixels of the drawable drawn (all of them unless only a part changed)
};

/// What a drawing pass gets each frame: the main camera (nullptr when there is none), the pixel box of its
/// view and the pixels per world unit.
struct PassContext {
    World& world;
    const Camera* camera;
    PixelBox box;
    float pixelsPerUnit;
    /// Set when only this part of the frame is drawn again (the clip is already set to it): what lies
    /// wholly outside may be skipped.
    const PixelBox* limit = nullptr;
    /// The pass's sign() has just looked at this same frame: what it gathered may serve again.
    bool signedNow = false;
    /// The pass's footprint() has looked at this frame: what it gathered may serve the draws.
    bool footprinted = false;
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
    /// Called once a frame before draw() where the drawable keeps its pixels. Adds to `changed` where
    /// this frame's drawing differs from the last frame's, and to `whole` the rectangles of resampled
    /// pictures (a cut would draw them differently), which a part of the frame drawn again must hold
    /// whole. False when the pass cannot say: the frame is then drawn whole.
    virtual bool footprint(const PassContext& context, std::vector<PixelBox>& changed,
                           std::vector<PixelBox>& whole) {
        (void)context;
        (void)changed;
        (void)whole;
        return false;
    }

  private:
    uint64_t unknown_ = 0;
};

/// Draws the world: black bars outside the main camera's viewport, the camera's background inside it,
/// world sprites in order, particles, then the screen-space UI. The background and the sprites that stood
/// still come from a cached layer (a target texture) redrawn only where they changed, so a frame costs
/// what moves. Holds no per-frame allocations once its lists have grown to the scene's size.
class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, const TextureStore& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Draws every sprite every frame when false (the layer is on by default where the renderer has
    /// target textures).
    void setLayerEnabled(bool enabled);
    /// The pixel format of the drawable, for the layer to blend exactly as the drawable does (by default
    /// the window's, or ARGB8888 without a window).
    void setLayerFormat(uint32_t format);
    /// The renderer lost its target textures' contents (a device reset): the layer is drawn again.
    void invalidateLayer() { layer_.invalidate(); }
    /// The drawable keeps its pixels from one frame to the next (the software renderer's window surface):
    /// a frame then draws again only the parts that changed. Off by default.
    void setKeepsFrame(bool keeps) {
        keepsFrame_ = keeps;
        frameValid_ = false;
    }
    /// With a drawable that keeps its pixels: the changed parts are composed there from the background up,
    /// with no layer texture, so each picture is only ever drawn onto the one surface (SDL's software
    /// renderer allocates each time a picture is drawn onto another surface than before). That allocates
    /// nothing, but blends the still sprites under what moves again every frame, where the layer texture
    /// gives them as one plain copy: on level 59 about 2 points of a core more for about 0.7 fewer
    /// allocations a frame. Off by default.
    void setComposeInPlace(bool inPlace) {
        composeInPlace_ = inPlace;
        frameValid_ = false;
        layer_.invalidate();
    }
    /// The drawable lost what was drawn (covered, resized): the next frame is drawn whole.
    void invalidateFrame() { frameValid_ = false; }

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
    /// The parts the last render() drew, when it drew only parts of a drawable that keeps its pixels (empty
    /// when it drew the whole drawable): all that has to reach the screen.
    [[nodiscard]] std::span<const PixelBox> drawnParts() const {
        return drewParts_ ? std::span<const PixelBox>(frame_.rects()) : std::span<const PixelBox>();
    }
    /// Where the main camera's view lands in the last frame (the whole drawable without a camera).
    [[nodiscard]] PixelBox viewportBox() const { return box_; }
    /// Pixels per world unit in the last frame.
    [[nodiscard]] float pixelsPerUnit() const { return pixelsPerUnit_; }

  private:
    void collect(const GameObject& object, const Camera& camera);
    void drawSprite(const SpriteDraw& draw);
    // Finds the view and gathers the sprites in drawing order; the main camera or nullptr.
    const Camera* prepare(World& world, int width, int height);
    // Makes the layer textures fit the drawable; false when the renderer cannot draw into textures.
    bool fitLayer(int width, int height, Color background);
    // Destroys the layer's target and scratch textures.
    void dropLayerTextures();
    // The layer is drawn again when the background colour or the uploaded textures changed.
    void followLayerInputs(Color background);
    // The drawable that keeps its pixels holds the layer: no textures; true.
    bool fitDrawableLayer(Color background);
    // Drawn cut to a part, the sprite shows the same pixels there as drawn whole.
    [[nodiscard]] bool cutsExactly(const SpriteDraw& item) const;
    // Draws again what the layer's plan asks for; returns the pixels drawn.
    int updateLayer(Color background);
    void fillBackground(const PixelBox& r, Color background);
    // Gathers the parts of the frame to draw again into frame_; false when the frame is drawn whole.
    bool planFrame(const PassContext& context, int width, int height);

    SDL_Renderer* renderer_;
    const TextureStore& textures_;
    RenderPass* particles_ = nullptr;
    RenderPass* ui_ = nullptr;
    std::vector<SpriteDraw> items_;
    StaticLayer layer_;
    SDL_Texture* layerTexture_ = nullptr;
    SDL_Texture* scratch_ = nullptr;  // where a dirty part is composed when a resampled sprite crosses it
    int layerW_ = 0;
    int layerH_ = 0;
    uint32_t layerFormat_ = 0;  // 0: not chosen yet
    bool layerEnabled_ = true;
    bool layerBroken_ = false;  // the renderer refused a target texture: draw directly
    Color layerBackground_{};
    uint64_t layerGeneration_ = 0;
    // What the drawable holds from the last frame, for drawing only what changed.
    bool keepsFrame_ = false;
    bool composeInPlace_ = false;
    bool frameValid_ = false;
    int frameW_ = 0;
    int frameH_ = 0;
    PixelBox frameBox_{};
    std::vector<PixelBox> covers_;      // each of items_'s cover() this frame
    std::vector<PixelBox> moved_;       // this frame's sprites outside the layer
    std::vector<PixelBox> shownMoved_;  // the same of the last frame drawn
    std::vector<PixelBox> changed_;     // the passes' changes
    std::vector<PixelBox> wholes_;      // the passes' resampled pictures
    DirtyRects frame_{32};
    bool drewParts_ = false;  // the last render() drew only frame_'s parts
    std::vector<const GameObject*> stack_;
    KindFilter<SpriteRenderer> spriteKind_;
    PixelBox box_{};
    float pixelsPerUnit_ = 1.f;
    // Set by signature(): the world and size whose sprites items_ already holds for the next render().
    const World* preparedWorld_ = nullptr;
    int preparedW_ = 0;
    int preparedH_ = 0;
};

}  // namespace engine::sdl
