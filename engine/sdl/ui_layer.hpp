// UI layer: draws the screen-space widgets (images, texts, shadows) and routes pointer presses to buttons
// and sliders.
#pragma once

#include <utility>
#include <vector>

#include "engine/handle.hpp"
#include "engine/input.hpp"
#include "engine/math.hpp"
#include "engine/sdl/scene_renderer.hpp"
#include "engine/sprite.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace engine {
class GameObject;
class UIGraphic;
class UIShadow;
}  // namespace engine

namespace engine::sdl {

class TextCache;
class TextureStore;

/// Size of the UI canvas in canvas units: a 1.6 portrait sheet whose centre is at canvas (0, 0), y up,
/// mapped onto the camera's letterboxed view.
inline constexpr Vec2 kCanvasSize{1080.f, 1728.f};

/// Draws every active UI graphic in hierarchy order (later over earlier) and hit-tests the pointer
/// against what was drawn last. A click is a press and a release on the same button; a slider follows
/// the pointer from a press on it until the release.
class UiLayer : public RenderPass {
  public:
    UiLayer(SDL_Renderer* renderer, const TextureStore& textures, TextCache* text);

    /// Draws the UI; the layout is kept for hit tests.
    int draw(const PassContext& context) override;
    /// Applies this frame's pointer edges (in drawable pixels) to buttons and sliders. Returns true while
    /// the pointer gesture belongs to the UI: from a press on a button or slider to its release, that
    /// release included, wherever the pointer goes meanwhile.
    bool handlePointer(const InputState& input);
    /// Sets the canvas size (canvas units that span the view's height and width).
    void setCanvasSize(Vec2 size) { canvas_ = size; }
    /// Stretches `sprite` by nine pieces with corners of `corner` source pixels (instead of the default
    /// three tenths of its shorter side) when drawn at another shape.
    void setSliceCorner(const Sprite* sprite, int corner);
    /// Pixel rectangle of the first drawn graphic on `object` in the last frame; false when none.
    bool rectOf(const GameObject& object, float& x, float& y, float& w, float& h) const;

  private:
    struct Item {
        const UIGraphic* graphic;
        const UIShadow* shadow;
        const GameObject* object;
        float x, y, w, h;  // pixels, top left
    };
    void collect(const GameObject& root);
    void drawItem(const Item& item, float dx, float dy, Color tint, bool shadow);
    void drawSliced(SDL_Texture* texture, const Sprite& sprite, const SDL_FRect& dst);
    const GameObject* interactiveAt(Vec2 p, bool wantSlider) const;
    void dragSlider(Vec2 p);

    SDL_Renderer* renderer_;
    const TextureStore& textures_;
    TextCache* text_;
    Vec2 canvas_ = kCanvasSize;
    PixelBox box_{};
    float scale_ = 1.f;
    std::vector<Item> items_;
    std::vector<std::pair<const Sprite*, int>> corners_;
    std::vector<const GameObject*> stack_;
    ObjectHandle pressedButton_;
    ObjectHandle draggedSlider_;
    bool capturing_ = false;
};

}  // namespace engine::sdl
