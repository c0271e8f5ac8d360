// The spawn pool: ready-made inactive instances per template, handed out activated and returned by
// deactivation.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/handle.hpp"

namespace engine {

class GameObject;
class World;

/// A named factory of one kind of object tree. The build function runs only at preload and growth; it
/// should return an inactive root (the pool deactivates it otherwise).
struct Template {
    std::string name;
    std::function<GameObject&(World&)> build;
};

/// Per-world pool. Templates are referenced by address and must outlive their registration (the world
/// clears the pool on every scene load).
class SpawnPool {
  public:
    explicit SpawnPool(World& world);

    /// Registers a template with the number of instances to make in advance (again: updates the count).
    void registerTemplate(const Template& tmpl, size_t preload);
    /// Makes the missing preload instances of every registered template.
    void preloadAll();
    /// The next instance of `tmpl` that is not in play (inactive in the hierarchy), activated. An instance
    /// still parented under an inactive object is first moved to the root (its world position kept). When
    /// all are in play the pool doubles that template's instances. nullptr for an unregistered template.
    GameObject* spawn(const Template& tmpl);
    /// Instances made so far for `tmpl` and still existing (0 when unregistered).
    [[nodiscard]] size_t instanceCount(const Template& tmpl) const;
    /// True when `tmpl` is registered.
    [[nodiscard]] bool isRegistered(const Template& tmpl) const;
    /// Forgets every template and instance (their objects are left to the scene).
    void clear();

  private:
    struct Entry {
        const Template* tmpl;
        size_t preload;
        std::vector<ObjectHandle> instances;
        size_t cursor = 0;
    };

    Entry* find(const Template& tmpl);
    const Entry* find(const Template& tmpl) const;
    void grow(Entry& entry, size_t count);

    World& world_;
    std::vector<Entry> entries_;
};

}  // namespace engine
