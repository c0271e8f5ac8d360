// The world's 2D physics: steps Box2D at the fixed rate and hands the step's contacts to components.
#include "engine/physics/physics_system.hpp"

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/contact_queue.hpp"
#include "engine/physics/rigid_body_2d.hpp"

#include <box2d/b2_world.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world), b2world_(std::make_unique<b2World>(b2Vec2(0.f, 0.f))) {
    b2world_->SetContactListener(&queue_);
    b2world_->SetAllowSleeping(false);
    bodies_.reserve(64);
    slots_.reserve(512);
    freeSlots_.reserve(64);
}

PhysicsSystem::~PhysicsSystem() {
    // Components may outlive us (the world tears down in its own order); leave them harmless.
    for (RigidBody2D* body : bodies_) body->detach();
    for (ColliderSlot& slot : slots_) {
        if (slot.collider) slot.collider->detach();
    }
    b2world_->SetContactListener(nullptr);
}

void PhysicsSystem::setLayers(const CollisionLayers& layers) {
    layers_ = layers;
    ++layersEpoch_;
}

int PhysicsSystem::bodyCount() const {
    return b2world_->GetBodyCount();
}

int PhysicsSystem::contactCount() const {
    return b2world_->GetContactCount();
}

// ---- Registration

void PhysicsSystem::addBody(RigidBody2D& body) {
    if (body.registered_) return;
    body.physics_ = this;
    body.registered_ = true;
    bodies_.push_back(&body);
    markCollidersOf(body);
}

void PhysicsSystem::removeBody(RigidBody2D& body) {
    if (!body.registered_) return;
    assert(!b2world_->IsLocked());
    const auto it = std::find(bodies_.begin(), bodies_.end(), &body);
    if (it != bodies_.end()) bodies_.erase(it);
    // Box2D destroys the fixtures with the body; the colliders must forget theirs first.
    for (ColliderSlot& slot : slots_) {
        BoxCollider2D* collider = slot.collider;
        if (collider && collider->rigidBody_ == &body) {
            collider->fixtureLostWithBody();
            collider->rigidBody_ = nullptr;
            collider->markHostStale();
        }
    }
    body.destroyBody();
    body.detach();
}

void PhysicsSystem::addCollider(BoxCollider2D& collider) {
    if (collider.registered_) return;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[slot].collider = &collider;
    collider.id_ = {slot, slots_[slot].generation};
    collider.physics_ = this;
    collider.registered_ = true;
    collider.markHostStale();
}

void PhysicsSystem::removeCollider(BoxCollider2D& collider) {
    if (!collider.registered_) return;
    assert(!b2world_->IsLocked());
    collider.destroyFixture();
    collider.destroyOwnBody();
    ColliderSlot& slot = slots_[collider.id_.slot];
    slot.collider = nullptr;
    ++slot.generation;
    freeSlots_.push_back(collider.id_.slot);
    collider.detach();
}

void PhysicsSystem::retireColliderId(BoxCollider2D& collider) {
    if (!collider.registered_) return;
    ColliderSlot& slot = slots_[collider.id_.slot];
    ++slot.generation;
    collider.id_.generation = slot.generation;
}

void PhysicsSystem::markCollidersOf(const RigidBody2D& body) {
    const GameObject* object = &body.gameObject();
    for (ColliderSlot& slot : slots_) {
        if (slot.collider && &slot.collider->gameObject() == object) slot.collider->markHostStale();
    }
}

// ---- Stepping

void PhysicsSystem::step(float dt) {
    // A step from inside a contact callback would deliver into the middle of this delivery.
    if (stepping_ || delivering_) return;
    // A zero, negative or NaN step would still make Box2D collide, or poison every position.
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    stepping_ = true;
    syncToBox2d();
    queue_.clear();
    queue_.setRecording(true);
    b2world_->Step(dt, kVelocityIterations, kPositionIterations);
    queue_.setRecording(false);
    copyBack();
    ++stepCount_;
    stepping_ = false;
    deliver();
}

void PhysicsSystem::syncToBox2d() {
    // Bodies first: colliders attach to them; masses last: they depend on the fixtures.
    for (RigidBody2D* body : bodies_) body->syncBody(*this);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (BoxCollider2D* collider = slots_[i].collider) collider->syncFixture(*this);
    }
    for (RigidBody2D* body : bodies_) body->syncMass();
}

void PhysicsSystem::copyBack() {
    bool moved = false;
    for (RigidBody2D* body : bodies_) moved = body->copyBack() || moved;
    if (moved) ++movingSteps_;
}

BoxCollider2D* PhysicsSystem::resolve(ColliderId id) const {
    if (id.slot >= slots_.size()) return nullptr;
    const ColliderSlot& slot = slots_[id.slot];
    if (!sameColliderGeneration(slot.generation, id.generation) || !slot.collider || !slot.collider->live())
        return nullptr;
    // A destroyed object keeps its components until the end of the frame, but is gone for the game.
    if (slot.collider->gameObject().isDestroyed()) return nullptr;
    return slot.collider;
}

bool PhysicsSystem::pairLive(ColliderId a, ColliderId b) const {
    return resolve(a) && resolve(b);
}

void PhysicsSystem::deliver() {
    delivering_ = true;
    // Indexing, not iterators: callbacks may add components and colliders, which can grow the vectors.
    const std::span<const ContactEvent> events = queue_.events();
    for (const ContactEvent& event : events) {
        for (int side = 0; side < 2; ++side) {
            const ColliderId self = side == 0 ? event.a : event.b;
            const ColliderId other = side == 0 ? event.b : event.a;
            BoxCollider2D* selfCollider = resolve(self);
            BoxCollider2D* otherCollider = resolve(other);
            if (!selfCollider || !otherCollider) break;
            GameObject& selfObject = selfCollider->gameObject();
            GameObject& otherObject = otherCollider->gameObject();
            // Re-read the list each time: a callback may add a component and move its storage.
            for (std::size_t i = 0; i < selfObject.components().size(); ++i) {
                Component& component = *selfObject.components()[i];
                if (!component.isActiveAndEnabled()) continue;
                switch (event.kind) {
                    case ContactKind::CollisionBegin:
                        component.onCollisionEnter(otherObject);
                        break;
                    case ContactKind::CollisionEnd:
                        component.onCollisionExit(otherObject);
                        break;
                    case ContactKind::TriggerBegin:
                        component.onTriggerEnter(otherObject);
                        break;
                }
                if (!pairLive(self, other)) break;
            }
        }
    }
    queue_.clear();
    delivering_ = false;
}

}  // namespace engine
