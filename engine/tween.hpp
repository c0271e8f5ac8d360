// Tweens: value, move, local move, scale and alpha animations of a scene object over game time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ease.hpp"
#include "engine/handle.hpp"
#include "engine/inplace_function.hpp"
#include "engine/math.hpp"

namespace engine {

class GameObject;
class TweenSystem;
class World;

/// Per-update callback: the tweened value for value tweens, the eased progress 0..1 for the others.
using TweenUpdate = InplaceFunction<void(float), 48>;
/// Completion callback.
using TweenComplete = InplaceFunction<void(), 48>;

/// What a tween animates.
enum class TweenKind : uint8_t { Value, Move, MoveLocal, Scale, ScaleX, ScaleY, Alpha };

/// Fluent handle to one tween, returned by the TweenSystem factories. Setting options on a tween that has
/// ended or was cancelled does nothing.
class Tween {
  public:
    Tween() = default;
    /// Ease curve (Linear by default).
    Tween ease(Ease curve) const;
    /// Seconds of game time before it starts; the start value of move, scale and alpha tweens is read then.
    Tween delay(float seconds) const;
    /// Called after every update, the last one included.
    Tween onUpdate(TweenUpdate fn) const;
    /// Called once after the last update; never when cancelled.
    Tween onComplete(TweenComplete fn) const;
    /// Cancels this tween without its completion.
    void cancel() const;
    /// True until it completes or is cancelled.
    [[nodiscard]] bool alive() const;

  private:
    friend class TweenSystem;
    Tween(TweenSystem* system, uint32_t index, uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}

    TweenSystem* system_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

/// All tweens of a world. Each is tied to its object: a destroyed object's tweens are dropped; deactivating
/// an object does not stop them. They advance by the game dt once per frame, after the sequences; while the
/// time scale is 0 nothing moves.
class TweenSystem {
  public:
    explicit TweenSystem(World& world);
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // ---- Factories ----

    /// A float from `from` to `to`, delivered through onUpdate.
    Tween value(GameObject& object, float from, float to, float seconds);
    /// The object's world position to `to`.
    Tween move(GameObject& object, Vec2 to, float seconds);
    /// The object's local position to `to`.
    Tween moveLocal(GameObject& object, Vec2 to, float seconds);
    /// The object's local scale to `to`.
    Tween scale(GameObject& object, Vec2 to, float seconds);
    /// The x of the object's local scale to `to` (y untouched).
    Tween scaleX(GameObject& object, float to, float seconds);
    /// The y of the object's local scale to `to` (x untouched).
    Tween scaleY(GameObject& object, float to, float seconds);
    /// The alpha of the object's SpriteRenderer colour to `to` (nothing to animate without one).
    Tween alpha(GameObject& object, float to, float seconds);

    // ---- Control ----

    /// Cancels every tween of the object, without running completions.
    void cancel(const GameObject& object);
    /// Number of live tweens of the object.
    [[nodiscard]] size_t count(const GameObject& object) const;
    /// Number of live tweens.
    [[nodiscard]] size_t activeCount() const { return live_; }
    /// Advances every tween by `dt` game seconds (called by World once per frame).
    void advance(float dt);

  private:
    friend class Tween;
    struct Record;
    struct Entry {
        uint32_t index;
        uint32_t generation;
    };
    static constexpr uint32_t kBlockSize = 64;

    Record& at(uint32_t index) const;
    Record* lookup(uint32_t index, uint32_t generation) const;
    Tween create(GameObject& object, TweenKind kind, float seconds);
    void kill(Record& record, uint32_t index);
    void release(uint32_t index);
    void step(Record& record, uint32_t index, GameObject& object, float dt);
    void compact();

    World& world_;
    std::vector<std::unique_ptr<Record[]>> blocks_;
    std::vector<uint32_t> freeRecords_;
    std::vector<Entry> active_;
    std::vector<uint32_t> pendingRelease_;
    uint32_t capacity_ = 0;
    size_t live_ = 0;
    int depth_ = 0;
};

}  // namespace engine
