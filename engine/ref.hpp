// Ref<T>: a component pointer guarded by its object's handle, for references that may outlive the target.
#pragma once

#include "engine/game_object.hpp"
#include "engine/handle.hpp"

namespace engine {

/// Weak reference to a component of type T. Reads as empty once the component's object is destroyed or its
/// world is gone (components live exactly as long as their object).
template <class T>
class Ref {
  public:
    Ref() = default;
    /// Reference to `component` (empty for nullptr).
    Ref(T* component)  // NOLINT(google-explicit-constructor): reads like a pointer assignment
        : handle_(component ? ObjectHandle(&component->gameObject()) : ObjectHandle()),
          component_(component) {}

    /// The component, or nullptr when it is gone.
    [[nodiscard]] T* get() const { return handle_.alive() ? component_ : nullptr; }
    /// True while get() would return the component.
    [[nodiscard]] bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    /// Handle of the component's object.
    [[nodiscard]] const ObjectHandle& handle() const { return handle_; }
    /// Forgets the target.
    void reset() { *this = Ref(); }

  private:
    ObjectHandle handle_;
    T* component_ = nullptr;
};

}  // namespace engine
