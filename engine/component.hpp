// Base class of all behaviour attached to a scene object: lifecycle callbacks, sequences, delayed calls.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/message_table.hpp"
#include "engine/sequence.hpp"

namespace engine {

class GameObject;
class World;

/// A piece of behaviour or data owned by one GameObject. Created only through GameObject::addComponent,
/// destroyed with its object. Callbacks run on the world's thread, one at a time.
class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // ---- Lifecycle callbacks ----

    /// Once, inside addComponent, before anything else (the object may be inactive).
    virtual void awake() {}
    /// Each time the component becomes active and enabled.
    virtual void onEnable() {}
    /// Each time it stops being active and enabled (also before destruction).
    virtual void onDisable() {}
    /// Once, before the first per-frame pass in which it is active and enabled.
    virtual void start() {}
    /// Every frame while active and enabled. The base version tells the world to stop calling it.
    virtual void update();
    /// Once, at the end of the frame in which its object was destroyed (or when the world goes away).
    virtual void onDestroy() {}

    // ---- Contact callbacks (delivered by the physics system after each step) ----

    /// A solid contact with `other` began.
    virtual void onCollisionEnter(GameObject& other) { (void)other; }
    /// A solid contact with `other` ended.
    virtual void onCollisionExit(GameObject& other) { (void)other; }
    /// `other` started overlapping a trigger (on either side).
    virtual void onTriggerEnter(GameObject& other) { (void)other; }

    // ---- Named messages (see message_table.hpp, ENGINE_MESSAGES) ----

    /// Runs this component's handlers of that name; true when there was one.
    virtual bool receiveMessage(std::string_view name) {
        (void)name;
        return false;
    }
    /// The handler table's own (static) copy of the name, or empty when there is no such handler.
    virtual std::string_view findMessage(std::string_view name) const {
        (void)name;
        return {};
    }

    // ---- What the UI layout looks for ----

    /// The part a component plays in the UI layout, which looks at every component of every live object on
    /// every layout: one virtual call instead of a type test for each kind.
    enum class UiPart : uint8_t { None, Graphic, Rect, Shadow, ScrollView };
    [[nodiscard]] virtual UiPart uiPart() const { return UiPart::None; }

    // ---- Identity and state ----

    /// The object this component belongs to.
    [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
    /// The world of that object.
    [[nodiscard]] World& world() const;
    /// The component's own enabled flag.
    [[nodiscard]] bool enabled() const { return enabled_; }
    /// Sets the flag; calls onEnable/onDisable when that changes whether the component is live.
    void setEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;

    // ---- Timed sequences ----

    /// Runs the sequence's first step now and owns it from then on. Refused (dead handle, a log line)
    /// while the object is inactive in the hierarchy.
    SequenceHandle startSequence(Sequence sequence);
    /// Stops one sequence of this component (nothing if it has ended).
    void stopSequence(SequenceHandle handle);
    /// Stops every sequence of this component. From inside one of them, the rest of its current step
    /// still runs; it is then never resumed.
    void stopAllSequences();
    /// True once start() has run.
    [[nodiscard]] bool started() const { return started_; }
    /// Number of this component's sequences still running.
    [[nodiscard]] uint32_t sequenceCount() const { return sequenceCount_; }

    // ---- Delayed calls by name (game clock) ----

    /// Runs this component's message handler `method` after `seconds` of game time. False (and a log line)
    /// when the component has no such handler or its object is inactive.
    bool invoke(std::string_view method, float seconds);
    /// Cancels every pending delayed call of this component.
    void cancelInvoke();
    /// Cancels the pending delayed calls of `method`.
    void cancelInvoke(std::string_view method);
    /// True while a delayed call of `method` is pending.
    [[nodiscard]] bool isInvoking(std::string_view method) const;

  private:
    friend class GameObject;
    friend class World;
    friend class SequenceScheduler;
    friend class DelayedCalls;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool wantsUpdate_ = true;
    uint64_t made_ = 0;  // its place in the world's creation order
    uint32_t sequenceCount_ = 0;
    uint32_t invokeCount_ = 0;
};

}  // namespace engine
