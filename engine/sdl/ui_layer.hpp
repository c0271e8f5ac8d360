// UI layer: draws the screen-space widgets (images, texts, shadows) from the engine's UI layout.
#pragma once

#include <utility>
#include <vector>

#include "engine/math.hpp"
#include "engine/sdl/scene_renderer.hpp"
#include "engine/sprite.hpp"
#include "engine/ui_layout.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace engine {
class UIText;
}

namespace engine::sdl {

class TextCache;
class TextureStore;

/// Draws every graphic of the world's UI layout in order (later over earlier), each clipped to its scroll
/// view's window. Where the pointer goes is the engine's business (engine/ui_system.hpp).
class UiLayer : public RenderPass {
  public:
    UiLayer(SDL_Renderer* renderer, const TextureStore& textures, TextCache* text);

    /// Lays out the UI onto the pass's box and draws it.
    int draw(const PassContext& context) override;
    /// Adds what draw() would draw now to `signature` (ui_signature.cpp).
    void sign(const PassContext& context, FrameSignature& signature) override;
    /// Stretches `sprite` by nine pieces with corners of `corner` source pixels (instead of the default
    /// three tenths of its shorter side) when drawn at another shape.
    void setSliceCorner(const Sprite* sprite, int corner);

  private:
    using Item = UILayoutItem;
    void applyClip(const UILayout& layout, int clip);
    void drawItem(const Item& item, float dx, float dy, Color tint, bool shadow);
    void drawText(const Item& item, const UIText& text, const SDL_FRect& dst, Color c);
    void drawSliced(SDL_Texture* texture, const Sprite& sprite, const SDL_FRect& dst);
    void drawFocus(const UILayout& layout, const GameObject& focused);

    SDL_Renderer* renderer_;
    const TextureStore& textures_;
    TextCache* text_;
    float scale_ = 1.f;
    std::vector<std::pair<const Sprite*, int>> corners_;
};

}  // namespace engine::sdl
