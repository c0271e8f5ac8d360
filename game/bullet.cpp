// CBullet: the two hit sequences: stop one physics step later, sound, quick fade, effect at the tip.
#include "game/bullet.hpp"

#include "audio/sound_manager.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigid_body_2d.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "visuals/effects.hpp"

void CBullet::SetDestroy(DESTROY value) {
    _destroy = value;
    if (value == DESTROY::HIT_BRICK) {
        startSequence(CoHitBrick());
    } else if (value == DESTROY::HIT_BACKGROUND) {
        // The top is as bouncy as the balls need, and the physics takes the bouncier of the pair, so the
        // contact arrives with the bullet already sent back down; it stays at the top instead.
        if (rigidbody2D != nullptr && rigidbody2D->velocity().y < 0.0f) {
            rigidbody2D->setVelocity({rigidbody2D->velocity().x, 0.0f});
        }
        startSequence(CoHitBackground());
    }
}

engine::Sequence CBullet::CoHitBackground() {
    co_await CoHit(HitBackground);
}

engine::Sequence CBullet::CoHitBrick() {
    co_await CoHit(HitBrick);
}

engine::Sequence CBullet::CoHit(const engine::Template* rEffect) {
    co_await engine::nextPhysicsStep();
    if (rigidbody2D != nullptr) rigidbody2D->setVelocity({});
    if (boxCollider2D != nullptr) boxCollider2D->setEnabled(false);
    CSoundManager::PlayEffect(&CSoundManager::audioClipBulletHitBackground, true);
    world()
        .tweens()
        .value(gameObject(), 1.0f, 0.0f, FADE_SECONDS)
        .onUpdate([this](float value) {
            if (spriteRenderer != nullptr) spriteRenderer->setColor({1.0f, 1.0f, 1.0f, value});
        })
        .onComplete([this] {
            if (CGame* game = CGame::Instance()) game->RecycleBullet(this);
        });
    const engine::Vec2 p = gameObject().position();
    SpawnEffect(world(), rEffect, {p.x, p.y + TIP_OFFSET});
}
