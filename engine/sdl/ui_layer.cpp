// UI layer.
#include "engine/sdl/ui_layer.hpp"
#include "engine/sdl/draw_walk.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/texture_store.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_slider.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

namespace {

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The nearest UIButton or UISlider on the object or an ancestor, live and accepting input.
const GameObject* controlOf(const GameObject* object, bool wantSlider) {
    for (const GameObject* o = object; o; o = o->parent()) {
        if (wantSlider) {
            if (auto* slider = o->getComponent<UISlider>(); slider && slider->isActiveAndEnabled()) return o;
        } else if (auto* button = o->getComponent<UIButton>()) {
            if (button->isActiveAndEnabled() && button->interactable()) return o;
            return nullptr;  // a disabled button still swallows the touch
        }
    }
    return nullptr;
}

}  // namespace

UiLayer::UiLayer(SDL_Renderer* renderer, const TextureStore& textures, TextCache* text)
    : renderer_(renderer), textures_(textures), text_(text) {
    items_.reserve(256);
    stack_.reserve(128);
}

void UiLayer::collect(const GameObject& root) {
    walkActive(root, stack_, [&](const GameObject& node) {
        const GameObject* object = &node;
        const RectTransform* rect = nullptr;
        const UIShadow* shadow = nullptr;
        for (Component* c : object->components()) {
            if (!rect) rect = dynamic_cast<const RectTransform*>(c);
            if (!shadow) {
                shadow = dynamic_cast<const UIShadow*>(c);
                if (shadow && !shadow->enabled()) shadow = nullptr;
            }
        }
        for (Component* c : object->components()) {
            auto* graphic = dynamic_cast<const UIGraphic*>(c);
            if (!graphic || !graphic->enabled()) continue;
            const Vec2 scale = object->lossyScale();
            const Vec2 size = (rect ? rect->size() : Vec2{0.f, 0.f}) * scale;
            const Vec2 pivot = rect ? rect->pivot() : Vec2{0.5f, 0.5f};
            const Vec2 pos = object->position();
            // Canvas (centre origin, y up) to drawable pixels (top left, y down).
            const float left = pos.x - pivot.x * size.x;
            const float top = pos.y + (1.f - pivot.y) * size.y;
            const float cx = static_cast<float>(box_.x) + static_cast<float>(box_.w) * 0.5f;
            const float cy = static_cast<float>(box_.y) + static_cast<float>(box_.h) * 0.5f;
            items_.push_back({graphic, shadow, object, cx + left * scale_, cy - top * scale_, size.x * scale_,
                              size.y * scale_});
        }
    });
}

int UiLayer::draw(const PassContext& context) {
    box_ = context.box;
    scale_ = canvas_.y > 0.f ? static_cast<float>(box_.h) / canvas_.y : 1.f;
    items_.clear();
    for (const GameObject* root : context.world.roots()) collect(*root);
    const GameObject* pressed = pressedButton_.get();
    for (const Item& item : items_) {
        if (item.shadow) {
            // Whole pixels, and at least one where there is an offset: a fractional one blurs the edge.
            const auto px = [](float v) {
                if (v == 0.f) return 0.f;
                return std::copysign(std::max(1.f, std::round(std::fabs(v))), v);
            };
            const Vec2 d = item.shadow->distance();
            drawItem(item, px(d.x * scale_), px(-d.y * scale_), item.shadow->color(), true);
        }
        const Color tint = item.object == pressed ? Color{0.8f, 0.8f, 0.8f, 1.f} : Color{};
        drawItem(item, 0.f, 0.f, tint, false);
    }
    return static_cast<int>(items_.size());
}

void UiLayer::drawItem(const Item& item, float dx, float dy, Color tint, bool shadow) {
    Color c = item.graphic->color();
    if (shadow) {
        const float a = item.shadow->useGraphicAlpha() ? tint.a * c.a : tint.a;
        c = {tint.r, tint.g, tint.b, a};
    } else {
        c = multiply(c, tint);
    }
    if (c.a <= 0.f) return;
    const SDL_FRect dst{item.x + dx, item.y + dy, item.w, item.h};

    if (auto* text = dynamic_cast<const UIText*>(item.graphic)) {
        if (!text_ || text->text().empty()) return;
        const float px = text->fontSize() * scale_ * std::fabs(item.object->lossyScale().y);
        const int align =
            text->alignment() == TextAlign::Left ? -1 : (text->alignment() == TextAlign::Right ? 1 : 0);
        const bool shrink = text->fit() == TextFit::Shrink;
        const int wrap = !shrink && item.w > 1.f ? static_cast<int>(item.w) : 0;
        int size = static_cast<int>(std::lround(px));
        const TextTexture* t = text_->get(text->text(), size, text->bold(), wrap, align);
        if (t && shrink && item.w > 1.f && static_cast<float>(t->width) > item.w) {
            // A smaller face rather than a squeezed texture, so the glyphs stay sharp.
            size = std::max(
                1, static_cast<int>(static_cast<float>(size) * item.w / static_cast<float>(t->width)));
            t = text_->get(text->text(), size, text->bold(), 0, align);
        }
        if (!t) return;
        const float w = static_cast<float>(t->width);
        const float h = static_cast<float>(t->height);
        float x = dst.x + (dst.w - w) * 0.5f;
        if (item.w > 0.f && align < 0) x = dst.x;
        if (item.w > 0.f && align > 0) x = dst.x + dst.w - w;
        // On whole pixels: a text drawn between pixels is resampled and reads soft.
        const SDL_FRect at{std::round(x), std::round(dst.y + (dst.h - h) * 0.5f), w, h};
        tintTexture(t->texture, c);
        SDL_RenderCopyF(renderer_, t->texture, nullptr, &at);
        return;
    }
    if (dst.w <= 0.f || dst.h <= 0.f) return;
    if (auto* image = dynamic_cast<const UIImage*>(item.graphic)) {
        const Sprite* sprite = image->sprite();
        const StoredTexture& texture = sprite ? textures_.get(sprite->atlas) : textures_.get(-1);
        if (!sprite || !texture.texture) {
            SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
            SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderFillRectF(renderer_, &dst);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        }
        tintTexture(texture.texture, c);
        if (texture.opaque) {
            SDL_SetTextureBlendMode(texture.texture, c.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        drawSliced(texture.texture, *sprite, dst);
        return;
    }
    if (auto* raw = dynamic_cast<const UIRawImage*>(item.graphic)) {
        const StoredTexture& texture = textures_.get(raw->texture());
        if (!texture.texture) return;
        const UVRect uv = raw->uvRect();
        // UV y runs up from the bottom of the texture.
        const SDL_Rect src{static_cast<int>(uv.x * static_cast<float>(texture.width)),
                           static_cast<int>((1.f - uv.y - uv.h) * static_cast<float>(texture.height)),
                           static_cast<int>(uv.w * static_cast<float>(texture.width)),
                           static_cast<int>(uv.h * static_cast<float>(texture.height))};
        tintTexture(texture.texture, c);
        if (texture.opaque) {
            SDL_SetTextureBlendMode(texture.texture, c.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        SDL_RenderCopyF(renderer_, texture.texture, &src, &dst);
    }
}

void UiLayer::setSliceCorner(const Sprite* sprite, int corner) {
    for (auto& entry : corners_) {
        if (entry.first == sprite) {
            entry.second = corner;
            return;
        }
    }
    corners_.emplace_back(sprite, corner);
}

void UiLayer::drawSliced(SDL_Texture* texture, const Sprite& sprite, const SDL_FRect& dst) {
    const PixelRect& r = sprite.rect;
    const float srcAspect = static_cast<float>(r.w) / static_cast<float>(r.h > 0 ? r.h : 1);
    const float dstAspect = dst.w / dst.h;
    if (std::fabs(dstAspect / srcAspect - 1.f) < 0.1f) {
        const SDL_Rect src{r.x, r.y, r.w, r.h};
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    // A panel stretched to another shape keeps its corners: nine pieces, corners at their own scale.
    int corner = std::max(1, std::min(r.w, r.h) * 3 / 10);
    for (const auto& entry : corners_) {
        if (entry.first == &sprite) corner = std::clamp(entry.second, 1, std::min(r.w, r.h) / 2);
    }
    const float scale = std::min(dst.w / static_cast<float>(r.w), dst.h / static_cast<float>(r.h));
    const float dc = static_cast<float>(corner) * std::max(scale, 0.35f);
    // Where the picture has no middle along an axis (a pill's rounded ends), its ends meet in the middle.
    const float dcx = 2 * corner >= r.w ? dst.w * 0.5f : std::min(dc, dst.w * 0.5f);
    const float dcy = 2 * corner >= r.h ? dst.h * 0.5f : std::min(dc, dst.h * 0.5f);
    const int sx[4] = {r.x, r.x + corner, r.x + r.w - corner, r.x + r.w};
    const int sy[4] = {r.y, r.y + corner, r.y + r.h - corner, r.y + r.h};
    // Pieces share whole-pixel edges: rounding each piece on its own leaves hairline seams between them.
    const auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    const int dx[4] = {px(dst.x), px(dst.x + dcx), px(dst.x + dst.w - dcx), px(dst.x + dst.w)};
    const int dy[4] = {px(dst.y), px(dst.y + dcy), px(dst.y + dst.h - dcy), px(dst.y + dst.h)};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            const SDL_Rect out{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (src.w <= 0 || src.h <= 0 || out.w <= 0 || out.h <= 0) continue;
            SDL_RenderCopy(renderer_, texture, &src, &out);
        }
    }
}

const GameObject* UiLayer::interactiveAt(Vec2 p, bool wantSlider) const {
    // The bars show nothing, so they catch nothing.
    if (p.x < static_cast<float>(box_.x) || p.y < static_cast<float>(box_.y) ||
        p.x >= static_cast<float>(box_.x + box_.w) || p.y >= static_cast<float>(box_.y + box_.h)) {
        return nullptr;
    }
    // Topmost first: the last drawn graphic that catches touches decides.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->graphic->raycastTarget() || it->w <= 0.f || it->h <= 0.f) continue;
        if (p.x < it->x || p.x > it->x + it->w || p.y < it->y || p.y > it->y + it->h) continue;
        if (!it->object->activeInHierarchy()) continue;
        return controlOf(it->object, wantSlider);
    }
    return nullptr;
}

void UiLayer::dragSlider(Vec2 p) {
    const GameObject* object = draggedSlider_.get();
    if (!object) return;
    auto* slider = object->getComponent<UISlider>();
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    if (!slider || !rectOf(*object, x, y, w, h) || w <= 0.f) return;
    slider->setNormalizedValue(clamp((p.x - x) / w, 0.f, 1.f));
}

bool UiLayer::handlePointer(const InputState& input) {
    const Vec2 p = input.pointerScreen;
    if (input.pointerPressed) {
        if (const GameObject* slider = interactiveAt(p, true)) {
            draggedSlider_ = slider->handle();
        } else if (const GameObject* button = interactiveAt(p, false)) {
            pressedButton_ = button->handle();
        }
        capturing_ = draggedSlider_.alive() || pressedButton_.alive();
    }
    const bool captured = capturing_;
    if (draggedSlider_.get()) dragSlider(p);
    if (input.pointerReleased || !input.pointerHeld) {
        GameObject* pressed = pressedButton_.get();
        pressedButton_ = {};
        draggedSlider_ = {};
        capturing_ = false;
        if (pressed && input.pointerReleased && interactiveAt(p, false) == pressed) {
            if (auto* button = pressed->getComponent<UIButton>()) button->click();
        }
    }
    return captured;
}

bool UiLayer::rectOf(const GameObject& object, float& x, float& y, float& w, float& h) const {
    for (const Item& item : items_) {
        if (item.object != &object) continue;
        x = item.x;
        y = item.y;
        w = item.w;
        h = item.h;
        return true;
    }
    return false;
}

}  // namespace engine::sdl
