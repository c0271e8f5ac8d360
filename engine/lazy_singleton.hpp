// CLazySingleton<T>: base of components a scene holds one of; Instance() finds and caches it on demand.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/world.hpp"

namespace engine {

/// Derive as `class CGame : public engine::CLazySingleton<CGame>`. Instance() returns the cached instance;
/// when the cache is empty, dead, or from another world, it first searches the current world (roots in
/// order, depth-first) for an active object carrying a T and caches what it finds, which may be nothing.
/// The cache is per thread, like World::current().
template <class T>
class CLazySingleton : public Component {
  public:
    /// The scene's T, or nullptr when there is none (or no current world).
    static T* Instance() {
        World* world = World::current();
        if (world == nullptr) return nullptr;
        if (cache_.handle().worldId().serial == world->id().serial) {
            if (T* cached = cache_.get()) return cached;
        }
        cache_ = Ref<T>(world->template findObjectOfType<T>());
        return cache_.get();
    }

  private:
    static inline thread_local Ref<T> cache_;
};

}  // namespace engine
