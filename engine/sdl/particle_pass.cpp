// Particle pass.
#include "engine/sdl/particle_pass.hpp"
#include "engine/sdl/draw_walk.hpp"

#include <SDL.h>

#include <cmath>
#include <numbers>

#include "engine/game_object.hpp"
#include "engine/particle_effect.hpp"
#include "engine/sdl/texture_store.hpp"
#include "engine/sprite.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

ParticlePass::ParticlePass(SDL_Renderer* renderer, const TextureStore& textures)
    : renderer_(renderer), textures_(textures) {
    effects_.reserve(256);
    stack_.reserve(256);
}

void ParticlePass::collect(const GameObject& root) {
    walkActive(root, stack_, [&](const GameObject& node) {
        const GameObject* object = &node;
        for (Component* c : object->components()) {
            auto* effect = dynamic_cast<const ParticleEffect*>(c);
            if (effect && effect->enabled() && !effect->particles().empty()) effects_.push_back(effect);
        }
    });
}

void ParticlePass::sign(const PassContext& context, FrameSignature& signature) {
    if (!context.camera) return;
    effects_.clear();
    for (const GameObject* root : context.world.roots()) collect(*root);
    for (const ParticleEffect* effect : effects_) {
        const EmitterSettings& s = effect->settings;
        signature.add(effect);
        signature.add(s.worldSpace ? Vec2{} : effect->gameObject().position());
        signature.add(s.startColor);
        signature.add(s.endColor);
        signature.add(s.startSize);
        signature.add(s.endSize);
        signature.add(effect->particles().size());
        for (const Particle& p : effect->particles()) {
            signature.add(p.position);
            signature.add(p.velocity);
            signature.add(p.age);
            signature.add(p.size);
        }
    }
}

int ParticlePass::draw(const PassContext& context) {
    if (!context.camera) return 0;
    effects_.clear();
    for (const GameObject* root : context.world.roots()) collect(*root);
    int drawn = 0;
    for (const ParticleEffect* effect : effects_) {
        const ParticleStyle style = styler_ ? styler_(*effect) : ParticleStyle{};
        const Sprite* sprite = style.sprite ? style.sprite : default_;
        if (!sprite) continue;
        const StoredTexture& texture = textures_.get(sprite->atlas);
        if (!texture.texture) continue;
        const EmitterSettings& s = effect->settings;
        const Vec2 origin = s.worldSpace ? Vec2{} : effect->gameObject().position();
        const SDL_Rect src{sprite->rect.x, sprite->rect.y, sprite->rect.w, sprite->rect.h};
        SDL_SetTextureBlendMode(texture.texture, style.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        for (const Particle& p : effect->particles()) {
            const float t = p.lifetime > 0.f ? clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
            const Color c = lerp(s.startColor, s.endColor, t);
            if (c.a <= 0.f) continue;
            const float size = lerp(s.startSize, s.endSize, t) * p.size * context.pixelsPerUnit;
            if (size <= 0.25f) continue;
            const Vec2 centre = context.camera->worldToScreen(origin + p.position);
            tintTexture(texture.texture, c);
            if (style.stretch) {
                const float speed = p.velocity.length();
                const float length = size * (1.f + std::fmin(speed * 0.25f, 3.f));
                // A sprite drawn tall has its long axis up; lay it along x before turning it.
                const bool tall = sprite->rect.h > sprite->rect.w;
                const float w = tall ? size : length;
                const float h = tall ? length : size;
                const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
                // Screen y runs down, so the angle of travel on screen is the negated world angle.
                const double angle =
                    -std::atan2(p.velocity.y, p.velocity.x) * 180.0 / std::numbers::pi + (tall ? 90.0 : 0.0);
                SDL_RenderCopyExF(renderer_, texture.texture, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
            } else {
                const SDL_FRect dst{centre.x - size * 0.5f, centre.y - size * 0.5f, size, size};
                textures_.copies().copy(texture.texture, src, dst);
            }
            ++drawn;
        }
        SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
    }
    return drawn;
}

}  // namespace engine::sdl
