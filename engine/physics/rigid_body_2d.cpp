// Rigid body component: a Box2D body that moves its scene object (velocity, kinematic, bullet, mass).
#include "engine/physics/rigid_body_2d.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/world.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cassert>
#include <cmath>

namespace engine {

namespace {

b2BodyType typeOf(bool isStatic, bool kinematic) {
    if (isStatic) return b2_staticBody;
    return kinematic ? b2_kinematicBody : b2_dynamicBody;
}

}  // namespace

RigidBody2D::RigidBody2D(const RigidBody2DDef& def)
    : velocity_(def.velocity),
      mass_(def.mass),
      kinematic_(def.kinematic),
      static_(def.isStatic),
      bullet_(def.bullet),
      velocityDirty_(true) {}

RigidBody2D::~RigidBody2D() {
    if (physics_) physics_->removeBody(*this);
}

void RigidBody2D::setVelocity(Vec2 velocity) {
    // One NaN would spread through the solver to every body it touches.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) velocity = {};
    velocity_ = velocity;
    velocityDirty_ = true;
}

void RigidBody2D::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    typeDirty_ = true;
}

void RigidBody2D::setStatic(bool isStatic) {
    if (isStatic == static_) return;
    static_ = isStatic;
    typeDirty_ = true;
}

void RigidBody2D::setBullet(bool bullet) {
    bullet_ = bullet;
    typeDirty_ = true;
}

void RigidBody2D::setMass(float mass) {
    mass_ = mass;
    massDirty_ = true;
}

void RigidBody2D::awake() {
    if (!registered_) world().physics().addBody(*this);
}

void RigidBody2D::onEnable() {
    simulated_ = true;
}

void RigidBody2D::onDisable() {
    simulated_ = false;
    cycled_ = true;
}

void RigidBody2D::onDestroy() {
    if (physics_) physics_->removeBody(*this);
}

void RigidBody2D::syncBody(PhysicsSystem& physics) {
    if (!body_) {
        const Vec2 objectPosition = gameObject().position();
        b2BodyDef def;
        const bool finite = std::isfinite(objectPosition.x) && std::isfinite(objectPosition.y);
        def.type = typeOf(static_, kinematic_);
        if (finite) def.position.Set(objectPosition.x, objectPosition.y);
        def.fixedRotation = true;
        def.bullet = bullet_;
        def.gravityScale = 0.f;
        // Balls held still on the bat must keep reporting contacts, so nothing sleeps.
        def.allowSleep = false;
        def.enabled = false;
        body_ = physics.box2dWorld().CreateBody(&def);
        syncedObjectPosition_ = objectPosition;
        syncedBodyPosition_ = objectPosition;
        typeDirty_ = false;
        velocityDirty_ = true;
        massDirty_ = true;
    }

    if (cycled_) {
        // Off and on again between two steps: drop the old contacts without end events all the same.
        body_->SetEnabled(false);
        cycled_ = false;
    }
    if (typeDirty_) {
        const b2BodyType type = typeOf(static_, kinematic_);
        if (body_->GetType() != type) {
            body_->SetType(type);
            massDirty_ = true;
            velocityDirty_ = true;
        }
        body_->SetBullet(bullet_);
        typeDirty_ = false;
    }
    if (!simulated_ || gameObject().isDestroyed()) {
        if (body_->IsEnabled()) body_->SetEnabled(false);
        return;
    }
    // Read only for a body in play: the pool's idle ones are most of them, and each read walks the parents.
    const Vec2 objectPosition = gameObject().position();
    // Teleport before enabling, so that the broad-phase proxies are made at the new place.
    if (!(objectPosition == syncedObjectPosition_) && std::isfinite(objectPosition.x) &&
        std::isfinite(objectPosition.y)) {
        body_->SetTransform(b2Vec2(objectPosition.x, objectPosition.y), 0.f);
        syncedObjectPosition_ = objectPosition;
        syncedBodyPosition_ = objectPosition;
    }
    if (!body_->IsEnabled()) body_->SetEnabled(true);
    if (velocityDirty_) {
        body_->SetLinearVelocity(static_ ? b2Vec2(0.f, 0.f) : b2Vec2(velocity_.x, velocity_.y));
        velocityDirty_ = false;
    }
}

void RigidBody2D::syncMass() {
    if (!body_ || !massDirty_) return;
    massDirty_ = false;
    if (body_->GetType() != b2_dynamicBody) return;
    if (mass_ > 0.f) {
        b2MassData data;
        data.mass = mass_;
        data.center.SetZero();
        data.I = 0.f;
        body_->SetMassData(&data);
    } else {
        body_->ResetMassData();
    }
}

bool RigidBody2D::copyBack() {
    if (!body_ || !body_->IsEnabled() || body_->GetType() == b2_staticBody) return false;
    const b2Vec2 v = body_->GetLinearVelocity();
    velocity_ = {v.x, v.y};
    const b2Vec2 p = body_->GetPosition();
    const Vec2 bodyPosition{p.x, p.y};
    if (bodyPosition == syncedBodyPosition_) return false;
    gameObject().setPosition(bodyPosition);
    syncedBodyPosition_ = bodyPosition;
    // Read back what the object holds, so that parent transforms cannot fake a teleport next step.
    syncedObjectPosition_ = gameObject().position();
    return true;
}

void RigidBody2D::destroyBody() {
    if (!body_ || !physics_) return;
    physics_->box2dWorld().DestroyBody(body_);
    body_ = nullptr;
}

void RigidBody2D::detach() {
    physics_ = nullptr;
    body_ = nullptr;
    registered_ = false;
}

}  // namespace engine
