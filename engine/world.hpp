// The world: owns the scene objects and every engine service, and runs one frame in a fixed order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.hpp"
#include "engine/delayed_calls.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/math.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/sequence_scheduler.hpp"
#include "engine/spawn_pool.hpp"
#include "engine/tween.hpp"
#include "engine/ui_system.hpp"
#include "engine/world_registry.hpp"

namespace engine {

class AudioBackend;
class Camera;
class Device;
class HeadlessDevice;
class PhysicsSystem;
class Texts;
class Preferences;

/// One game world. Not thread-safe: a world and everything in it are used from one thread, but several
/// worlds may live on different threads at once.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- The current world ----

    /// The world most recently constructed, made current or stepped on this thread (nullptr if gone).
    static World* current();
    /// Makes this the current world of this thread.
    void makeCurrent();
    /// Identity used by handles.
    [[nodiscard]] detail::WorldId id() const { return id_; }

    // ---- Objects ----

    /// Creates an active object, as the last child of `parent` or as the last root.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Root objects in order.
    [[nodiscard]] const std::vector<GameObject*>& roots() const { return roots_; }
    /// The first object with that name (roots in order, depth-first), active or not; nullptr if none.
    [[nodiscard]] GameObject* find(std::string_view name) const;
    /// The first T on an object that is active in the hierarchy and not destroyed (same order), or nullptr.
    template <class T>
    [[nodiscard]] T* findObjectOfType() const;
    /// Number of existing objects (including those destroyed this frame).
    [[nodiscard]] size_t objectCount() const { return objectCount_; }

    // ---- The frame ----

    /// Runs one frame of `dt` real seconds: clock, physics steps, start and per-frame callbacks,
    /// sequences and delayed calls, tweens, end-of-frame destruction and scene load. Input must be filled.
    /// A call from inside a frame is ignored (with a log line).
    void frame(float dt);
    /// Fixed physics steps run so far.
    [[nodiscard]] uint64_t physicsStepCount() const { return physicsSteps_; }

    // ---- Scenes ----

    /// Registers (or replaces) a scene's builder.
    void registerScene(std::string name, SceneBuilder builder);
    /// Asks for a scene load at the end of the current (or next) frame; the latest request wins.
    void loadScene(std::string_view name);
    /// Name of the last loaded scene ("" before the first load).
    [[nodiscard]] const std::string& activeSceneName() const { return activeScene_; }
    /// Scenes loaded so far. A frame that loaded one ends before the new scene's start callbacks have run
    /// (they run at the top of the next frame), so a back end draws nothing of that frame.
    [[nodiscard]] uint64_t sceneLoads() const { return sceneLoads_; }

    // ---- Services ----

    /// The game clock and time scale.
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    /// The one random generator of the game.
    Random& random() { return random_; }
    /// This frame's input, filled by the back end before frame().
    InputState& input() { return input_; }
    /// The debug log sink.
    Log& log() { return log_; }
    /// Running sequences.
    SequenceScheduler& sequences() { return sequences_; }
    /// Pending delayed calls.
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    /// Tweens.
    TweenSystem& tweens() { return tweens_; }
    /// The spawn pool.
    SpawnPool& pool() { return pool_; }
    /// The UI layout and pointer routing.
    UISystem& ui() { return ui_; }
    const UISystem& ui() const { return ui_; }
    /// The 2D physics system.
    PhysicsSystem& physics();

    // ---- Platform facts and back ends ----

    /// The active camera tagged "MainCamera", else the first active camera; nullptr if none.
    [[nodiscard]] Camera* mainCamera() const;
    /// Screen (window drawable) size in pixels; set by the back end.
    [[nodiscard]] Vec2 screenSize() const { return screenSize_; }
    /// Sets the screen size in pixels.
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    /// The preferences store set by the program, or nullptr.
    [[nodiscard]] Preferences* preferences() const { return preferences_; }
    /// Sets the preferences store (not owned).
    void setPreferences(Preferences* preferences) { preferences_ = preferences; }
    /// The audio back end, or nullptr for the silent null back end.
    [[nodiscard]] AudioBackend* audioBackend() const { return audioBackend_; }
    /// Sets the audio back end (not owned).
    void setAudioBackend(AudioBackend* backend) { audioBackend_ = backend; }
    /// The device facts and requests: the back end's device, or the world's own headless one.
    [[nodiscard]] Device& device() const;
    /// Sets the device (not owned); nullptr goes back to the world's own headless one.
    void setDevice(Device* device) { device_ = device; }
    /// What the game says, in the player's language: the texts set by the program, or English.
    [[nodiscard]] const Texts& texts() const;
    /// Sets the texts (not owned); nullptr goes back to English.
    void setTexts(const Texts* texts) { texts_ = texts; }

  private:
    friend class Camera;
    friend class Component;
    friend class GameObject;
    friend class ObjectHandle;

    struct ObjectSlot {
        GameObject* object = nullptr;
        uint32_t generation = 1;
    };
    struct PendingDestroy {
        uint32_t index;
        uint32_t generation;
    };

    GameObject* resolve(uint32_t index, uint32_t generation) const;
    void registerComponent(Component& component);
    /// A component may have become active and enabled: the next frame looks for ones to start.
    void noteEnabled() { startsPending_ = true; }
    void stepPhysics();
    void runStarts();
    void runUpdates();
    void flushDestroyed();
    void detachDoomed(GameObject& object);
    void notifyDestroy(GameObject& object);
    void deleteTree(GameObject& object, std::vector<Component*>& dead);
    void applySceneLoad();
    template <class T>
    static T* findIn(const GameObject& object);
    static GameObject* findNamed(const GameObject& object, std::string_view name);

    detail::WorldId id_;
    std::vector<ObjectSlot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order; the destroyed leave at the end of the frame
    // Those started that still want update(), in creation order: most components never start (the pool's
    // are inactive) or never override update(), and a frame that walked them all would cost by the size of
    // the scene rather than by what runs.
    std::vector<Component*> updaters_;
    uint64_t componentsMade_ = 0;
    // Set when a component may have become startable; a still scene then never looks for starts.
    bool startsPending_ = true;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<Camera*> cameras_;  // in creation order, for mainCamera()
    size_t objectCount_ = 0;

    Clock clock_;
    Random random_;
    InputState input_;
    Log log_;
    SequenceScheduler sequences_;
    DelayedCalls delayedCalls_;
    TweenSystem tweens_;
    SpawnPool pool_;
    UISystem ui_;
    SceneRegistry scenes_;
    std::unique_ptr<PhysicsSystem> physics_;

    std::string activeScene_;
    uint64_t sceneLoads_ = 0;
    std::string pendingScene_;
    double physicsAccumulator_ = 0.0;
    uint64_t physicsSteps_ = 0;
    bool inFrame_ = false;
    Vec2 screenSize_{720.f, 1280.f};
    Preferences* preferences_ = nullptr;
    AudioBackend* audioBackend_ = nullptr;
    std::unique_ptr<HeadlessDevice> headlessDevice_;
    Device* device_ = nullptr;
    std::unique_ptr<Texts> english_;
    const Texts* texts_ = nullptr;
};

// ---- Template implementations ----

template <class T>
T* World::findIn(const GameObject& object) {
    if (!object.activeInHierarchy() || object.isDestroyed()) return nullptr;
    if (T* t = object.getComponent<T>()) return t;
    for (const GameObject* child : object.children()) {
        if (T* t = findIn<T>(*child)) return t;
    }
    return nullptr;
}

template <class T>
T* World::findObjectOfType() const {
    for (const GameObject* root : roots_) {
        if (T* t = findIn<T>(*root)) return t;
    }
    return nullptr;
}

}  // namespace engine
