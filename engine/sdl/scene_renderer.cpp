// Scene renderer.
#include "engine/sdl/scene_renderer.hpp"
#include "engine/sdl/draw_walk.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/sdl/texture_store.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const TextureStore& textures)
    : renderer_(renderer), textures_(textures) {
    items_.reserve(1024);
    stack_.reserve(256);
    covers_.reserve(1024);
    moved_.reserve(1024);
    shownMoved_.reserve(1024);
    changed_.reserve(1024);
    wholes_.reserve(256);
}

SceneRenderer::~SceneRenderer() {
    if (layerTexture_) SDL_DestroyTexture(layerTexture_);
    if (scratch_) SDL_DestroyTexture(scratch_);
}

void SceneRenderer::setLayerEnabled(bool enabled) {
    layerEnabled_ = enabled;
    layer_.invalidate();
}

void SceneRenderer::setLayerFormat(uint32_t format) {
    layerFormat_ = format;
    layerW_ = 0;  // made again in the new format
}

void SceneRenderer::collect(const GameObject& root, const Camera& camera) {
    // Depth-first in sibling order without recursion; inactive subtrees are skipped whole.
    walkActive(root, stack_, [&](const GameObject& node) {
        const GameObject* object = &node;
        for (Component* component : object->components()) {
            const SpriteRenderer* renderer = spriteKind_(component);
            if (!renderer || !renderer->enabled() || !renderer->sprite()) continue;
            const Color c = renderer->color();
            if (c.a <= 0.f) continue;
            const Sprite& sprite = *renderer->sprite();
            const Vec2 scale = object->lossyScale();
            const float w = sprite.size.x * scale.x * pixelsPerUnit_;
            const float h = sprite.size.y * scale.y * pixelsPerUnit_;
            if (w == 0.f || h == 0.f) continue;
            const Vec2 centre = camera.worldToScreen(object->position());
            SpriteDraw d;
            d.id = renderer;
            d.sprite = &sprite;
            d.atlas = sprite.atlas;
            d.src = sprite.rect;
            d.w = std::fabs(w);
            d.h = std::fabs(h);
            d.x = centre.x - d.w * 0.5f;
            d.y = centre.y - d.h * 0.5f;
            // Within a pixel of the picture's own size, draw it at exactly that size on whole pixels: the
            // renderer then copies instead of resampling (and nothing blurs).
            if (std::fabs(d.w - static_cast<float>(sprite.rect.w)) < 1.f &&
                std::fabs(d.h - static_cast<float>(sprite.rect.h)) < 1.f) {
                d.w = static_cast<float>(sprite.rect.w);
                d.h = static_cast<float>(sprite.rect.h);
                d.x = std::round(centre.x - d.w * 0.5f);
                d.y = std::round(centre.y - d.h * 0.5f);
            }
            d.color = c;
            if ((w < 0.f) != renderer->flipX()) d.flip |= SDL_FLIP_HORIZONTAL;
            if (h < 0.f) d.flip |= SDL_FLIP_VERTICAL;
            d.order = renderer->order();
            d.sequence = static_cast<uint32_t>(items_.size());
            items_.push_back(d);
        }
    });
}

const Camera* SceneRenderer::prepare(World& world, int width, int height) {
    const Camera* camera = world.mainCamera();
    items_.clear();
    if (!camera) {
        box_ = {0, 0, width, height};
        pixelsPerUnit_ = 1.f;
        return nullptr;
    }
    const ViewportRect v = camera->viewport();
    box_ = viewportPixels(v.x, v.y, v.w, v.h, width, height);
    pixelsPerUnit_ = static_cast<float>(box_.h) / (2.f * camera->orthographicSize());
    for (const GameObject* root : world.roots()) collect(*root, *camera);
    std::sort(items_.begin(), items_.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    return camera;
}

SceneRenderer::Signature SceneRenderer::signature(World& world, int width, int height) {
    const Camera* camera = prepare(world, width, height);
    preparedWorld_ = &world;
    preparedW_ = width;
    preparedH_ = height;
    FrameSignature s;
    s.add(width);
    s.add(height);
    s.add(textures_.generation());
    s.add(box_.x);
    s.add(box_.y);
    s.add(box_.w);
    s.add(box_.h);
    if (camera) {
        s.add(camera->backgroundColor());
        s.add(camera->gameObject().position());
        s.add(camera->orthographicSize());
        for (const SpriteDraw& item : items_) {
            s.add(item.sprite);
            s.add(item.atlas);
            s.add(item.src);
            s.add(item.x);
            s.add(item.y);
            s.add(item.w);
            s.add(item.h);
            s.add(item.color);
            s.add(item.flip);
        }
    }
    const PassContext context{world, camera, box_, pixelsPerUnit_};
    if (ui_) ui_->sign(context, s);
    FrameSignature p;
    if (camera && particles_) particles_->sign(context, p);
    return {s.value(), p.value()};
}

RenderStats SceneRenderer::render(World& world, int width, int height) {
    RenderStats stats;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);

    const bool prepared = preparedWorld_ == &world && preparedW_ == width && preparedH_ == height;
    preparedWorld_ = nullptr;
    const Camera* camera = prepared ? world.mainCamera() : prepare(world, width, height);
    drewParts_ = false;
    if (!camera) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (ui_) stats.uiItems = ui_->draw({world, nullptr, box_, 1.f});
        frameValid_ = false;
        stats.framePixels = width * height;
        return stats;
    }
    PassContext context{world, camera, box_, pixelsPerUnit_};
    context.signedNow = prepared;
    const SDL_Rect clip{box_.x, box_.y, box_.w, box_.h};
    const Color bg = camera->backgroundColor();
    stats.sprites = static_cast<int>(items_.size());
    // Where the drawable keeps its pixels, it is the cached layer itself: a changed part is composed
    // there from the background up, so every picture is only ever drawn onto the one surface (the software
    // renderer maps a picture anew, allocating, each time it is drawn onto another surface than before).
    // Elsewhere the still sprites come from a target texture.
    const bool inPlace = keepsFrame_ && composeInPlace_;
    const bool layered = inPlace ? layerEnabled_ && fitDrawableLayer(bg) : fitLayer(width, height, bg);
    const bool textured = layered && !inPlace;
    if (layered) layer_.plan(items_, box_);
    moved_.clear();
    covers_.clear();
    for (const SpriteDraw& item : items_) {
        covers_.push_back(item.cover());
        if (item.layered) {
            ++stats.cachedSprites;
        } else {
            moved_.push_back(covers_.back());
        }
    }
    const bool partial = layered && planFrame(context, width, height);
    drewParts_ = partial;
    context.footprinted = layered && keepsFrame_;
    if (textured) stats.layerPixels = updateLayer(bg);
    if (layered && !textured) {
        stats.layerPixels = layer_.whole() ? box_.w * box_.h : 0;
        for (const PixelBox& r : layer_.dirty()) stats.layerPixels += r.w * r.h;
        layer_.redrawn();
    }

    if (!partial) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderSetClipRect(renderer_, &clip);
        if (textured) {
            SDL_RenderCopy(renderer_, layerTexture_, &clip, &clip);
        } else {
            fillBackground(box_, bg);
        }
        for (const SpriteDraw& item : items_) {
            if (!textured || !item.layered) drawSprite(item);
        }
        if (particles_) stats.particles = particles_->draw(context);
        // The UI sheet has the view's shape; what slides beyond it stays out of the bars.
        if (ui_) stats.uiItems = ui_->draw(context);
        stats.framePixels = width * height;
    } else {
        // Only where something changed: the layer's part (copied, or composed again from the background
        // up), then what is drawn over it, cut to the part.
        for (const PixelBox& r : frame_.rects()) {
            const SDL_Rect rect{r.x, r.y, r.w, r.h};
            SDL_RenderSetClipRect(renderer_, &rect);
            if (textured) {
                SDL_RenderCopy(renderer_, layerTexture_, &rect, &rect);
            } else {
                fillBackground(r, bg);
            }
            for (size_t i = 0; i < items_.size(); ++i) {
                const SpriteDraw& item = items_[i];
                if ((!textured || !item.layered) && overlaps(covers_[i], r)) drawSprite(item);
            }
            PassContext part = context;
            part.limit = &r;
            if (particles_) stats.particles += particles_->draw(part);
            SDL_RenderSetClipRect(renderer_, &rect);
            if (ui_) stats.uiItems += ui_->draw(part);
            stats.framePixels += r.w * r.h;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    shownMoved_.swap(moved_);
    frameValid_ = keepsFrame_;
    frameW_ = width;
    frameH_ = height;
    frameBox_ = box_;
    return stats;
}

bool SceneRenderer::planFrame(const PassContext& context, int width, int height) {
    if (!keepsFrame_) return false;
    // Every frame, so that each pass compares with the frame before.
    changed_.clear();
    wholes_.clear();
    bool known = true;
    for (RenderPass* pass : {particles_, ui_}) {
        if (pass && !pass->footprint(context, changed_, wholes_)) known = false;
    }
    const bool same = frameValid_ && known && frameW_ == width && frameH_ == height &&
                      frameBox_.x == box_.x && frameBox_.y == box_.y && frameBox_.w == box_.w &&
                      frameBox_.h == box_.h && !layer_.whole();
    if (!same) return false;
    frame_.reset(box_);
    for (const PixelBox& r : layer_.dirty()) frame_.add(r);
    for (const PixelBox& r : shownMoved_) frame_.add(r);
    for (const PixelBox& r : moved_) frame_.add(r);
    for (const PixelBox& r : changed_) frame_.add(r);
    // Composed in place, a still sprite that a cut would draw differently is held whole too.
    if (composeInPlace_) {
        for (const SpriteDraw& item : items_) {
            if (item.layered && !cutsExactly(item)) wholes_.push_back(item.cover());
        }
    }
    // A resampled picture touched by a changed part is drawn whole: the part grows to hold it.
    for (bool grew = true; grew && !frame_.whole();) {
        grew = false;
        for (const PixelBox& r : wholes_) {
            if (frame_.touches(r) && !frame_.holds(r)) grew = frame_.add(r) || grew;
        }
    }
    // Past half the view, one whole frame costs less than many parts.
    return !frame_.whole() && frame_.area() * 2 < static_cast<long>(box_.w) * box_.h;
}

void SceneRenderer::fillBackground(const PixelBox& r, Color background) {
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_SetRenderDrawColor(renderer_, channel(background.r), channel(background.g), channel(background.b),
                           255);
    // An opaque fill needs no blending; with it the software renderer would blend every pixel.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SceneRenderer::cutsExactly(const SpriteDraw& item) const {
    // The picture copies draw every unflipped picture 1:1 from a copy at its size.
    return item.exact() || (item.flip == 0 && textures_.copies().active());
}

void SceneRenderer::dropLayerTextures() {
    if (layerTexture_) SDL_DestroyTexture(layerTexture_);
    if (scratch_) SDL_DestroyTexture(scratch_);
    layerTexture_ = nullptr;
    scratch_ = nullptr;
}

void SceneRenderer::followLayerInputs(Color background) {
    if (!(background == layerBackground_) || textures_.generation() != layerGeneration_) {
        layerBackground_ = background;
        layerGeneration_ = textures_.generation();
        layer_.invalidate();
    }
}

bool SceneRenderer::fitDrawableLayer(Color background) {
    dropLayerTextures();
    if (layerW_ != 0) {
        layerW_ = 0;
        layer_.invalidate();
    }
    followLayerInputs(background);
    return true;
}

bool SceneRenderer::fitLayer(int width, int height, Color background) {
    if (!layerEnabled_ || layerBroken_) return false;
    if (width != layerW_ || height != layerH_ || !layerTexture_) {
        dropLayerTextures();
        if (!SDL_RenderTargetSupported(renderer_)) {
            layerBroken_ = true;
            return false;
        }
        if (layerFormat_ == 0) {
            layerFormat_ = SDL_PIXELFORMAT_ARGB8888;
            // The software renderer blends into the window's surface: the layer must hold the same
            // format, or blending into it rounds differently from blending on screen.
            SDL_Window* window = SDL_RenderGetWindow(renderer_);
            SDL_RendererInfo info{};
            if (window && SDL_GetRendererInfo(renderer_, &info) == 0) {
                if (info.flags & SDL_RENDERER_SOFTWARE) {
                    if (SDL_Surface* surface = SDL_GetWindowSurface(window))
                        layerFormat_ = surface->format->format;
                } else if (const Uint32 f = SDL_GetWindowPixelFormat(window); f != SDL_PIXELFORMAT_UNKNOWN) {
                    layerFormat_ = f;
                }
            }
        }
        layerTexture_ = SDL_CreateTexture(renderer_, layerFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!layerTexture_) {
            layerBroken_ = true;
            return false;
        }
        SDL_SetTextureBlendMode(layerTexture_, SDL_BLENDMODE_NONE);
        layerW_ = width;
        layerH_ = height;
        layer_.invalidate();
        // Still sprites are composed onto it by white copies, ready before the first of them.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        if (SDL_SetRenderTarget(renderer_, layerTexture_) == 0) {
            textures_.copies().prepare(SDL_PIXELFORMAT_RGBA32, SDL_BLENDMODE_BLEND, PictureCopies::kWhite);
            SDL_SetRenderTarget(renderer_, previous);
        }
    }
    followLayerInputs(background);
    return true;
}

int SceneRenderer::updateLayer(Color background) {
    // A resampled sprite cut by a dirty rectangle would be sampled differently from when drawn whole:
    // such a part is composed on a scratch texture with those sprites uncut, then copied.
    bool whole = layer_.whole();
    for (const PixelBox& r : layer_.dirty()) {
        if (whole || scratch_) break;
        for (const SpriteDraw& item : items_) {
            if (item.layered && !cutsExactly(item) && overlaps(item.cover(), r)) {
                scratch_ =
                    SDL_CreateTexture(renderer_, layerFormat_, SDL_TEXTUREACCESS_TARGET, layerW_, layerH_);
                if (scratch_) SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
                whole = !scratch_;
                break;
            }
        }
    }
    int pixels = 0;
    SDL_SetRenderTarget(renderer_, layerTexture_);
    const SDL_Rect view{box_.x, box_.y, box_.w, box_.h};
    if (whole) {
        SDL_RenderSetClipRect(renderer_, &view);
        fillBackground(box_, background);
        for (const SpriteDraw& item : items_) {
            if (item.layered) drawSprite(item);
        }
        pixels = box_.w * box_.h;
    } else {
        for (const PixelBox& r : layer_.dirty()) {
            const SDL_Rect rect{r.x, r.y, r.w, r.h};
            bool composed = false;
            for (const SpriteDraw& item : items_) {
                if (item.layered && !cutsExactly(item) && overlaps(item.cover(), r)) {
                    composed = true;
                    break;
                }
            }
            if (composed) SDL_SetRenderTarget(renderer_, scratch_);
            SDL_RenderSetClipRect(renderer_, &rect);
            fillBackground(r, background);
            for (const SpriteDraw& item : items_) {
                if (!item.layered || !overlaps(item.cover(), r)) continue;
                SDL_RenderSetClipRect(renderer_, composed && !cutsExactly(item) ? &view : &rect);
                drawSprite(item);
            }
            if (composed) {
                SDL_SetRenderTarget(renderer_, layerTexture_);
                SDL_RenderSetClipRect(renderer_, &rect);
                SDL_RenderCopy(renderer_, scratch_, &rect, &rect);
            }
            pixels += r.w * r.h;
        }
    }
    layer_.redrawn();
    SDL_SetRenderTarget(renderer_, nullptr);
    return pixels;
}

void SceneRenderer::drawSprite(const SpriteDraw& item) {
    const StoredTexture& texture = textures_.get(item.atlas);
    if (!texture.texture) return;
    const SDL_FRect dst{item.x, item.y, item.w, item.h};
    const SDL_Rect src{item.src.x, item.src.y, item.src.w, item.src.h};
    const Color c = item.color;
    tintTexture(texture.texture, c);
    if (texture.opaque) {
        // Blending an opaque picture at full alpha changes nothing but costs a lot in software.
        SDL_SetTextureBlendMode(texture.texture, c.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    if (item.flip == SDL_FLIP_NONE) {
        textures_.copies().copy(texture.texture, src, dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture.texture, &src, &dst, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(item.flip));
    }
}

}  // namespace engine::sdl
