// Kind filter: picks the components of one kind out of a walk over the scene.
#pragma once

#include <typeinfo>
#include <unordered_map>

#include "engine/component.hpp"

namespace engine::sdl {

/// Picks the components of one kind out of a scene walk. dynamic_cast is the dear part of a walk over
/// every component each frame, so each concrete type is asked once and remembered (components derive
/// from Component without virtual bases, so the cast down is then a static one).
template <class T>
class KindFilter {
  public:
    KindFilter() { kinds_.reserve(128); }
    /// `component` as a T, or nullptr.
    const T* operator()(const Component* component) {
        const std::type_info* kind = &typeid(*component);
        auto it = kinds_.find(kind);
        if (it == kinds_.end()) it = kinds_.emplace(kind, dynamic_cast<const T*>(component) != nullptr).first;
        return it->second ? static_cast<const T*>(component) : nullptr;
    }

  private:
    std::unordered_map<const std::type_info*, bool> kinds_;
};

}  // namespace engine::sdl
