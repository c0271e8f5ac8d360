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

// Turns live particles into tinted, scaled and optionally turned sprites on screen. collect()
// gathers the effects worth drawing, and forEachSpark() works out each particle's place, size,
// angle and colour and hands it to a visitor. footprint() uses that to record the sparks and the
// boxes they cover, which draw() then replays for the whole frame or a part of it; without a
// footprint, draw() visits and draws directly. Within a frame sign() comes first, then
// footprint(), then draw(), since each can reuse what the one before left in the members.
ParticlePass::ParticlePass(SDL_Renderer* renderer, const TextureStore& textures)
    : renderer_(renderer), textures_(textures) {
    // These vectors are cleared between frames, not freed, so their capacity carries over and a
    // usual frame allocates nothing for them.
    effects_.reserve(256);
    stack_.reserve(256);
    shown_.reserve(1024);
    sparks_.reserve(1024);
    runs_.reserve(64);
}

// Appends to effects_ without clearing it, so that it can run once per root; the callers clear it
// first.
void ParticlePass::collect(const GameObject& root) {
    walkActive(root, stack_, [&](const GameObject& node) {
        const GameObject* object = &node;
        for (Component* c : object->components()) {
            const ParticleEffect* effect = effectKind_(c);
            // An effect with no live particles is left out, so it adds nothing to the signature
            // either.
            if (effect && effect->enabled() && effect->drawnInWorld && !effect->particles().empty())
                effects_.push_back(effect);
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
        // World-space particles do not follow their emitter, so its position is replaced by zero:
        // moving the emitter alone then leaves the signature unchanged.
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

// Gives a pixel box that holds the spark at any angle, with a pixel to spare on each side. An
// unturned spark at x 10 with width 4 covers 9 to 15.
PixelBox ParticlePass::Spark::cover() const {
    // A turned picture reaches at most its diagonal from the centre.
    const float reach = turned ? 0.5f * std::sqrt(w * w + h * h) : 0.f;
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const float hw = turned ? reach : w * 0.5f, hh = turned ? reach : h * 0.5f;
    const int x0 = static_cast<int>(std::floor(cx - hw)) - 1;
    const int y0 = static_cast<int>(std::floor(cy - hh)) - 1;
    return {x0, y0, static_cast<int>(std::ceil(cx + hw)) + 1 - x0,
            static_cast<int>(std::ceil(cy + hh)) + 1 - y0};
}

// Walks the effects in gathered order and calls the visitor with Begin, then Spark for each
// visible particle, then End. An effect without a sprite or texture gets no calls at all; any
// other gets both Begin and End, even when its particles are all skipped.
template <class Visit>
int ParticlePass::forEachSpark(const PassContext& context, Visit&& visit) {
    if (!context.camera) return 0;
    // sign() has just gathered this frame's effects; the scene tree is walked once a frame.
    if (!context.signedNow) {
        effects_.clear();
        for (const GameObject* root : context.world.roots()) collect(*root);
    }
    int drawn = 0;
    for (const ParticleEffect* effect : effects_) {
        const ParticleStyle style = styler_ ? styler_(*effect) : ParticleStyle{};
        const Sprite* sprite = style.sprite ? style.sprite : default_;
        if (!sprite) continue;
        const StoredTexture& texture = textures_.get(sprite->atlas);
        if (!texture.texture) continue;
        const EmitterSettings& s = effect->settings;
        const Vec2 origin = s.worldSpace ? Vec2{} : effect->gameObject().position();
        visit(Phase::Begin, texture.texture, *sprite, style, nullptr);
        for (const Particle& p : effect->particles()) {
            // Share of life used up: age 0.5 of a lifetime of 2 gives 0.25. A lifetime of zero or
            // less shows the end colour and size instead of dividing by zero.
            const float t = p.lifetime > 0.f ? clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
            const Color c = lerp(s.startColor, s.endColor, t);
            if (c.a <= 0.f) continue;
            const float size = lerp(s.startSize, s.endSize, t) * p.size * context.pixelsPerUnit;
            // Sparks of a quarter pixel or less are dropped, neither visited nor counted.
            if (size <= 0.25f) continue;
            const Vec2 centre = context.camera->worldToScreen(origin + p.position);
            Spark spark{centre.x - size * 0.5f, centre.y - size * 0.5f, size, size, 0.0, false, c};
            if (style.stretch) {
                const float speed = p.velocity.length();
                // Speed lengthens the spark up to four times: speed 4 doubles it, and 12 or more
                // reaches the cap.
                const float length = size * (1.f + std::fmin(speed * 0.25f, 3.f));
                // A sprite drawn tall has its long axis up; lay it along x before turning it.
                const bool tall = sprite->rect.h > sprite->rect.w;
                // For a tall sprite the stretch goes into the height, and the extra 90 degrees
                // below make up for it. Moving straight up gives -90 + 90 = 0, so the sprite stays
                // upright.
                spark.w = tall ? size : length;
                spark.h = tall ? length : size;
                spark.x = centre.x - spark.w * 0.5f;
                spark.y = centre.y - spark.h * 0.5f;
                // Screen y runs down, so the angle of travel on screen is the negated world angle.
                spark.angle =
                    -std::atan2(p.velocity.y, p.velocity.x) * 180.0 / std::numbers::pi + (tall ? 90.0 : 0.0);
                spark.turned = true;
            }
            if (visit(Phase::Spark, texture.texture, *sprite, style, &spark)) ++drawn;
        }
        visit(Phase::End, texture.texture, *sprite, style, nullptr);
    }
    return drawn;
}

bool ParticlePass::footprint(const PassContext& context, std::vector<PixelBox>& changed,
                             std::vector<PixelBox>& whole) {
    (void)whole;  // every particle counts as changed, so each is drawn whole anyway
    // The boxes of the last footprint go in before they are cleared, so that places the particles
    // have left are redrawn as well.
    changed.insert(changed.end(), shown_.begin(), shown_.end());
    shown_.clear();
    runs_.clear();
    sparks_.clear();
    forEachSpark(context, [&](Phase phase, SDL_Texture* texture, const Sprite& sprite,
                              const ParticleStyle& style, const Spark* spark) {
        // A run marks its stretch of sparks_: effects with 3 and 2 visible particles give runs
        // starting at 0 and 3. The style lives only during the visit, so its additive flag is
        // copied, while the sprite is kept by pointer and must last until draw().
        if (phase == Phase::Begin) runs_.push_back({texture, &sprite, style.additive, sparks_.size(), 0});
        if (phase == Phase::Spark) {
            // shown_ and sparks_ grow together, so one index finds both a spark and its box;
            // draw() relies on this.
            shown_.push_back(spark->cover());
            sparks_.push_back(*spark);
            ++runs_.back().count;
        }
        return true;
    });
    changed.insert(changed.end(), shown_.begin(), shown_.end());
    return true;
}

void ParticlePass::drawTurned(SDL_Texture* texture, const Sprite& sprite, const Spark& spark) {
    // Two textured triangles instead of a rotated copy: SDL's software renderer makes and frees several
    // surfaces for every rotated copy, and a level throws hundreds of sparks a second.
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    // Texture coordinates run from 0 to 1 across the whole atlas: a sprite at x 64 in a texture
    // 256 wide starts at 0.25.
    const float u0 = static_cast<float>(sprite.rect.x) / static_cast<float>(tw);
    const float v0 = static_cast<float>(sprite.rect.y) / static_cast<float>(th);
    const float u1 = static_cast<float>(sprite.rect.x + sprite.rect.w) / static_cast<float>(tw);
    const float v1 = static_cast<float>(sprite.rect.y + sprite.rect.h) / static_cast<float>(th);
    const float radians = static_cast<float>(spark.angle * std::numbers::pi / 180.0);
    const float c = std::cos(radians), s = std::sin(radians);
    const float cx = spark.x + spark.w * 0.5f, cy = spark.y + spark.h * 0.5f;
    const float hw = spark.w * 0.5f, hh = spark.h * 0.5f;
    // Triangles take their tint from the vertices, not the texture's colour mod.
    const SDL_Color tint{channel(spark.color.r), channel(spark.color.g), channel(spark.color.b),
                         channel(spark.color.a)};
    // Corners turned clockwise on screen (y down), as SDL_RenderCopyEx turns.
    auto corner = [&](float dx, float dy, float u, float v) {
        // Turns the offset about the spark's centre. At 90 degrees the offset (hw, 0) becomes (0,
        // hw), so the right edge swings to the bottom.
        return SDL_Vertex{{cx + dx * c - dy * s, cy + dx * s + dy * c}, tint, {u, v}};
    };
    const SDL_Vertex quad[4] = {corner(-hw, -hh, u0, v0), corner(hw, -hh, u1, v0), corner(hw, hh, u1, v1),
                                corner(-hw, hh, u0, v1)};
    // Both triangles share the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, quad, 4, kIndices, 6);
}

void ParticlePass::drawSpark(SDL_Texture* texture, const Sprite& sprite, const Spark& spark) {
    // The tint goes onto the texture before the copy, which takes its colour, alpha and blending
    // from there.
    tintTexture(texture, spark.color);
    const SDL_Rect src{sprite.rect.x, sprite.rect.y, sprite.rect.w, sprite.rect.h};
    const SDL_FRect dst{spark.x, spark.y, spark.w, spark.h};
    if (spark.turned) {
        drawTurned(texture, sprite, spark);
    } else {
        textures_.copies().copy(texture, src, dst);
    }
}

int ParticlePass::draw(const PassContext& context) {
    // This path reads only what footprint() stored, so drawing part of a frame needs a footprint()
    // call before it.
    if (context.limit || context.footprinted) {
        // The particles footprint() found; for a part of the frame, those that reach into it.
        int drawn = 0;
        for (const Run& run : runs_) {
            SDL_SetTextureBlendMode(run.texture, run.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            for (size_t i = run.first; i < run.first + run.count; ++i) {
                // Sparks outside the part are skipped and not counted, while one lying across two
                // parts is drawn in both.
                if (context.limit && !overlaps(shown_[i], *context.limit)) continue;
                drawSpark(run.texture, *run.sprite, sparks_[i]);
                ++drawn;
            }
            // Other sprites may share this texture, so an additive run must not leave its blending
            // behind.
            SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
        }
        return drawn;
    }
    return forEachSpark(context, [&](Phase phase, SDL_Texture* texture, const Sprite& sprite,
                                     const ParticleStyle& style, const Spark* spark) {
        if (phase != Phase::Spark) {
            // An effect's particles blend its way; the texture's own blending comes back after them.
            const bool add = phase == Phase::Begin && style.additive;
            SDL_SetTextureBlendMode(texture, add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            // The result counts only for Spark calls; forEachSpark() ignores it for Begin and End.
            return false;
        }
        drawSpark(texture, sprite, *spark);
        return true;
    });
}

}  // namespace engine::sdl
