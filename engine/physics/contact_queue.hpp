// Contact recording: the Box2D listener that queues contacts during a step for delivery after it.
#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class b2Fixture;

namespace engine {

// ---- What a recorded contact names

/// A collider slot in the physics system plus its generation, so a freed slot reads as stale.
struct ColliderId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    friend bool operator==(const ColliderId&, const ColliderId&) = default;
};

/// The three events the game sees. Sensor pairs only ever give TriggerBegin.
enum class ContactKind : std::uint8_t { CollisionBegin, CollisionEnd, TriggerBegin };

/// One queued contact between two colliders, in the order Box2D reported it.
struct ContactEvent {
    ContactKind kind = ContactKind::CollisionBegin;
    ColliderId a;
    ColliderId b;
};

// ---- Fixture tagging

/// Packs a collider id into Box2D fixture user data.
std::uintptr_t encodeColliderId(ColliderId id);
/// Reads a collider id back; false for fixtures that carry none. Where user data is 32 bits wide only the
/// generation's low bits come back: compare generations with sameColliderGeneration.
bool decodeColliderId(std::uintptr_t data, ColliderId& out);
/// True when two generations agree in the bits fixture user data keeps.
bool sameColliderGeneration(std::uint32_t a, std::uint32_t b);

// ---- The recorder

/// Box2D listener that only records. Box2D also calls EndContact when a fixture or body is destroyed,
/// disabled or retyped outside a step; those calls are dropped (recording is on only inside the step),
/// which is what makes "a collider switched off while touching reports no end" hold.
class ContactQueue final : public b2ContactListener {
  public:
    /// Reserves room so that steady play does not allocate.
    explicit ContactQueue(std::size_t capacity = 256);

    /// Turns recording on for the duration of a Box2D step.
    void setRecording(bool on) { recording_ = on; }
    /// True while inside a step.
    bool recording() const { return recording_; }
    /// The contacts recorded since the last clear, oldest first.
    std::span<const ContactEvent> events() const { return events_; }
    /// Forgets the recorded contacts, keeping the capacity.
    void clear() { events_.clear(); }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

  private:
    void record(ContactKind kind, b2Fixture* a, b2Fixture* b);

    std::vector<ContactEvent> events_;
    bool recording_ = false;
};

}  // namespace engine
