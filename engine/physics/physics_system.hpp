// The world's 2D physics: steps Box2D at the fixed rate and hands the step's contacts to components.
#pragma once

#include "engine/physics/collision_layers.hpp"
#include "engine/physics/contact_queue.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class b2World;

namespace engine {

class World;
class RigidBody2D;
class BoxCollider2D;

/// Owns the Box2D world (gravity off) and keeps it in step with the scene objects.
///
/// One call to step(dt):
///   1. pushes game-side changes into Box2D: bodies and colliders added, enabled or disabled; an object
///      whose world position differs from the one last synced is teleported there; velocity, kinematic,
///      static, bullet and mass changes; collider size, offset, trigger, material and layer changes;
///   2. steps Box2D (only this step can lock the Box2D world: game code never runs while it is locked);
///   3. copies the positions of moving bodies back to their objects (a body that did not move leaves its
///      object untouched, so a kinematic body with zero velocity stays exactly where it was placed);
///   4. delivers the contacts the step produced, in the order Box2D reported them, to the enabled
///      components of BOTH objects, each receiving the other object: onCollisionEnter, onCollisionExit,
///      onTriggerEnter. A contact is dropped when either collider has been disabled, deactivated or
///      destroyed since the step (also by an earlier callback of the same delivery). Changes that callbacks
///      make to bodies and colliders are applied at the next step.
///
/// Contact rules:
///   - a collider disabled (or its object deactivated or destroyed) while touching reports NO end event,
///     and when it comes back its touching pairs begin afresh;
///   - a trigger (Box2D sensor) pair reports onTriggerEnter once when the overlap starts and nothing when it
///     ends; it never reports collision begin or end. Either collider being a trigger makes the pair one;
///   - switching a collider between trigger and solid, or changing its layer, restarts its contacts: the old
///     pairs end silently and those still overlapping begin again at the next step in the new mode (a ball
///     inside a trigger brick made solid gets onCollisionEnter, is pushed out, then onCollisionExit);
///   - Box2D makes no contacts between two non-dynamic bodies: kinematic vs static and kinematic vs kinematic
///     pairs never touch (a held, kinematic ball resting on a kinematic bat reports nothing);
///   - a body teleported away from one it touches ends that contact at the next step (onCollisionExit).
class PhysicsSystem {
  public:
    /// Solver iterations per step (Box2D's recommended values).
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // ---- Life
    /// Creates an empty Box2D world with gravity off.
    explicit PhysicsSystem(World& world);
    /// Frees every Box2D body; components still registered are detached and do nothing afterwards.
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // ---- Stepping
    /// Syncs game-side changes, advances Box2D by dt seconds, copies positions back and delivers contacts.
    /// Ignored when called from inside a contact callback, and for a dt that is not a positive number.
    void step(float dt);
    /// The world this system belongs to.
    World& world() const { return world_; }
    /// Number of steps taken so far.
    std::uint64_t stepCount() const { return stepCount_; }
    /// Number of steps so far that moved at least one object (a back end knows from it that the picture
    /// changed without comparing it).
    std::uint64_t movingSteps() const { return movingSteps_; }

    // ---- Collision layers
    /// Lets colliders on layers a and b meet (or not); takes effect at the next step.
    void setLayerCollision(int layerA, int layerB, bool collide) {
        layers_.setCollision(layerA, layerB, collide);
    }
    /// Replaces the whole layer table; takes effect at the next step.
    void setLayers(const CollisionLayers& layers);
    /// The layer table in use.
    const CollisionLayers& layers() const { return layers_; }
    /// Changes whenever the table changes, so that colliders can tell their filter is stale.
    std::uint64_t filterVersion() const { return (std::uint64_t{layersEpoch_} << 32) | layers_.version(); }

    // ---- Inspection (tests, benchmarks, debug drawing)
    /// Number of Box2D bodies that currently exist.
    int bodyCount() const;
    /// Number of Box2D contacts that currently exist (touching or only close).
    int contactCount() const;
    /// The Box2D world, read-only.
    const b2World& box2d() const { return *b2world_; }

    // ---- Used by RigidBody2D and BoxCollider2D (not by game code)
    /// Starts keeping a body in step; called from its awake.
    void addBody(RigidBody2D& body);
    /// Forgets a body and destroys its Box2D body at once; called when it is destroyed.
    void removeBody(RigidBody2D& body);
    /// Starts keeping a collider in step; called from its awake.
    void addCollider(BoxCollider2D& collider);
    /// Forgets a collider and destroys its fixture at once; called when it is destroyed.
    void removeCollider(BoxCollider2D& collider);
    /// Makes ids recorded for this collider stale (its object was deactivated or the collider disabled).
    void retireColliderId(BoxCollider2D& collider);
    /// The mutable Box2D world for the components' sync code.
    b2World& box2dWorld() { return *b2world_; }

  private:
    struct ColliderSlot {
        BoxCollider2D* collider = nullptr;
        std::uint32_t generation = 1;
    };

    void syncToBox2d();
    void copyBack();
    void deliver();
    BoxCollider2D* resolve(ColliderId id) const;
    bool pairLive(ColliderId a, ColliderId b) const;
    void markCollidersOf(const RigidBody2D& body);

    World& world_;
    std::unique_ptr<b2World> b2world_;
    ContactQueue queue_;
    CollisionLayers layers_;
    std::vector<RigidBody2D*> bodies_;
    std::vector<ColliderSlot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint32_t layersEpoch_ = 0;
    std::uint64_t stepCount_ = 0;
    std::uint64_t movingSteps_ = 0;
    bool stepping_ = false;
    bool delivering_ = false;
};

}  // namespace engine
