// Box collider component: an axis-aligned Box2D box fixture on its object's body, solid or trigger.
#include "engine/physics/box_collider_2d.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigid_body_2d.hpp"
#include "engine/world.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <cmath>

namespace engine {

namespace {

// Setters store cleaned values and, for shape and material, raise dirty flags; syncFixture later
// brings Box2D into line with them. It settles the host first (the rigid body's body, or a static
// one owned here), then destroys, rebuilds or edits the fixture. Shape and material edits keep the
// fixture, while a trigger, layer or filter change, or switching the collider off, discards it.
// Every path that drops the fixture clears host_ with it, so the two pointers stay paired.
float sanitiseSide(float side) {
    return std::isfinite(side) && side > kMinColliderSide ? side : kMinColliderSide;
}

float sanitiseOffset(float v) {
    return std::isfinite(v) ? v : 0.f;
}

void setBox(b2PolygonShape& shape, Vec2 size, Vec2 offset) {
    // SetAsBox takes half extents: a size of 2 x 0.5 passes 1 and 0.25.
    shape.SetAsBox(size.x * 0.5f, size.y * 0.5f, b2Vec2(offset.x, offset.y), 0.f);
}

}  // namespace

BoxCollider2D::BoxCollider2D(const BoxCollider2DDef& def)
    : size_{sanitiseSide(def.size.x), sanitiseSide(def.size.y)},
      offset_{sanitiseOffset(def.offset.x), sanitiseOffset(def.offset.y)},
      friction_(def.friction),
      restitution_(def.restitution),
      density_(def.density),
      trigger_(def.trigger) {}

BoxCollider2D::~BoxCollider2D() {
    if (physics_) physics_->removeCollider(*this);
}

void BoxCollider2D::setSize(Vec2 size) {
    // Cleaning comes before the comparison: a NaN never equals itself, so comparing raw values
    // would mark the shape dirty on every such call.
    const Vec2 clean{sanitiseSide(size.x), sanitiseSide(size.y)};
    if (clean == size_) return;
    size_ = clean;
    shapeDirty_ = true;
}

void BoxCollider2D::setOffset(Vec2 offset) {
    const Vec2 clean{sanitiseOffset(offset.x), sanitiseOffset(offset.y)};
    if (clean == offset_) return;
    offset_ = clean;
    shapeDirty_ = true;
}

void BoxCollider2D::setTrigger(bool trigger) {
    // Needs no dirty flag: syncFixture compares this with syncedTrigger_, so switching over and
    // back between two syncs leaves the fixture alone.
    trigger_ = trigger;
}

void BoxCollider2D::setFriction(float friction) {
    friction_ = friction;
    materialDirty_ = true;
}

void BoxCollider2D::setRestitution(float restitution) {
    restitution_ = restitution;
    materialDirty_ = true;
}

void BoxCollider2D::setDensity(float density) {
    density_ = density;
    materialDirty_ = true;
}

void BoxCollider2D::awake() {
    if (!registered_) world().physics().addCollider(*this);
}

void BoxCollider2D::onEnable() {
    live_ = true;
}

void BoxCollider2D::onDisable() {
    live_ = false;
    // Stays set even if onEnable follows before the next sync, so a quick off and on still
    // rebuilds the fixture and begins its contacts afresh.
    cycled_ = true;
    // Contacts recorded before this point must not reach anyone any more.
    if (physics_) physics_->retireColliderId(*this);
}

void BoxCollider2D::onDestroy() {
    if (physics_) physics_->removeCollider(*this);
}

void BoxCollider2D::syncFixture(PhysicsSystem& physics) {
    if (hostStale_) {
        RigidBody2D* body = gameObject().getComponent<RigidBody2D>();
        // Also catches the same component holding a new Box2D body. The old fixture goes before
        // rigidBody_ is overwritten, because destroyFixture marks the mass of the body it leaves
        // as dirty.
        if (body != rigidBody_ || (fixture_ && body && host_ != body->body())) destroyFixture();
        rigidBody_ = body;
        if (rigidBody_) destroyOwnBody();
        hostStale_ = false;
    }
    if (cycled_) {
        destroyFixture();
        cycled_ = false;
    }
    // Only the fixture goes; a static body of its own is kept for when the collider is switched on
    // again.
    if (!live_ || gameObject().isDestroyed()) {
        destroyFixture();
        return;
    }

    const Vec2 objectPosition = gameObject().position();
    const bool finite = std::isfinite(objectPosition.x) && std::isfinite(objectPosition.y);
    if (!rigidBody_) {
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            // With a non-finite position the body starts at the origin. The bad value is still
            // recorded as synced, and it differs from any finite one, so the first finite position
            // moves the body.
            if (finite) def.position.Set(objectPosition.x, objectPosition.y);
            ownBody_ = physics.box2dWorld().CreateBody(&def);
            syncedObjectPosition_ = objectPosition;
        } else if (!(objectPosition == syncedObjectPosition_) && finite) {
            ownBody_->SetTransform(b2Vec2(objectPosition.x, objectPosition.y), 0.f);
            syncedObjectPosition_ = objectPosition;
        }
    }

    const int layer = gameObject().layer();
    if (fixture_ && (trigger_ != syncedTrigger_ || layer != syncedLayer_ ||
                     physics.filterVersion() != syncedFilterVersion_)) {
        // Mode and filter changes restart the contacts (see PhysicsSystem) rather than let Box2D end them
        // inside the step.
        destroyFixture();
    }
    if (!fixture_) {
        // Creation applies every current setting, so no dirty flag is left to handle. If there is
        // no host body yet, fixture_ stays null and the next sync tries again.
        createFixture(physics);
        return;
    }
    if (shapeDirty_) {
        // The cast holds because createFixture builds only polygon shapes.
        setBox(*static_cast<b2PolygonShape*>(fixture_->GetShape()), size_, offset_);
        // Moving the body onto itself refreshes the fixture's broad-phase box; contacts are kept.
        host_->SetTransform(host_->GetPosition(), 0.f);
        // Box2D does not recompute mass when a shape is edited in place or a density is set, so it
        // is asked for here.
        if (host_->GetType() == b2_dynamicBody) host_->ResetMassData();
        if (rigidBody_) rigidBody_->massDirty_ = true;
        shapeDirty_ = false;
    }
    if (materialDirty_) {
        fixture_->SetFriction(friction_);
        fixture_->SetRestitution(restitution_);
        if (fixture_->GetDensity() != density_) {
            fixture_->SetDensity(density_);
            if (host_->GetType() == b2_dynamicBody) host_->ResetMassData();
            if (rigidBody_) rigidBody_->massDirty_ = true;
        }
        materialDirty_ = false;
    }
}

void BoxCollider2D::createFixture(PhysicsSystem& physics) {
    host_ = rigidBody_ ? rigidBody_->body() : ownBody_;
    if (!host_) return;
    b2PolygonShape shape;
    setBox(shape, size_, offset_);
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = friction_;
    def.restitution = restitution_;
    def.restitutionThreshold = 0.f;
    def.density = density_;
    def.isSensor = trigger_;
    const int layer = gameObject().layer();
    def.filter.categoryBits = physics.layers().category(layer);
    def.filter.maskBits = physics.layers().mask(layer);
    def.userData.pointer = encodeColliderId(id_);
    fixture_ = host_->CreateFixture(&def);
    syncedTrigger_ = trigger_;
    syncedLayer_ = layer;
    syncedFilterVersion_ = physics.filterVersion();
    shapeDirty_ = false;
    materialDirty_ = false;
    if (rigidBody_) rigidBody_->massDirty_ = true;
}

void BoxCollider2D::destroyFixture() {
    if (!fixture_) return;
    // Box2D reports the touching pairs as ended here; the recorder is off outside the step, so they vanish.
    host_->DestroyFixture(fixture_);
    if (rigidBody_) rigidBody_->massDirty_ = true;
    fixture_ = nullptr;
    host_ = nullptr;
}

void BoxCollider2D::destroyOwnBody() {
    if (!ownBody_) return;
    // Destroying a body destroys its fixtures too, so the pointers are dropped first instead of
    // calling DestroyFixture.
    if (host_ == ownBody_) {
        fixture_ = nullptr;
        host_ = nullptr;
    }
    if (physics_) physics_->box2dWorld().DestroyBody(ownBody_);
    ownBody_ = nullptr;
}

void BoxCollider2D::detach() {
    // Only forgets the pointers, with no Box2D calls; with physics_ null, the destructor and
    // onDisable no longer call the system.
    physics_ = nullptr;
    fixture_ = nullptr;
    host_ = nullptr;
    ownBody_ = nullptr;
    rigidBody_ = nullptr;
    registered_ = false;
}

}  // namespace engine
