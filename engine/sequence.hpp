// Timed sequences: C++20 coroutines owned by a component, resumed by the world on the game clock.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/handle.hpp"
#include "engine/world_registry.hpp"

namespace engine {

class Component;
class SequenceScheduler;

// ---- Handles ----

/// Weak reference to a started sequence; dead once it has ended or been stopped.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    /// True while the sequence is running (started, not ended, not stopped).
    [[nodiscard]] bool alive() const;
    explicit operator bool() const { return alive(); }
    friend bool operator==(const SequenceHandle&, const SequenceHandle&) = default;

  private:
    friend class SequenceScheduler;
    SequenceHandle(detail::WorldId world, uint32_t index, uint32_t generation)
        : world_(world), index_(index), generation_(generation) {}

    detail::WorldId world_{};
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

/// What a suspended sequence is waiting for.
enum class WaitKind : uint8_t { None, NextFrame, Seconds, PhysicsStep, Sequence, Predicate };

// ---- The coroutine type ----

/// Return type of a timed sequence, e.g. `engine::Sequence CoRun();`. A Sequence does nothing until it is
/// handed to Component::startSequence (or awaited from another sequence); an unstarted one is just freed.
class Sequence {
  public:
    struct promise_type {
        // Scheduling state, written by SequenceScheduler only.
        SequenceScheduler* scheduler = nullptr;
        Component* owner = nullptr;
        ObjectHandle ownerObject;
        uint32_t slot = 0;
        WaitKind wait = WaitKind::None;
        bool running = false;
        bool stopped = false;
        uint64_t waitFrame = 0;
        uint64_t waitStep = 0;
        double wakeTime = 0.0;
        SequenceHandle awaited;
        bool (*predicate)(void*) = nullptr;
        void* predicateContext = nullptr;

        Sequence get_return_object() noexcept {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Game logic does not throw; a throwing sequence is a bug worth stopping on.
        [[noreturn]] void unhandled_exception() const noexcept { std::terminate(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* block, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    /// True when this holds a coroutine that has not been handed over yet.
    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine (used by the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

    struct SubSequenceAwaiter;
    /// `co_await CoOther()` inside a sequence: starts it on the same component, waits until it ends.
    SubSequenceAwaiter operator co_await() &&;

  private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    Handle handle_{};
};

// ---- Awaitables ----

namespace detail {
void suspendFrames(Sequence::promise_type& promise);
void suspendSeconds(Sequence::promise_type& promise, float seconds);
void suspendPhysicsStep(Sequence::promise_type& promise);
bool suspendOnSequence(Sequence::promise_type& promise, SequenceHandle target);
bool suspendOnNew(Sequence::promise_type& promise, Sequence&& child);
void suspendPredicate(Sequence::promise_type& promise, bool (*predicate)(void*), void* context);
}  // namespace detail

struct Sequence::SubSequenceAwaiter {
    Sequence child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle h) { return detail::suspendOnNew(h.promise(), std::move(child)); }
    void await_resume() const noexcept {}
};
inline Sequence::SubSequenceAwaiter Sequence::operator co_await() && {
    return {std::move(*this)};
}

/// Awaiter of waitSeconds.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::suspendSeconds(h.promise(), seconds); }
    void await_resume() const noexcept {}
};
/// Awaiter of nextFrame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::suspendFrames(h.promise()); }
    void await_resume() const noexcept {}
};
/// Awaiter of nextPhysicsStep.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::suspendPhysicsStep(h.promise()); }
    void await_resume() const noexcept {}
};
/// Awaiter of waitFor.
struct WaitFor {
    SequenceHandle target;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle h) const { return detail::suspendOnSequence(h.promise(), target); }
    void await_resume() const noexcept {}
};
/// Awaiter of waitUntil; the predicate lives in the coroutine frame while it waits.
template <class Pred>
struct WaitUntil {
    Pred predicate;
    bool await_ready() { return predicate(); }
    void await_suspend(Sequence::Handle h) {
        detail::suspendPredicate(
            h.promise(),
            [](void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->predicate()); }, this);
    }
    void await_resume() const noexcept {}
};

/// Resumes after `seconds` of game time have passed (never earlier than the next frame). With time scale 0
/// the wait does not elapse.
inline WaitSeconds waitSeconds(float seconds) {
    return {seconds};
}
/// Resumes in the sequence pass of the next frame (also while the time scale is 0).
inline NextFrame nextFrame() {
    return {};
}
/// Resumes right after the next fixed physics step and its contact delivery. A wait begun during a step's
/// contact delivery resumes after the following step.
inline NextPhysicsStep nextPhysicsStep() {
    return {};
}
/// Resumes when that sequence ends or is stopped; at once if it is already dead.
inline WaitFor waitFor(SequenceHandle target) {
    return {target};
}
/// Resumes in the first frame pass (from the next frame on) in which `predicate()` is true; does not
/// suspend at all when it is true already.
template <class Pred>
WaitUntil<Pred> waitUntil(Pred predicate) {
    return {std::move(predicate)};
}

}  // namespace engine
