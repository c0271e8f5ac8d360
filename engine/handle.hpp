// Generation-checked references to scene objects and their components, safe to hold past the target's life.
#pragma once

#include <cstdint>

#include "engine/world_registry.hpp"

namespace engine {

class GameObject;
class World;

// ---- Object handle ----

/// A weak reference to a GameObject. It reads as dead once the object is destroyed (from the moment
/// destroy() is called) or once its world is gone. Copying is free; a default handle is dead.
class ObjectHandle {
  public:
    ObjectHandle() = default;
    /// Handle of an object (dead handle for nullptr).
    explicit ObjectHandle(const GameObject* object);

    /// The object, or nullptr when it is destroyed or its world is gone.
    [[nodiscard]] GameObject* get() const;
    /// True while get() would return the object.
    [[nodiscard]] bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    GameObject* operator->() const { return get(); }
    /// The world the handle was made in (it may be gone).
    [[nodiscard]] detail::WorldId worldId() const { return world_; }

    /// Same target (dead handles compare by their stored identity).
    friend bool operator==(const ObjectHandle& a, const ObjectHandle& b) {
        return a.world_.serial == b.world_.serial && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

  private:
    friend class World;
    friend class GameObject;
    ObjectHandle(detail::WorldId world, uint32_t index, uint32_t generation)
        : world_(world), index_(index), generation_(generation) {}

    detail::WorldId world_{};
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
