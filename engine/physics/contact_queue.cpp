// Contact recording: the Box2D listener that queues contacts during a step for delivery after it.
#include "engine/physics/contact_queue.hpp"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace engine {

// Fixture user data is a pointer's width. With 64 bits the generation takes the high half. With 32 (the
// browser build) the slot takes 20 bits and the generation 12: a contact is delivered after the step that
// made it, long before its slot could be reused 4,096 times.
constexpr bool kWideUserData = sizeof(std::uintptr_t) >= 8;
constexpr int kSlotBits = kWideUserData ? 32 : 20;
constexpr std::uintptr_t kSlotMask = (std::uintptr_t{1} << kSlotBits) - 1u;

std::uintptr_t encodeColliderId(ColliderId id) {
    // Slot + 1 so that zero (Box2D's default) means "not one of ours".
    const auto slot = static_cast<std::uintptr_t>(id.slot) + 1u;
    return (static_cast<std::uintptr_t>(id.generation) << kSlotBits) | (slot & kSlotMask);
}

bool decodeColliderId(std::uintptr_t data, ColliderId& out) {
    const auto low = static_cast<std::uint32_t>(data & kSlotMask);
    if (low == 0) return false;
    out.slot = low - 1u;
    out.generation = static_cast<std::uint32_t>(data >> kSlotBits);
    return true;
}

bool sameColliderGeneration(std::uint32_t a, std::uint32_t b) {
    constexpr std::uint32_t kKept = kWideUserData ? 0xFFFFFFFFu : (1u << (32 - kSlotBits)) - 1u;
    return (a & kKept) == (b & kKept);
}

ContactQueue::ContactQueue(std::size_t capacity) {
    events_.reserve(capacity);
}

void ContactQueue::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    record(a->IsSensor() || b->IsSensor() ? ContactKind::TriggerBegin : ContactKind::CollisionBegin, a, b);
}

void ContactQueue::EndContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // The game has no "trigger exit": sensor pairs end silently.
    if (a->IsSensor() || b->IsSensor()) return;
    record(ContactKind::CollisionEnd, a, b);
}

void ContactQueue::record(ContactKind kind, b2Fixture* a, b2Fixture* b) {
    if (!recording_) return;
    ContactEvent event;
    event.kind = kind;
    if (!decodeColliderId(a->GetUserData().pointer, event.a)) return;
    if (!decodeColliderId(b->GetUserData().pointer, event.b)) return;
    events_.push_back(event);
}

}  // namespace engine
