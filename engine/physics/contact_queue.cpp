// Contact recording: the Box2D listener that queues contacts during a step for delivery after it.
#include "engine/physics/contact_queue.hpp"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace engine {

static_assert(sizeof(std::uintptr_t) >= 8, "collider ids are packed into 64-bit fixture user data");

std::uintptr_t encodeColliderId(ColliderId id) {
    // Slot + 1 so that zero (Box2D's default) means "not one of ours".
    return (static_cast<std::uintptr_t>(id.generation) << 32) | (static_cast<std::uintptr_t>(id.slot) + 1u);
}

bool decodeColliderId(std::uintptr_t data, ColliderId& out) {
    const auto low = static_cast<std::uint32_t>(data & 0xFFFFFFFFu);
    if (low == 0) return false;
    out.slot = low - 1u;
    out.generation = static_cast<std::uint32_t>(data >> 32);
    return true;
}

ContactQueue::ContactQueue(std::size_t capacity) { events_.reserve(capacity); }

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
