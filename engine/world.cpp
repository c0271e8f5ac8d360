// The world: object storage, the frame order, end-of-frame destruction and scene loads.
#include "engine/world.hpp"

#include <algorithm>

#include "engine/camera.hpp"
#include "engine/device.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/texts/texts.hpp"

namespace engine {
namespace {
thread_local World* tCurrentWorld = nullptr;
}  // namespace

World::World()
    : id_(detail::registerWorld(this)),
      sequences_(*this),
      delayedCalls_(*this),
      tweens_(*this),
      pool_(*this),
      ui_(*this),
      headlessDevice_(std::make_unique<HeadlessDevice>()),
      english_(std::make_unique<Texts>()) {
    slots_.reserve(256);
    roots_.reserve(64);
    components_.reserve(512);
    updaters_.reserve(512);
    pendingDestroy_.reserve(64);
    physics_ = std::make_unique<PhysicsSystem>(*this);
    makeCurrent();
}

World::~World() {
    makeCurrent();  // onDestroy callbacks may look up singletons of this world
    // Sequences first (their frames may refer to components), then objects (their components may own
    // physics bodies), then the physics system itself.
    sequences_.stopEverything();
    pendingScene_.clear();
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        for (GameObject* root : std::vector<GameObject*>(roots_)) root->destroy();
        flushDestroyed();
    }
    sequences_.stopEverything();
    physics_.reset();
    detail::unregisterWorld(id_);
    if (tCurrentWorld == this) tCurrentWorld = nullptr;
}

World* World::current() {
    return tCurrentWorld;
}
void World::makeCurrent() {
    tCurrentWorld = this;
}

PhysicsSystem& World::physics() {
    return *physics_;
}

Device& World::device() const {
    return device_ != nullptr ? *device_ : *headlessDevice_;
}

const Texts& World::texts() const {
    return texts_ != nullptr ? *texts_ : *english_;
}

// ---- Objects ----

GameObject& World::createObject(std::string name, GameObject* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    auto* object = new GameObject(*this, std::move(name), index, slots_[index].generation);
    slots_[index].object = object;
    ++objectCount_;
    if (parent != nullptr && parent->world_ == this) {
        object->parent_ = parent;
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(object);
    } else {
        roots_.push_back(object);
    }
    return *object;
}

GameObject* World::resolve(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const ObjectSlot& slot = slots_[index];
    if (slot.generation != generation || slot.object == nullptr || slot.object->destroyed_) return nullptr;
    return slot.object;
}

GameObject* World::findNamed(const GameObject& object, std::string_view name) {
    if (object.isDestroyed()) return nullptr;
    if (object.name() == name) return const_cast<GameObject*>(&object);
    for (const GameObject* child : object.children()) {
        if (GameObject* found = findNamed(*child, name)) return found;
    }
    return nullptr;
}

GameObject* World::find(std::string_view name) const {
    for (const GameObject* root : roots_) {
        if (GameObject* found = findNamed(*root, name)) return found;
    }
    return nullptr;
}

void World::registerComponent(Component& component) {
    component.made_ = ++componentsMade_;
    components_.push_back(&component);
    startsPending_ = true;
}

Camera* World::mainCamera() const {
    Camera* first = nullptr;
    for (Camera* camera : cameras_) {
        if (!camera->isActiveAndEnabled() || camera->gameObject().isDestroyed()) continue;
        if (camera->gameObject().compareTag("MainCamera")) return camera;
        if (first == nullptr) first = camera;
    }
    return first;
}

// ---- The frame ----

void World::frame(float dt) {
    if (inFrame_) {
        // A callback stepping its own world would run callbacks inside callbacks; refuse it.
        log_.line("frame: called from inside a frame; ignored");
        return;
    }
    makeCurrent();
    inFrame_ = true;
    // 1. Input: already filled in input_ by the back end, a bot or a test. The UI routes the pointer
    //    first (clicks, slider drags, scrolling, on the real dt) and hides a gesture it owns from the game.
    ui_.beginFrame(input_, dt);
    // 2. Clock: game time advances by dt times the time scale.
    clock_.advance(dt);
    // 3. Physics: fixed steps from an accumulator of game time; after each step (which delivers its
    //    contacts) the sequences waiting for a physics step resume.
    stepPhysics();
    // 4. Start callbacks of components live since the last frame, then every live per-frame callback.
    runStarts();
    runUpdates();
    // 5. Sequences waiting for a frame or for elapsed game time resume; then due delayed calls run.
    sequences_.resumeFrameWaiters();
    delayedCalls_.runDue();
    // 6. Tweens advance by the game dt.
    tweens_.advance(clock_.deltaTime());
    // 7. End of frame: destroyed objects go, then a requested scene load happens. (Drawing is the back
    //    end's business, after this returns.)
    flushDestroyed();
    applySceneLoad();
    ui_.endFrame(input_);
    inFrame_ = false;
}

void World::stepPhysics() {
    physicsAccumulator_ += static_cast<double>(clock_.deltaTime());
    // Tolerance so that accumulated float frame times do not lose a step to rounding.
    constexpr double kStep = static_cast<double>(kFixedStep);
    constexpr double kTolerance = 1e-7;
    int steps = 0;
    while (physicsAccumulator_ + kTolerance >= kStep && steps < kMaxStepsPerFrame) {
        physicsAccumulator_ -= kStep;
        ++steps;
        ++physicsSteps_;
        physics_->step(kFixedStep);
        sequences_.resumePhysicsWaiters(physicsSteps_);
    }
    if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;
    // A frame too slow for the cap drops its backlog instead of spiralling.
    if (steps == kMaxStepsPerFrame && physicsAccumulator_ > kStep) physicsAccumulator_ = kStep;
}

void World::runStarts() {
    if (!startsPending_) return;
    // Cleared first: a start() that enables another component asks for the next frame's look as well.
    startsPending_ = false;
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
            if (c->wantsUpdate_) {
                const auto at = std::upper_bound(
                    updaters_.begin(), updaters_.end(), c,
                    [](const Component* a, const Component* b) { return a->made_ < b->made_; });
                updaters_.insert(at, c);
            }
        }
    }
}

void World::runUpdates() {
    // Starts happen before the walk, so it never grows while it runs.
    const size_t count = updaters_.size();
    bool dropped = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c->wantsUpdate_ && c->isActiveAndEnabled()) c->update();
        // Still valid: destroyed components are freed only at the end of the frame.
        dropped = dropped || !c->wantsUpdate_;
    }
    if (dropped) std::erase_if(updaters_, [](const Component* c) { return !c->wantsUpdate_; });
}

// ---- Destruction ----

void World::flushDestroyed() {
    if (pendingDestroy_.empty()) return;
    // Phase 1: detach each doomed tree, disable it and run onDestroy, while every object still exists.
    // Callbacks may destroy more objects; those join the next round.
    std::vector<GameObject*> doomed;
    while (!pendingDestroy_.empty()) {
        std::vector<PendingDestroy> batch;
        batch.swap(pendingDestroy_);
        pendingDestroy_.reserve(batch.capacity());
        for (const PendingDestroy& entry : batch) {
            GameObject* object =
                slots_[entry.index].generation == entry.generation ? slots_[entry.index].object : nullptr;
            if (object == nullptr || object->notified_) continue;  // gone already with an ancestor
            detachDoomed(*object);
            doomed.push_back(object);
        }
    }
    // Phase 2: free the memory; no callback runs from here on.
    std::vector<Component*> dead;
    for (GameObject* object : doomed) deleteTree(*object, dead);
    std::sort(dead.begin(), dead.end());
    const auto isDead = [&](Component* c) { return std::binary_search(dead.begin(), dead.end(), c); };
    std::erase_if(components_, isDead);
    std::erase_if(updaters_, isDead);
}

void World::detachDoomed(GameObject& object) {
    auto& siblings = object.siblings();
    siblings.erase(std::find(siblings.begin(), siblings.end(), &object));
    object.parent_ = nullptr;
    roots_.push_back(&object);  // a root of its own until it is freed, so the tree stays consistent
    if (object.activeInHierarchy_) object.propagateActivation(false);
    notifyDestroy(object);
}

void World::notifyDestroy(GameObject& object) {
    if (object.notified_) return;
    object.notified_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i];
        c->stopAllSequences();
        c->cancelInvoke();
        c->onDestroy();
    }
    for (size_t i = 0; i < object.children_.size(); ++i) notifyDestroy(*object.children_[i]);
}

void World::deleteTree(GameObject& object, std::vector<Component*>& dead) {
    if (object.parent_ == nullptr) {
        auto it = std::find(roots_.begin(), roots_.end(), &object);
        if (it != roots_.end()) roots_.erase(it);
    }
    for (GameObject* child : object.children_) {
        child->parent_ = nullptr;
        deleteTree(*child, dead);
    }
    object.children_.clear();
    tweens_.cancel(object);
    for (Component* c : object.components_) {
        // Safety net for a sequence or call started inside onDestroy.
        c->stopAllSequences();
        delayedCalls_.cancel(*c);
        dead.push_back(c);
    }
    ObjectSlot& slot = slots_[object.index_];
    slot.object = nullptr;
    ++slot.generation;
    freeSlots_.push_back(object.index_);
    --objectCount_;
    delete &object;
}

// ---- Scenes ----

void World::registerScene(std::string name, SceneBuilder builder) {
    scenes_.add(std::move(name), std::move(builder));
}

void World::loadScene(std::string_view name) {
    pendingScene_ = std::string(name);
}

void World::applySceneLoad() {
    if (pendingScene_.empty()) return;
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    const SceneBuilder* builder = scenes_.find(name);
    if (builder == nullptr || !*builder) {
        log_.line("loadScene: no scene \"" + name + "\"");
        return;
    }
    for (GameObject* root : std::vector<GameObject*>(roots_)) {
        if (!root->survivesSceneLoad_) root->destroy();
    }
    flushDestroyed();
    // Templates belong to the scene that registered them.
    pool_.clear();
    activeScene_ = name;
    ++sceneLoads_;
    (*builder)(*this);
    pool_.preloadAll();
}

}  // namespace engine
