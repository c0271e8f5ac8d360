// UI layer.
#include "engine/sdl/ui_layer.hpp"
#include "engine/sdl/draw_walk.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/texture_store.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

namespace {

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

UiLayer::UiLayer(SDL_Renderer* renderer, const TextureStore& textures, TextCache* text)
    : renderer_(renderer), textures_(textures), text_(text) {
    shown_.reserve(256);
    next_.reserve(256);
    foreseen_.reserve(kForeseenHeld);
}

void UiLayer::applyClip(const UILayout& layout, int clip, const PixelBox* limit) {
    // The view's box always clips: what slides beyond the sheet stays out of the bars.
    const PixelBox box = layout.box();
    ScreenRect r{static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
                 static_cast<float>(box.h)};
    if (clip >= 0) r = r.intersect(layout.clips()[static_cast<size_t>(clip)].screen);
    if (limit) {
        r = r.intersect({static_cast<float>(limit->x), static_cast<float>(limit->y),
                         static_cast<float>(limit->w), static_cast<float>(limit->h)});
    }
    const int left = static_cast<int>(std::lround(r.x));
    const int top = static_cast<int>(std::lround(r.y));
    const SDL_Rect rect{left, top, static_cast<int>(std::lround(r.x + r.w)) - left,
                        static_cast<int>(std::lround(r.y + r.h)) - top};
    SDL_RenderSetClipRect(renderer_, &rect);
}

int UiLayer::draw(const PassContext& context) {
    // After sign() or footprint() on this frame the UI is laid out already.
    const bool laidOut = context.limit || context.signedNow || context.footprinted;
    const UILayout& layout =
        laidOut ? context.world.ui().layout() : context.world.ui().refreshLayout(context.box);
    scale_ = layout.scale();
    limit_ = context.limit;
    const GameObject* pressed = context.world.ui().pressedButton();
    int clip = -2;
    for (const Item& item : layout.items()) {
        if (context.limit && !dynamic_cast<const UIText*>(item.graphic) &&
            !overlaps(pictureRect(item), *context.limit)) {
            continue;
        }
        if (item.clip != clip) {
            clip = item.clip;
            applyClip(layout, clip, context.limit);
        }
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
    if (clip >= 0) applyClip(layout, -1, context.limit);
    limit_ = nullptr;
    if (context.world.ui().focusVisible())
        drawFocus(layout, *context.world.ui().focused(), context.world.ui().viewBox());
    return static_cast<int>(layout.items().size());
}

void UiLayer::drawFocus(const UILayout& layout, const GameObject& focused, const PixelBox& view) {
    const Item* item = layout.find(focused);
    if (!item) return;
    const ScreenRect v = layout.visible(*item);
    if (v.w <= 0.f || v.h <= 0.f) return;
    // A cyan glow just outside the control, fading outwards, in the control's own shape: every control of
    // the game is round or a pill, so the outline is a rectangle with half its shorter side as corners.
    // Near the edge of the view the glow moves in over the control, so that all of it shows.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const float unit = std::max(1.f, 8.f * scale_);
    constexpr int kRings = 4;
    const auto left = static_cast<float>(view.x), top = static_cast<float>(view.y);
    const float right = left + static_cast<float>(view.w), bottom = top + static_cast<float>(view.h);
    const float room = std::min({v.x - left, v.y - top, right - (v.x + v.w), bottom - (v.y + v.h)});
    const float inward = std::min(0.f, room - unit * static_cast<float>(kRings));
    const float radius = std::min(v.w, v.h) * 0.5f;
    const int lines = static_cast<int>(std::ceil(unit));
    for (int ring = 0; ring < kRings; ++ring) {
        SDL_SetRenderDrawColor(renderer_, 140, 225, 255, static_cast<Uint8>(230 - ring * 55));
        for (int line = 0; line < lines; ++line) {
            const float grow = inward + unit * static_cast<float>(ring) + static_cast<float>(line) + 0.5f;
            drawRoundOutline({v.x - grow, v.y - grow, v.w + grow * 2.f, v.h + grow * 2.f},
                             std::max(0.f, radius + grow));
        }
    }
}

void UiLayer::drawRoundOutline(const ScreenRect& r, float radius) {
    // Each corner a quarter circle; the straight sides join them.
    constexpr int kCornerSteps = 8;
    std::array<SDL_FPoint, 4 * (kCornerSteps + 1) + 1> points{};
    radius = std::min(radius, std::min(r.w, r.h) * 0.5f);
    const SDL_FPoint centres[4] = {{r.x + r.w - radius, r.y + radius},
                                   {r.x + radius, r.y + radius},
                                   {r.x + radius, r.y + r.h - radius},
                                   {r.x + r.w - radius, r.y + r.h - radius}};
    size_t n = 0;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kCornerSteps; ++i) {
            // Screen y runs down: the corners go top right, top left, bottom left, bottom right.
            const float a = (static_cast<float>(corner) + static_cast<float>(i) / kCornerSteps) * 1.5707964f;
            points[n++] = {centres[corner].x + radius * std::cos(a),
                           centres[corner].y - radius * std::sin(a)};
        }
    }
    points[n++] = points[0];
    SDL_RenderDrawLinesF(renderer_, points.data(), static_cast<int>(n));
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
        drawText(item, *text, dst, c);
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
        textures_.copies().copy(texture.texture, src, dst);
    }
}

void UiLayer::drawText(const Item& item, const UIText& text, const SDL_FRect& dst, Color c) {
    if (!text_ || text.text().empty()) return;
    const float px = text.fontSize() * scale_ * std::fabs(item.object->lossyScale().y);
    const int align =
        text.alignment() == TextAlign::Left ? -1 : (text.alignment() == TextAlign::Right ? 1 : 0);
    const bool shrink = text.fit() == TextFit::Shrink;
    const int wrap = !shrink && item.w > 1.f ? static_cast<int>(item.w) : 0;
    // Numbers (scores, counters) come as copies of cached glyphs, so a value that changes every frame makes
    // no texture; other texts are rendered whole once and kept.
    GlyphLine line;
    const TextTexture* whole = nullptr;
    int width = 0, height = 0;
    const auto fetch = [&](std::string_view s, int size, int wrapWidth) {
        if (text_->glyphLine(s, size, text.bold(), line)) {
            whole = nullptr;
            width = line.width;
            height = line.height;
            return true;
        }
        whole = text_->get(s, size, text.bold(), wrapWidth, align);
        width = whole ? whole->width : 0;
        height = whole ? whole->height : 0;
        return whole != nullptr;
    };
    const int fullSize = static_cast<int>(std::lround(px));
    int size = fullSize;
    const auto fitted = [&](std::string_view s, int from) {
        size = from;
        bool ok = fetch(s, size, wrap);
        if (ok && shrink && item.w > 1.f && static_cast<float>(width) > item.w) {
            // A smaller face rather than a squeezed texture, so the glyphs stay sharp.
            size =
                std::max(1, static_cast<int>(static_cast<float>(size) * item.w / static_cast<float>(width)));
            ok = fetch(s, size, 0);
        }
        return ok;
    };
    if (!text.foreseen().empty() || text.foreseenScale() < 1.f) {
        // Made ready at the size at rest, whatever the object's own scale is this frame.
        const float own = std::fabs(item.object->localScale().y);
        const float rest = own > 0.f ? px / own : px;
        const int largest = static_cast<int>(std::lround(rest));
        if (isNewForeseen(text, largest, item.w)) {
            const int smallest = text.foreseenScale() < 1.f
                                     ? std::max(1, static_cast<int>(std::floor(rest * text.foreseenScale())))
                                     : largest;
            for (int from = smallest; from <= largest; ++from) {
                if (text.foreseen().empty()) fitted(text.text(), from);
                for (const std::string& later : text.foreseen()) fitted(later, from);
            }
        }
    }
    if (!fitted(text.text(), fullSize)) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    float x = dst.x + (dst.w - w) * 0.5f;
    if (item.w > 0.f && align < 0) x = dst.x;
    if (item.w > 0.f && align > 0) x = dst.x + dst.w - w;
    // On whole pixels: a text drawn between pixels is resampled and reads soft.
    const float left = std::round(x);
    const float top = std::round(dst.y + (dst.h - h) * 0.5f);
    // Only a text's own pixels are known once it is made, so a text away from the part drawn again is left
    // out here rather than with the pictures: a frame draws in several parts, each over every text.
    if (limit_ &&
        !overlaps(PixelBox{static_cast<int>(left), static_cast<int>(top), width, height}, *limit_)) {
        return;
    }
    // Through the picture copies too: a glyph drawn black for its shadow and then white would otherwise be
    // mapped anew by the software renderer at each switch.
    if (whole) {
        tintTexture(whole->texture, c);
        textures_.copies().copy(whole->texture, SDL_Rect{0, 0, width, height}, SDL_FRect{left, top, w, h});
        return;
    }
    for (int i = 0; i < line.count; ++i) {
        const GlyphCopy& g = line.glyphs[i];
        tintTexture(g.texture, c);
        textures_.copies().copy(g.texture, SDL_Rect{0, 0, g.width, g.height},
                                SDL_FRect{left + static_cast<float>(g.x), top, static_cast<float>(g.width),
                                          static_cast<float>(g.height)});
    }
}

bool UiLayer::isNewForeseen(const UIText& text, int pixelSize, float width) {
    for (Foreseen& f : foreseen_) {
        if (f.text != &text) continue;
        const bool same = f.pixelSize == pixelSize && f.width == width;
        f.pixelSize = pixelSize;
        f.width = width;
        return !same;
    }
    // Labels of scenes gone are forgotten now and then; one that comes back is made ready again.
    if (foreseen_.size() >= kForeseenHeld) foreseen_.clear();
    foreseen_.push_back({&text, pixelSize, width});
    return true;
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
        // Art painted for this size is copied on whole pixels, not resampled a fraction of a pixel off.
        SDL_FRect at = dst;
        if (std::fabs(dst.w - static_cast<float>(r.w)) < 1.f &&
            std::fabs(dst.h - static_cast<float>(r.h)) < 1.f) {
            at = {std::round(dst.x + (dst.w - static_cast<float>(r.w)) * 0.5f),
                  std::round(dst.y + (dst.h - static_cast<float>(r.h)) * 0.5f), static_cast<float>(r.w),
                  static_cast<float>(r.h)};
        }
        textures_.copies().copy(texture, src, at);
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
    // Corners are whole-pixel wide from the outer edges, so corners painted at this size are copied.
    const int x0 = px(dst.x), x3 = px(dst.x + dst.w), y0 = px(dst.y), y3 = px(dst.y + dst.h);
    int dx[4] = {x0, x0 + px(dcx), x3 - px(dcx), x3};
    int dy[4] = {y0, y0 + px(dcy), y3 - px(dcy), y3};
    // Ends that meet in the middle share one edge.
    if (dx[1] > dx[2]) dx[1] = dx[2] = px(dst.x + dcx);
    if (dy[1] > dy[2]) dy[1] = dy[2] = px(dst.y + dcy);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            const SDL_Rect out{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (src.w <= 0 || src.h <= 0 || out.w <= 0 || out.h <= 0) continue;
            textures_.copies().copy(texture, src,
                                    SDL_FRect{static_cast<float>(out.x), static_cast<float>(out.y),
                                              static_cast<float>(out.w), static_cast<float>(out.h)});
        }
    }
}

}  // namespace engine::sdl
