// Kind filter: picks the components of one kind out of a walk over the scene.
#pragma once

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/component.hpp"

namespace engine::sdl {

/// Picks the components of one kind out of a scene walk. dynamic_cast is the dear part of a walk over
/// every component each frame, so each concrete type is asked once and remembered (components derive
/// from Component without virtual bases, so the cast down is then a static one). The answers sit in a
/// sorted array with room for every component type the game has, so a type met for the first time in the
/// middle of play allocates nothing.
template <class T>
class KindFilter {
  public:
    KindFilter() { kinds_.reserve(256); }
    /// `component` as a T, or nullptr.
    const T* operator()(const Component* component) {
        const std::type_info* kind = &typeid(*component);
        auto it = std::lower_bound(
            kinds_.begin(), kinds_.end(), kind,
            [](const Entry& e, const std::type_info* k) { return std::less<>{}(e.first, k); });
        if (it == kinds_.end() || it->first != kind)
            it = kinds_.insert(it, Entry{kind, dynamic_cast<const T*>(component) != nullptr});
        return it->second ? static_cast<const T*>(component) : nullptr;
    }

  private:
    using Entry = std::pair<const std::type_info*, bool>;
    std::vector<Entry> kinds_;
};

}  // namespace engine::sdl
