// Scene registry: a short list searched by name.
#include "engine/scene.hpp"

namespace engine {

// Keeps scenes in a vector searched from the front; adding a known name swaps its builder in
// place, so names stay unique and keep their first position.
void SceneRegistry::add(std::string name, SceneBuilder builder) {
    for (auto& e : entries_) {
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    }
    entries_.push_back({std::move(name), std::move(builder)});
}

// The result points into the vector, so adding a new name later can invalidate it.
const SceneBuilder* SceneRegistry::find(std::string_view name) const {
    for (const auto& e : entries_) {
        if (e.name == name) return &e.builder;
    }
    return nullptr;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

}  // namespace engine
