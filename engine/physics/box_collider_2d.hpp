// Box collider component: an axis-aligned Box2D box fixture on its object's body, solid or trigger.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/physics/contact_queue.hpp"

#include <cstdint>

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsSystem;
class RigidBody2D;

/// Smallest box side; smaller or invalid sizes are raised to it so Box2D never sees a degenerate box.
inline constexpr float kMinColliderSide = 0.01f;

/// Settings of a box collider, for building one in a single statement.
struct BoxCollider2DDef {
    /// Width and height in world units.
    Vec2 size{1.f, 1.f};
    /// Centre of the box relative to the object's position, in world units.
    Vec2 offset{};
    /// A trigger (Box2D sensor) reports onTriggerEnter and lets bodies pass.
    bool trigger = false;
    /// Balls and ships slide without friction and bounce back fully; the game restores speeds anyway.
    float friction = 0.f;
    float restitution = 1.f;
    /// Used for the body's mass unless the rigid body fixes it.
    float density = 1.f;
};

/// A box on the object's RigidBody2D, or on a static body of its own when the object has none (walls,
/// top, ground). The size is in world units: the object's scale does NOT apply. The component's enabled
/// flag switches the collider on and off. The collision layer is the object's layer(); the filter comes from
/// the physics system's layer table. Restitution applies at any speed (Box2D threshold 0), so slow balls
/// bounce too. All changes reach Box2D at the next step; see PhysicsSystem for the contact rules.
class BoxCollider2D : public Component {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(const BoxCollider2DDef& def);
    ~BoxCollider2D() override;

    // ---- Shape
    /// Width and height in world units (not scaled by the object).
    Vec2 size() const { return size_; }
    /// Sets the size; sides below kMinColliderSide (or not finite) are raised to it. Contacts are kept.
    void setSize(Vec2 size);
    /// Centre of the box relative to the object.
    Vec2 offset() const { return offset_; }
    /// Moves the box relative to the object. Contacts are kept.
    void setOffset(Vec2 offset);

    // ---- Mode
    /// True when the collider is a trigger (Box2D sensor).
    bool isTrigger() const { return trigger_; }
    /// Switches between trigger and solid; restarts this collider's contacts (see PhysicsSystem).
    void setTrigger(bool trigger);

    // ---- Material
    float friction() const { return friction_; }
    /// Friction for contacts that begin from now on.
    void setFriction(float friction);
    float restitution() const { return restitution_; }
    /// Restitution for contacts that begin from now on.
    void setRestitution(float restitution);
    float density() const { return density_; }
    /// Density for the body's mass; applies at the next step.
    void setDensity(float density);

    // ---- Engine side
    /// The Box2D fixture, or nullptr while the collider is off or not yet synced.
    b2Fixture* fixture() const { return fixture_; }
    /// The id contacts carry for this collider (changes each time it is switched off).
    ColliderId id() const { return id_; }
    /// True between onEnable and onDisable: the collider takes part in the simulation.
    bool live() const { return live_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsSystem;
    friend class RigidBody2D;

    /// Makes the fixture match the settings and the object (before the step, after bodies synced).
    void syncFixture(PhysicsSystem& physics);
    void createFixture(PhysicsSystem& physics);
    void destroyFixture();
    /// Forgets the fixture because Box2D destroyed it with its body.
    void fixtureLostWithBody() {
        fixture_ = nullptr;
        host_ = nullptr;
    }
    /// Looks the object's rigid body up again at the next sync.
    void markHostStale() { hostStale_ = true; }
    void destroyOwnBody();
    void detach();

    PhysicsSystem* physics_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* host_ = nullptr;     // the body the fixture is on
    b2Body* ownBody_ = nullptr;  // static body used when the object has no rigid body
    RigidBody2D* rigidBody_ = nullptr;
    ColliderId id_{};
    Vec2 size_{1.f, 1.f};
    Vec2 offset_{};
    Vec2 syncedObjectPosition_{};
    float friction_ = 0.f;
    float restitution_ = 1.f;
    float density_ = 1.f;
    int syncedLayer_ = 0;
    std::uint64_t syncedFilterVersion_ = 0;
    bool trigger_ = false;
    bool syncedTrigger_ = false;
    bool live_ = false;
    bool cycled_ = false;
    bool hostStale_ = true;
    bool shapeDirty_ = false;
    bool materialDirty_ = false;
    bool registered_ = false;
};

}  // namespace engine
