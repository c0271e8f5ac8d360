// Shared helpers of the physics tests: a contact-logging component and builders for boxes and walls.
#pragma once

#include "engine/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigid_body_2d.hpp"
#include "engine/world.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine::physics_test {

inline constexpr float kStep = 0.02f;

enum class Event { Enter, Exit, Trigger };

/// One callback as a component saw it.
struct Seen {
    Event event;
    std::string other;
    bool bothLive;  // both objects active and not destroyed when the callback ran
    friend bool operator==(const Seen& a, const Seen& b) {
        return a.event == b.event && a.other == b.other && a.bothLive == b.bothLive;
    }
};

inline const char* eventName(Event e) {
    switch (e) {
        case Event::Enter:
            return "Enter";
        case Event::Exit:
            return "Exit";
        case Event::Trigger:
            return "Trigger";
    }
    return "?";
}

inline void PrintTo(const Seen& s, std::ostream* os) {
    *os << eventName(s.event) << "(" << s.other << (s.bothLive ? "" : ", dead") << ")";
}

/// Records every contact callback; an optional hook runs after recording.
class ContactLog : public Component {
  public:
    std::vector<Seen> seen;
    std::function<void(Event, GameObject&)> hook;

    void onCollisionEnter(GameObject& other) override { record(Event::Enter, other); }
    void onCollisionExit(GameObject& other) override { record(Event::Exit, other); }
    void onTriggerEnter(GameObject& other) override { record(Event::Trigger, other); }

    int count(Event e) const {
        int n = 0;
        for (const Seen& s : seen) n += s.event == e ? 1 : 0;
        return n;
    }

  private:
    void record(Event e, GameObject& other) {
        const bool live = gameObject().activeInHierarchy() && !gameObject().isDestroyed() &&
                          other.activeInHierarchy() && !other.isDestroyed();
        seen.push_back({e, other.name(), live});
        if (hook) hook(e, other);
    }
};

/// A static collider without a rigid body (wall, top, ground).
inline GameObject& makeWall(World& world, const std::string& name, Vec2 position, Vec2 size,
                            bool trigger = false) {
    GameObject& object = world.createObject(name);
    object.setPosition(position);
    object.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = size, .trigger = trigger});
    object.addComponent<ContactLog>();
    return object;
}

/// A box with a rigid body (dynamic unless the def says otherwise).
inline GameObject& makeBox(World& world, const std::string& name, Vec2 position, Vec2 size,
                           RigidBody2DDef body, bool trigger = false) {
    GameObject& object = world.createObject(name);
    object.setPosition(position);
    object.addComponent<RigidBody2D>(body);
    object.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = size, .trigger = trigger});
    object.addComponent<ContactLog>();
    return object;
}

/// The component, which the test set up; aborting on a missing one keeps the tests honest.
template <class T>
T& required(GameObject& object) {
    T* component = object.getComponent<T>();
    if (!component) std::abort();
    return *component;
}
inline ContactLog& logOf(GameObject& object) {
    return required<ContactLog>(object);
}
inline RigidBody2D& bodyOf(GameObject& object) {
    return required<RigidBody2D>(object);
}
inline BoxCollider2D& colliderOf(GameObject& object) {
    return required<BoxCollider2D>(object);
}

inline void stepPhysics(World& world, int steps) {
    for (int i = 0; i < steps; ++i) world.physics().step(kStep);
}

}  // namespace engine::physics_test
