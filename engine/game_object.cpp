// Scene objects: hierarchy edits, activation propagation, transforms and message dispatch.
#include "engine/game_object.hpp"

#include <algorithm>
#include <string>

#include "engine/world.hpp"

namespace engine {

ObjectHandle::ObjectHandle(const GameObject* object) {
    if (object != nullptr) *this = object->handle();
}

GameObject* ObjectHandle::get() const {
    World* world = detail::lookupWorld(world_);
    // The world is looked up by id on each call instead of being held by pointer, so a handle may
    // outlive its world and then yields nullptr.
    return world != nullptr ? world->resolve(index_, generation_) : nullptr;
}

GameObject::GameObject(World& world, std::string name, uint32_t index, uint32_t generation)
    : world_(&world), name_(std::move(name)), index_(index), generation_(generation) {}

GameObject::~GameObject() {
    // Components go in reverse order of attachment, so one added later is deleted while those
    // added before it still exist. Children are not deleted here.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) delete *it;
}

ObjectHandle GameObject::handle() const {
    return ObjectHandle(world_->id(), index_, generation_);
}

// ---- Hierarchy ----

std::vector<GameObject*>& GameObject::siblings() {
    // The list that holds this object. It follows parent_, so a caller that changes parent_ must
    // fetch it again.
    return parent_ != nullptr ? parent_->children_ : world_->roots_;
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    if (parent != nullptr && parent->world_ != world_) {
        world_->log().line("setParent: \"" + name_ + "\" cannot move to another world");
        return;
    }
    // A cycle in the parent links would keep the ancestor walks in isDescendantOf and lossyScale
    // from ever ending.
    if (parent == this || (parent != nullptr && parent->isDescendantOf(*this))) {
        world_->log().line("setParent: \"" + name_ + "\" cannot be moved under itself or its descendant");
        return;
    }
    // Both values are computed through the old parent chain, so they must be read before parent_
    // changes.
    const Vec2 worldPosition = position();
    const Vec2 worldScale = lossyScale();
    // Unlinking must use the old parent's list; after parent_ is assigned, siblings() returns the
    // new one.
    auto& oldSiblings = siblings();
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), this));
    parent_ = parent;
    siblings().push_back(this);
    if (keepWorldPosition) {
        setPosition(worldPosition);
        if (parent_ != nullptr) {
            // Dividing by the new parent's scale undoes it: a world scale of 3 under a parent
            // scale of 2 becomes a local 1.5. A zero axis cannot be undone and keeps its local
            // value.
            const Vec2 ps = parent_->lossyScale();
            localScale_ = {ps.x != 0.f ? worldScale.x / ps.x : localScale_.x,
                           ps.y != 0.f ? worldScale.y / ps.y : localScale_.y};
        } else {
            localScale_ = worldScale;
        }
    }
    // Moving under an inactive parent deactivates the object, and moving out can activate it. This
    // comes last, so the callbacks see the new parent and transform.
    const bool nowActive = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (nowActive != activeInHierarchy_) propagateActivation(nowActive);
}

size_t GameObject::siblingIndex() const {
    const auto& list = parent_ != nullptr ? parent_->children_ : world_->roots_;
    return static_cast<size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void GameObject::setSiblingIndex(size_t index) {
    auto& list = siblings();
    // Removed before clamping, so the limit is the count of the other siblings: among three
    // objects, index 9 becomes 2, the last place.
    list.erase(std::find(list.begin(), list.end(), this));
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (GameObject* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// ---- Activation ----

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only the own flag changes and no callback runs; the flag counts
    // once the parent is activated and walks its children.
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
    if (parentActive) propagateActivation(active);
}

void GameObject::propagateActivation(bool active) {
    // Pre-order, each object's components before its children. Children are walked by index and re-checked,
    // because a callback may reparent or toggle objects while we walk.
    if (activeInHierarchy_ == active) return;
    // Set before any callback, so handlers read the new state and a nested call with the same
    // value returns at once.
    activeInHierarchy_ = active;
    if (active) world_->noteEnabled();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (active) {
            // The hierarchy flag is tested again for each component, because an earlier onEnable
            // may have deactivated this object.
            if (c->enabled_ && activeInHierarchy_) c->onEnable();
        } else {
            // onDisable is for enabled components only, but sequences and delayed calls are
            // stopped for disabled ones too. Stopping comes second, so work started inside
            // onDisable is covered as well.
            if (c->enabled_) c->onDisable();
            c->stopAllSequences();
            c->cancelInvoke();
        }
    }
    if (activeInHierarchy_ != active) return;  // a callback flipped us back; it propagated already
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i];
        // A child with its own flag off is inactive whatever its parent does, so its whole subtree
        // is skipped.
        if (child->activeSelf_) child->propagateActivation(active);
    }
}

// ---- Transform ----

Vec2 GameObject::lossyScale() const {
    Vec2 s = localScale_;
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_) s = s * p->localScale_;
    return s;
}

Vec2 GameObject::position() const {
    if (parent_ == nullptr) return localPosition_;
    // Recurses to the root without caching. With the parent at x = 10 and scale 2, a local x of 3
    // lies at 16.
    return parent_->position() + parent_->lossyScale() * localPosition_;
}

void GameObject::setPosition(Vec2 position) {
    if (parent_ == nullptr) {
        localPosition_ = position;
        return;
    }
    // Inverse of position(): with the parent at x = 10 and scale 2, a world x of 16 gives (16 -
    // 10) / 2 = 3.
    const Vec2 origin = parent_->position();
    const Vec2 scale = parent_->lossyScale();
    localPosition_ = {scale.x != 0.f ? (position.x - origin.x) / scale.x : localPosition_.x,
                      scale.y != 0.f ? (position.y - origin.y) / scale.y : localPosition_.y};
}

// ---- Components ----

Component& GameObject::adoptComponent(std::unique_ptr<Component> component) {
    // Attaches without calling awake(), which lets addComponentWith run its init step in between.
    // From release() on, components_ owns the object and the destructor deletes it.
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(component.release());
    world_->registerComponent(c);
    return c;
}

void GameObject::awakenComponent(Component& component) {
    component.awake();
    // Asked after awake(), which may itself have disabled the component or deactivated the object.
    if (component.isActiveAndEnabled()) component.onEnable();
}

// ---- Messages ----

bool GameObject::sendMessage(std::string_view name) {
    bool handled = false;
    // Index loops: a handler may add components or reparent objects; destruction is deferred, so every
    // object on the way stays valid for the whole dispatch.
    for (GameObject* object = this; object != nullptr; object = object->parent_) {
        // The size is read on each pass, so a component added by a handler to this object gets the
        // same message. Likewise parent_ is read after the handlers, so reparenting changes the
        // route.
        for (size_t i = 0; i < object->components_.size(); ++i) {
            if (object->components_[i]->receiveMessage(name)) handled = true;
        }
    }
    if (!handled) {
        std::string line = "SendMessage \"";
        line.append(name);
        line += "\" from \"" + name_ + "\" has no receiver";
        world_->log().line(line);
    }
    return handled;
}

// ---- Lifetime ----

void GameObject::destroy() {
    if (destroyed_) return;
    // The whole subtree is marked at once, but only this object is queued. A later destroy() on a
    // descendant then returns early and adds no second entry.
    markDestroyed();
    world_->pendingDestroy_.push_back({index_, generation_});
}

void GameObject::markDestroyed() {
    destroyed_ = true;
    for (GameObject* child : children_) child->markDestroyed();
}

}  // namespace engine
