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
}

void SceneRenderer::collect(const GameObject& root) {
    // Depth-first in sibling order without recursion; inactive subtrees are skipped whole.
    walkActive(root, stack_, [&](const GameObject& node) {
        const GameObject* object = &node;
        for (Component* component : object->components()) {
            auto* sprite = dynamic_cast<const SpriteRenderer*>(component);
            if (!sprite || !sprite->enabled() || !sprite->sprite()) continue;
            if (sprite->color().a <= 0.f) continue;
            items_.push_back({sprite, object->position(), object->lossyScale(), sprite->order(),
                              static_cast<uint32_t>(items_.size())});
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
    for (const GameObject* root : world.roots()) collect(*root);
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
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
        for (const Item& item : items_) {
            const Sprite* sprite = item.renderer->sprite();
            s.add(sprite);
            s.add(sprite->atlas);
            s.add(sprite->rect);
            s.add(sprite->size);
            s.add(item.position);
            s.add(item.scale);
            s.add(item.renderer->color());
            s.add(item.renderer->flipX());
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
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    const bool prepared = preparedWorld_ == &world && preparedW_ == width && preparedH_ == height;
    preparedWorld_ = nullptr;
    const Camera* camera = prepared ? world.mainCamera() : prepare(world, width, height);
    if (!camera) {
        if (ui_) stats.uiItems = ui_->draw({world, nullptr, box_, 1.f});
        return stats;
    }

    const SDL_Rect clip{box_.x, box_.y, box_.w, box_.h};
    SDL_RenderSetClipRect(renderer_, &clip);
    const Color bg = camera->backgroundColor();
    SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    // An opaque fill needs no blending; with it the software renderer would blend every pixel.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    drawSprites(*camera);
    stats.sprites = static_cast<int>(items_.size());

    const PassContext context{world, camera, box_, pixelsPerUnit_};
    if (particles_) stats.particles = particles_->draw(context);
    // The UI sheet has the view's shape; what slides beyond it stays out of the bars.
    if (ui_) stats.uiItems = ui_->draw(context);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return stats;
}

void SceneRenderer::drawSprites(const Camera& camera) {
    for (const Item& item : items_) {
        const Sprite& sprite = *item.renderer->sprite();
        const StoredTexture& texture = textures_.get(sprite.atlas);
        if (!texture.texture) continue;
        const float w = sprite.size.x * item.scale.x * pixelsPerUnit_;
        const float h = sprite.size.y * item.scale.y * pixelsPerUnit_;
        if (w == 0.f || h == 0.f) continue;
        const Vec2 centre = camera.worldToScreen(item.position);
        SDL_FRect dst{centre.x - std::fabs(w) * 0.5f, centre.y - std::fabs(h) * 0.5f, std::fabs(w),
                      std::fabs(h)};
        // Within a pixel of the picture's own size, draw it at exactly that size on whole pixels: the
        // renderer then copies instead of resampling (and nothing blurs).
        if (std::fabs(dst.w - static_cast<float>(sprite.rect.w)) < 1.f &&
            std::fabs(dst.h - static_cast<float>(sprite.rect.h)) < 1.f) {
            dst.w = static_cast<float>(sprite.rect.w);
            dst.h = static_cast<float>(sprite.rect.h);
            dst.x = std::round(centre.x - dst.w * 0.5f);
            dst.y = std::round(centre.y - dst.h * 0.5f);
        }
        const SDL_Rect src{sprite.rect.x, sprite.rect.y, sprite.rect.w, sprite.rect.h};
        const Color c = item.renderer->color();
        tintTexture(texture.texture, c);
        if (texture.opaque) {
            // Blending an opaque picture at full alpha changes nothing but costs a lot in software.
            SDL_SetTextureBlendMode(texture.texture, c.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        int flip = SDL_FLIP_NONE;
        if ((w < 0.f) != item.renderer->flipX()) flip |= SDL_FLIP_HORIZONTAL;
        if (h < 0.f) flip |= SDL_FLIP_VERTICAL;
        if (flip == SDL_FLIP_NONE) {
            textures_.copies().copy(texture.texture, src, dst);
        } else {
            SDL_RenderCopyExF(renderer_, texture.texture, &src, &dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
    }
}

}  // namespace engine::sdl
