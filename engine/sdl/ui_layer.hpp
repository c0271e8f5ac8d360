// UI layer: draws the screen-space widgets (images, texts, shadows) from the engine's UI layout.
#pragma once

#include <cstdint>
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
    /// Adds where a graphic appeared, went or changed since the frame before to `changed`, and the
    /// pictures (with their shadows) to `whole`: texts are copied on whole pixels and cut exactly, so they
    /// need not be whole (ui_signature.cpp). Lays the UI out for the draws that follow.
    bool footprint(const PassContext& context, std::vector<PixelBox>& changed,
                   std::vector<PixelBox>& whole) override;
    /// Stretches `sprite` by nine pieces with corners of `corner` source pixels (instead of the default
    /// three tenths of its shorter side) when drawn at another shape.
    void setSliceCorner(const Sprite* sprite, int corner);

  private:
    using Item = UILayoutItem;
    void applyClip(const UILayout& layout, int clip, const PixelBox* limit);
    // Where a picture and its shadow may draw, in whole pixels.
    [[nodiscard]] PixelBox pictureRect(const Item& item) const;
    // Where a graphic may draw: a picture's rectangle; for a text, which may be wider than its box,
    // the band of the view its lines can reach.
    [[nodiscard]] PixelBox reach(const UILayout& layout, const Item& item) const;
    void signItem(const UILayout& layout, const Item& item, const GameObject* pressed,
                  FrameSignature& signature) const;
    void drawItem(const Item& item, float dx, float dy, Color tint, bool shadow);
    void drawText(const Item& item, const UIText& text, const SDL_FRect& dst, Color c);
    // True the first time `text` is drawn at this size and width, when the texts it foresees are made.
    bool isNewForeseen(const UIText& text, int pixelSize, float width);
    void drawSliced(SDL_Texture* texture, const Sprite& sprite, const SDL_FRect& dst);
    void drawFocus(const UILayout& layout, const GameObject& focused, const PixelBox& view);
    /// One pixel's outline of `r` with round corners of `radius`.
    void drawRoundOutline(const ScreenRect& r, float radius);

    SDL_Renderer* renderer_;
    const TextureStore& textures_;
    TextCache* text_;
    float scale_ = 1.f;
    const PixelBox* limit_ = nullptr;  // the part being drawn again, while draw() runs (null: all of it)
    std::vector<std::pair<const Sprite*, int>> corners_;
    struct Foreseen {
        const UIText* text;
        int pixelSize;
        float width;
    };
    static constexpr size_t kForeseenHeld = 64;
    std::vector<Foreseen> foreseen_;
    // What each graphic of the frame before looked like and where it reached, by look.
    struct Shown {
        uint64_t look;
        PixelBox reach;
    };
    std::vector<Shown> shown_;
    std::vector<Shown> next_;
};

}  // namespace engine::sdl
