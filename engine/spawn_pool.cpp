// Spawn pool: round-robin search for a free instance, doubling when every instance is in play.
#include "engine/spawn_pool.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

SpawnPool::SpawnPool(World& world) : world_(world) {}

SpawnPool::Entry* SpawnPool::find(const Template& tmpl) {
    for (auto& e : entries_) {
        // Templates are matched by address, so two with the same name are still separate entries.
        if (e.tmpl == &tmpl) return &e;
    }
    return nullptr;
}

const SpawnPool::Entry* SpawnPool::find(const Template& tmpl) const {
    for (const auto& e : entries_) {
        if (e.tmpl == &tmpl) return &e;
    }
    return nullptr;
}

void SpawnPool::registerTemplate(const Template& tmpl, size_t preload) {
    if (Entry* e = find(tmpl)) {
        // Existing instances are kept; a higher count takes effect at the next preloadAll().
        e->preload = preload;
        return;
    }
    entries_.push_back({&tmpl, preload, {}, 0});
}

bool SpawnPool::isRegistered(const Template& tmpl) const {
    return find(tmpl) != nullptr;
}

void SpawnPool::grow(Entry& entry, size_t count) {
    // Calling an empty std::function would throw. Adding nothing instead lets spawn() notice the
    // unchanged size and return nullptr.
    if (!entry.tmpl->build) return;
    entry.instances.reserve(entry.instances.size() + count);
    for (size_t i = 0; i < count; ++i) {
        GameObject& object = entry.tmpl->build(world_);
        object.setActive(false);
        entry.instances.push_back(object.handle());
    }
}

void SpawnPool::preloadAll() {
    for (auto& e : entries_) {
        // Dead handles go first so that only living instances count: with a preload of 10 and 3
        // destroyed, 3 are built.
        std::erase_if(e.instances, [](const ObjectHandle& h) { return !h.alive(); });
        if (e.instances.size() < e.preload) grow(e, e.preload - e.instances.size());
    }
}

GameObject* SpawnPool::spawn(const Template& tmpl) {
    Entry* entry = find(tmpl);
    if (entry == nullptr) return nullptr;
    GameObject* chosen = nullptr;
    const size_t n = entry->instances.size();
    for (size_t k = 0; k < n && chosen == nullptr; ++k) {
        // The search starts after the last instance handed out and wraps: with 4 instances and
        // cursor 3 it tries 3, 0, 1, 2. The modulo also copes with a cursor left past the end
        // after dead handles were erased.
        const size_t i = (entry->cursor + k) % n;
        GameObject* object = entry->instances[i].get();
        if (object != nullptr && !object->activeInHierarchy()) {
            chosen = object;
            entry->cursor = (i + 1) % n;
        }
    }
    if (chosen == nullptr) {
        // Everything is in play (or was destroyed by hand): drop the dead and double.
        std::erase_if(entry->instances, [](const ObjectHandle& h) { return !h.alive(); });
        const size_t before = entry->instances.size();
        // Four living instances become eight, and an empty pool gets its first one.
        grow(*entry, std::max<size_t>(before, 1));
        if (entry->instances.size() == before) return nullptr;  // the template built nothing
        chosen = entry->instances[before].get();
        // The first new instance is used now, so growing from 4 to 8 takes index 4 and leaves the
        // cursor at 5.
        entry->cursor = (before + 1) % entry->instances.size();
    }
    if (chosen->parent() != nullptr && !chosen->parent()->activeInHierarchy()) {
        // Left under an object that went back to the pool: it is free again, so take it out.
        chosen->setParent(nullptr, true);
    }
    // This must follow the reparenting, because an object under an inactive parent would stay
    // inactive in the hierarchy.
    chosen->setActive(true);
    return chosen;
}

size_t SpawnPool::instanceCount(const Template& tmpl) const {
    const Entry* e = find(tmpl);
    if (e == nullptr) return 0;
    return static_cast<size_t>(std::count_if(e->instances.begin(), e->instances.end(),
                                             [](const ObjectHandle& h) { return h.alive(); }));
}

void SpawnPool::clear() {
    // Only the handles are dropped; the objects themselves are not destroyed.
    entries_.clear();
}

}  // namespace engine
