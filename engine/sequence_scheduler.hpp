// Owns every running sequence of a world and resumes them at the points of the frame they wait for.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/sequence.hpp"
#include "engine/world_registry.hpp"

namespace engine {

class Component;
class World;

/// Runs sequences in the order they were started. Frames are destroyed only when no resume of them is on
/// the call stack, so a sequence may stop itself or its siblings.
class SequenceScheduler {
  public:
    explicit SequenceScheduler(World& world);
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // ---- Control ----

    /// Takes the sequence, runs its first step now, returns its handle (dead if it ended in that step).
    SequenceHandle start(Sequence sequence, Component& owner);
    /// Stops one sequence.
    void stop(SequenceHandle handle);
    /// Stops every sequence of `owner`.
    void stopAll(const Component& owner);
    /// Stops everything (world teardown).
    void stopEverything();
    /// True while that sequence runs.
    [[nodiscard]] bool alive(SequenceHandle handle) const;
    /// Number of running sequences.
    [[nodiscard]] size_t runningCount() const { return running_; }

    // ---- Frame passes (called by World) ----

    /// Resumes sequences waiting for a frame, for elapsed game time or for a true predicate.
    void resumeFrameWaiters();
    /// Resumes sequences waiting for the physics step `step` (they suspended before it was delivered).
    void resumePhysicsWaiters(uint64_t step);

    // ---- Used by the awaitables ----

    void suspendFrames(Sequence::promise_type& p);
    void suspendSeconds(Sequence::promise_type& p, float seconds);
    void suspendPhysicsStep(Sequence::promise_type& p);
    bool suspendOnSequence(Sequence::promise_type& p, SequenceHandle target);
    bool suspendOnNew(Sequence::promise_type& p, Sequence&& child);
    void suspendPredicate(Sequence::promise_type& p, bool (*predicate)(void*), void* context);

  private:
    struct Slot {
        Sequence::promise_type* promise = nullptr;
        uint32_t generation = 1;
    };
    struct Entry {
        uint32_t slot;
        uint32_t generation;
    };

    Sequence::promise_type* lookup(SequenceHandle handle) const;
    SequenceHandle handleOf(const Sequence::promise_type& p) const;
    void resume(Sequence::promise_type& p);
    void requestStop(Sequence::promise_type& p);
    void finish(Sequence::promise_type& p);
    void wakeWaitersOf(SequenceHandle ended);
    void compact();
    template <class Ready>
    void pass(Ready ready, bool checkOwner);

    World& world_;
    detail::WorldId worldId_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Entry> order_;
    int passDepth_ = 0;
    bool tearingDown_ = false;
    size_t running_ = 0;
};

}  // namespace engine
