// Rigid body component: a Box2D body that moves its scene object (velocity, kinematic, bullet, mass).
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"

class b2Body;

namespace engine {

class PhysicsSystem;

/// Settings of a rigid body, for building one in a single statement.
struct RigidBody2DDef {
    Vec2 velocity{};
    /// Moved only by its velocity and by game code; pushes dynamic bodies, is not pushed.
    bool kinematic = false;
    /// Never moves by itself (walls, bricks); wins over kinematic.
    bool isStatic = false;
    /// Continuous collision against other dynamic bodies too (always on against static and kinematic ones).
    bool bullet = false;
    /// Mass in kilograms; 0 or less means "from the colliders' area at density 1".
    float mass = 0.f;
};

/// A body that Box2D moves: dynamic unless kinematic or static; no gravity; rotation fixed.
/// The object's world position is the truth between steps: setting it teleports the body at the next step
/// (a non-finite position is not passed on: the body stays where it was).
/// Deactivating the object takes the body out of the simulation; activating it puts it back at the object's
/// position then, with the velocity it last had. Colliders on the same object are attached to this body.
class RigidBody2D : public Component {
  public:
    RigidBody2D() = default;
    explicit RigidBody2D(const RigidBody2DDef& def);
    ~RigidBody2D() override;

    // ---- Motion
    /// Velocity in units per second: the body's after a step, or the last value set since.
    Vec2 velocity() const { return velocity_; }
    /// Sets the velocity; Box2D receives it at the next step. A non-finite velocity counts as zero.
    void setVelocity(Vec2 velocity);

    // ---- Body type
    /// True when the body is kinematic.
    bool isKinematic() const { return kinematic_; }
    /// Switches between kinematic and dynamic; Box2D restarts the body's contacts silently.
    void setKinematic(bool kinematic);
    /// True when the body is static.
    bool isStatic() const { return static_; }
    /// Makes the body static (or not); a static body has no velocity.
    void setStatic(bool isStatic);
    /// True when continuous collision is on against dynamic bodies too.
    bool isBullet() const { return bullet_; }
    /// Switches Box2D's bullet flag.
    void setBullet(bool bullet);
    /// The mass set with setMass (0 = from the colliders).
    float mass() const { return mass_; }
    /// Fixes the mass (0 or less: from the colliders' area at density 1).
    void setMass(float mass);

    // ---- Engine side
    /// The Box2D body, or nullptr before the first step after awake or once the physics system is gone.
    b2Body* body() const { return body_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsSystem;
    friend class BoxCollider2D;

    /// Creates the body, applies type, enabled state, mass, velocity and teleports (before the step).
    void syncBody(PhysicsSystem& physics);
    /// Applies a fixed mass after colliders changed (before the step, after colliders synced).
    void syncMass();
    /// Copies a moved body's position and its velocity back to the object (after the step); true when it
    /// moved the object.
    bool copyBack();
    /// Destroys the Box2D body; colliders attached to it lose their fixtures.
    void destroyBody();
    /// Drops every link to the physics system (it is going away or the body was removed).
    void detach();

    PhysicsSystem* physics_ = nullptr;
    b2Body* body_ = nullptr;
    Vec2 velocity_{};
    Vec2 syncedObjectPosition_{};
    Vec2 syncedBodyPosition_{};
    float mass_ = 0.f;
    bool kinematic_ = false;
    bool static_ = false;
    bool bullet_ = false;
    bool simulated_ = false;  // between onEnable and onDisable
    bool cycled_ = false;     // disabled since the last sync: restart contacts
    bool velocityDirty_ = false;
    bool typeDirty_ = true;
    bool massDirty_ = true;
    bool registered_ = false;
};

}  // namespace engine
