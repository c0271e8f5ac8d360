// Scene objects: name, hierarchy, activation, 2D transform, layer and tag, and the components they own.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace engine {

class World;

/// A node of the scene. Created only by World::createObject and owned by the world; it is freed at the end
/// of the frame in which it is destroyed, or with its world. Positions are 2D; there is no rotation, so
/// world position = parent's world position + parent's lossy scale * local position.
class GameObject {
  public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // ---- Identity ----

    /// The object's name (not unique).
    [[nodiscard]] const std::string& name() const { return name_; }
    /// Renames the object.
    void setName(std::string name) { name_ = std::move(name); }
    /// The world that owns the object.
    [[nodiscard]] World& world() const { return *world_; }
    /// A weak handle to this object.
    [[nodiscard]] ObjectHandle handle() const;

    // ---- Hierarchy ----

    /// Parent object, or nullptr for a root.
    [[nodiscard]] GameObject* parent() const { return parent_; }
    /// Children in their sibling order.
    [[nodiscard]] const std::vector<GameObject*>& children() const { return children_; }
    /// Makes room for `count` children, so that attaching that many later (a pooled object's effects)
    /// does not allocate.
    void reserveChildren(size_t count) { children_.reserve(count); }
    /// Moves the object under `parent` (nullptr: make it a root), appended as the last child. With
    /// keepWorldPosition the world position and lossy scale are kept, otherwise the local ones. Refused
    /// (a log line) when `parent` is this object, one of its descendants, or in another world.
    void setParent(GameObject* parent, bool keepWorldPosition = true);
    /// Index among its siblings (or among the world's roots).
    [[nodiscard]] size_t siblingIndex() const;
    /// Moves the object to that index among its siblings (clamped to the last place).
    void setSiblingIndex(size_t index);
    /// The first direct child with that name, or nullptr.
    [[nodiscard]] GameObject* findChild(std::string_view name) const;
    /// True when `ancestor` is this object's parent, grandparent, ...
    [[nodiscard]] bool isDescendantOf(const GameObject& ancestor) const;

    // ---- Activation ----

    /// The object's own active flag.
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its ancestors.
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Sets the own flag. Deactivation, for this object and each descendant that was active, pre-order:
    /// onDisable of its enabled components, then their sequences and delayed calls are stopped. Activation:
    /// onEnable of enabled components; start runs before the next per-frame pass for those never started.
    /// Tweens are not touched either way.
    void setActive(bool active);

    // ---- Transform ----

    /// World position.
    [[nodiscard]] Vec2 position() const;
    /// Sets the world position (a zero parent scale on an axis keeps that local coordinate).
    void setPosition(Vec2 position);
    /// Position relative to the parent, in the parent's scaled units.
    [[nodiscard]] Vec2 localPosition() const { return localPosition_; }
    /// Sets the local position.
    void setLocalPosition(Vec2 position) { localPosition_ = position; }
    /// Scale relative to the parent.
    [[nodiscard]] Vec2 localScale() const { return localScale_; }
    /// Sets the local scale.
    void setLocalScale(Vec2 scale) { localScale_ = scale; }
    /// Product of the local scales of this object and all its ancestors.
    [[nodiscard]] Vec2 lossyScale() const;

    // ---- Layer and tag ----

    /// Collision / drawing layer index (0 by default).
    [[nodiscard]] int layer() const { return layer_; }
    /// Sets the layer index.
    void setLayer(int layer) { layer_ = layer; }
    /// Tag ("Untagged" by default).
    [[nodiscard]] const std::string& tag() const { return tag_; }
    /// Sets the tag.
    void setTag(std::string tag) { tag_ = std::move(tag); }
    /// True when the tag equals `tag`.
    [[nodiscard]] bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // ---- Components ----

    /// Creates a T from args and attaches it; awake() runs at once, then onEnable() if live.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    /// Creates a default T, runs init(T&) (scene wiring) and then awake() and onEnable().
    template <class T, class Init>
    T& addComponentWith(Init&& init);
    /// The first component of type T (or derived), or nullptr.
    template <class T>
    [[nodiscard]] T* getComponent() const;
    /// The first T on this object or below it, depth-first with each object before its children,
    /// active or not.
    template <class T>
    [[nodiscard]] T* getComponentInChildren() const;
    /// Appends every T on this object to `out`.
    template <class T>
    void getComponents(std::vector<T*>& out) const;
    /// Appends every T on this object and below it (same order as getComponentInChildren) to `out`.
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out) const;
    /// All components in the order they were added.
    [[nodiscard]] std::span<Component* const> components() const { return components_; }

    // ---- Named messages ----

    /// Delivers the message to every component of this object that handles it, then to each ancestor's,
    /// synchronously (whether enabled or not). Returns false and writes one line to the world's log when
    /// nobody handled it.
    bool sendMessage(std::string_view name);

    // ---- Lifetime ----

    /// True when the object (as a root, or through its root) is kept across scene loads.
    [[nodiscard]] bool survivesSceneLoad() const { return survivesSceneLoad_; }
    /// Marks the object to be kept across scene loads (the flag of its root decides).
    void setSurvivesSceneLoad(bool survives) { survivesSceneLoad_ = survives; }
    /// Destroys the object and its descendants at the end of the frame: handles go dead at once,
    /// onDisable and onDestroy run then.
    void destroy();
    /// True once destroy() has been called (on it or an ancestor).
    [[nodiscard]] bool isDestroyed() const { return destroyed_; }

  private:
    friend class World;
    GameObject(World& world, std::string name, uint32_t index, uint32_t generation);

    Component& adoptComponent(std::unique_ptr<Component> component);
    void awakenComponent(Component& component);
    void propagateActivation(bool active);
    void markDestroyed();
    std::vector<GameObject*>& siblings();
    template <class T>
    T* findInChildren() const;
    template <class T>
    void collectInChildren(std::vector<T*>& out) const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<Component*> components_;  // owned
    Vec2 localPosition_{};
    Vec2 localScale_{1.f, 1.f};
    int layer_ = 0;
    uint32_t index_;
    uint32_t generation_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesSceneLoad_ = false;
    bool destroyed_ = false;
    bool notified_ = false;  // onDestroy has run (end of the frame it was destroyed in)
};

// ---- Template implementations ----

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto& component = static_cast<T&>(adoptComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    awakenComponent(component);
    return component;
}

template <class T, class Init>
T& GameObject::addComponentWith(Init&& init) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto& component = static_cast<T&>(adoptComponent(std::make_unique<T>()));
    std::forward<Init>(init)(component);
    awakenComponent(component);
    return component;
}

template <class T>
T* GameObject::getComponent() const {
    for (Component* c : components_) {
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::findInChildren() const {
    if (T* t = getComponent<T>()) return t;
    for (const GameObject* child : children_) {
        if (T* t = child->findInChildren<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren() const {
    return findInChildren<T>();
}

template <class T>
void GameObject::getComponents(std::vector<T*>& out) const {
    for (Component* c : components_) {
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out) const {
    getComponents<T>(out);
    for (const GameObject* child : children_) child->collectInChildren<T>(out);
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out) const {
    collectInChildren<T>(out);
}

}  // namespace engine
