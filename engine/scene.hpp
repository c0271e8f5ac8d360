// Scenes: named builder functions; a load replaces every object that is not marked to survive.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

/// Builds a scene's objects into the world (runs at the end of the frame that asked for the load).
using SceneBuilder = std::function<void(World& world)>;

/// Name -> builder table of one world.
class SceneRegistry {
  public:
    /// Registers (or replaces) the builder of a scene.
    void add(std::string name, SceneBuilder builder);
    /// The builder of that scene, or nullptr.
    [[nodiscard]] const SceneBuilder* find(std::string_view name) const;
    /// Registered scene names in registration order.
    [[nodiscard]] std::vector<std::string> names() const;

  private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
