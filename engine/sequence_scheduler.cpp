// Sequence scheduling: start order is resume order; a frame is destroyed only when it is not executing.
#include "engine/sequence_scheduler.hpp"

#include <algorithm>

#include "engine/component.hpp"
#include "engine/frame_pool.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

// ---- Promise allocation and handles ----

void* Sequence::promise_type::operator new(std::size_t size) {
    // The compiler uses this pair for the whole coroutine frame, so size covers the promise, the
    // parameters and the locals kept across suspensions.
    return detail::allocateFrame(size);
}
void Sequence::promise_type::operator delete(void* block, std::size_t size) noexcept {
    detail::freeFrame(block, size);
}

bool SequenceHandle::alive() const {
    // The world is found again by id on each call, and a null result reads as dead, so a handle
    // needs no pointer to the scheduler.
    World* world = detail::lookupWorld(world_);
    return world != nullptr && world->sequences().alive(*this);
}

namespace detail {
void suspendFrames(Sequence::promise_type& p) {
    // start() sets p.scheduler before the first resume, so it is in place at any co_await of a
    // started sequence.
    p.scheduler->suspendFrames(p);
}
void suspendSeconds(Sequence::promise_type& p, float seconds) {
    p.scheduler->suspendSeconds(p, seconds);
}
void suspendPhysicsStep(Sequence::promise_type& p) {
    p.scheduler->suspendPhysicsStep(p);
}
bool suspendOnSequence(Sequence::promise_type& p, SequenceHandle target) {
    return p.scheduler->suspendOnSequence(p, target);
}
bool suspendOnNew(Sequence::promise_type& p, Sequence&& child) {
    return p.scheduler->suspendOnNew(p, std::move(child));
}
void suspendPredicate(Sequence::promise_type& p, bool (*predicate)(void*), void* context) {
    p.scheduler->suspendPredicate(p, predicate, context);
}
}  // namespace detail

// ---- Scheduler ----

SequenceScheduler::SequenceScheduler(World& world) : world_(world), worldId_(world.id()) {
    slots_.reserve(128);
    freeSlots_.reserve(128);
    order_.reserve(128);
}

SequenceScheduler::~SequenceScheduler() {
    stopEverything();
}

Sequence::promise_type* SequenceScheduler::lookup(SequenceHandle handle) const {
    // The serial keeps a handle of one world from matching a slot with the same index in another.
    if (handle.world_.serial != worldId_.serial || handle.index_ >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index_];
    // Slot generations start at 1, so a default handle with generation 0 does not match a fresh
    // slot. A sequence that is flagged stopped but still executing is returned here; alive() adds
    // that test.
    return slot.generation == handle.generation_ ? slot.promise : nullptr;
}

SequenceHandle SequenceScheduler::handleOf(const Sequence::promise_type& p) const {
    return {worldId_, p.slot, slots_[p.slot].generation};
}

bool SequenceScheduler::alive(SequenceHandle handle) const {
    const auto* p = lookup(handle);
    return p != nullptr && !p->stopped;
}

SequenceHandle SequenceScheduler::start(Sequence sequence, Component& owner) {
    Sequence::Handle h = sequence.release();
    if (!h) return {};
    uint32_t index;
    if (!freeSlots_.empty()) {
        // A reused slot keeps the generation that finish() raised, which is what tells its new
        // sequence from old handles to it.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    auto& p = h.promise();
    p.scheduler = this;
    p.owner = &owner;
    p.ownerObject = owner.gameObject().handle();
    p.slot = index;
    slots_[index].promise = &p;
    // Stale entries are dropped before the vector would have to grow, but not during a pass, whose
    // loop indexes into order_.
    if (passDepth_ == 0 && order_.size() == order_.capacity()) compact();
    order_.push_back({index, slots_[index].generation});
    ++running_;
    ++owner.sequenceCount_;
    // The handle is taken before resume(), which may finish the sequence and destroy the frame
    // that p lives in.
    const SequenceHandle handle = handleOf(p);
    resume(p);
    return handle;
}

void SequenceScheduler::resume(Sequence::promise_type& p) {
    // The old wait is cleared first; the next co_await that suspends records a new one.
    p.wait = WaitKind::None;
    p.running = true;
    auto h = Sequence::Handle::from_promise(p);
    h.resume();
    p.running = false;
    // finish() destroys the frame, so p must not be touched after this line.
    if (h.done() || p.stopped) finish(p);
}

void SequenceScheduler::requestStop(Sequence::promise_type& p) {
    if (p.running) {
        // Executing somewhere up the stack: let the current step end, then finish() runs in resume().
        p.stopped = true;
    } else {
        p.stopped = true;
        finish(p);
    }
}

void SequenceScheduler::finish(Sequence::promise_type& p) {
    // Waiters hold the handle with the old generation, so it is copied before the slot moves on.
    const SequenceHandle ended = handleOf(p);
    Slot& slot = slots_[p.slot];
    slot.promise = nullptr;
    // This makes handles and order_ entries for the sequence stale. With generation 5 raised to 6,
    // an entry {slot 3, 5} no longer matches even once slot 3 is reused.
    ++slot.generation;
    freeSlots_.push_back(p.slot);
    --running_;
    if (p.owner != nullptr) --p.owner->sequenceCount_;
    // Destroying the frame runs the destructors of its locals. The slot is already released by
    // then, so a stop() on this sequence's own handle from one of them finds nothing.
    Sequence::Handle::from_promise(p).destroy();
    // Waiters resume right here, inside the call that ended the sequence, rather than in the next
    // frame pass. Teardown skips this so that no game code is resumed.
    if (!tearingDown_) wakeWaitersOf(ended);
}

void SequenceScheduler::wakeWaitersOf(SequenceHandle ended) {
    pass([&](const Sequence::promise_type& p) { return p.wait == WaitKind::Sequence && p.awaited == ended; },
         false);
}

void SequenceScheduler::compact() {
    // Removal keeps the remaining entries in their relative order, so start order stays resume
    // order.
    std::erase_if(order_, [this](const Entry& e) {
        const Slot& slot = slots_[e.slot];
        return slot.promise == nullptr || slot.generation != e.generation;
    });
}

template <class Ready>
void SequenceScheduler::pass(Ready ready, bool checkOwner) {
    ++passDepth_;
    // The count is fixed up front, so sequences started during the pass are not visited by it;
    // start() has already run their first step.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        // The entry is copied because a resumed sequence may start others and make order_
        // reallocate.
        const Entry entry = order_[i];
        const Slot& slot = slots_[entry.slot];
        if (slot.generation != entry.generation || slot.promise == nullptr) continue;
        Sequence::promise_type& p = *slot.promise;
        // A nested pass, such as the one from finish(), can meet a sequence that is still
        // executing further up the stack. Resuming a coroutine that is not suspended is undefined
        // behaviour.
        if (p.running) continue;
        if (p.stopped) {
            finish(p);
            continue;
        }
        if (checkOwner && !p.ownerObject.alive()) {
            // The owner went away without stopping us: never resume into a dead component.
            finish(p);
            continue;
        }
        if (ready(p)) resume(p);
    }
    // Only the outermost pass compacts; erasing in a nested one would shift entries under the
    // outer loop's index.
    if (--passDepth_ == 0) compact();
}

void SequenceScheduler::resumeFrameWaiters() {
    const uint64_t frame = world_.clock().frameCount();
    const double now = world_.clock().time();
    pass(
        [&](const Sequence::promise_type& p) {
            switch (p.wait) {
                case WaitKind::NextFrame:
                    // A wait begun in frame 10 stores 10 and is ready from frame 11, so a sequence
                    // that loops on nextFrame() advances once per frame.
                    return frame > p.waitFrame;
                case WaitKind::Seconds:
                    // A small tolerance so that 30 frames of 1/60 s complete a 0.5 s wait.
                    return frame > p.waitFrame && now + 1e-6 >= p.wakeTime;
                case WaitKind::Predicate:
                    // The frame test comes first, so the predicate is not called again in the
                    // frame in which the wait began.
                    return frame > p.waitFrame && p.predicate(p.predicateContext);
                case WaitKind::Sequence:
                    // finish() normally wakes these waiters directly; this catches one whose
                    // target is already dead when the frame pass reaches it.
                    return !alive(p.awaited);
                default:
                    return false;
            }
        },
        true);
}

void SequenceScheduler::resumePhysicsWaiters(uint64_t step) {
    pass(
        [&](const Sequence::promise_type& p) { return p.wait == WaitKind::PhysicsStep && step > p.waitStep; },
        true);
}

void SequenceScheduler::stop(SequenceHandle handle) {
    if (auto* p = lookup(handle); p != nullptr && !p->stopped) requestStop(*p);
}

void SequenceScheduler::stopAll(const Component& owner) {
    if (owner.sequenceCount_ == 0) return;
    // Raising the depth by hand keeps the passes nested in finish() from compacting order_ while
    // this loop indexes it.
    ++passDepth_;
    const size_t count = order_.size();
    for (size_t i = 0; i < count && owner.sequenceCount_ > 0; ++i) {
        const Entry entry = order_[i];
        const Slot& slot = slots_[entry.slot];
        if (slot.generation != entry.generation || slot.promise == nullptr) continue;
        // In start order a parent comes before the child it awaits, so it is stopped first and the
        // child's end does not resume it.
        if (slot.promise->owner == &owner && !slot.promise->stopped) requestStop(*slot.promise);
    }
    if (--passDepth_ == 0) compact();
}

void SequenceScheduler::stopEverything() {
    tearingDown_ = true;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Sequence::promise_type* p = slots_[i].promise;
        if (p == nullptr) continue;
        // A frame that is executing cannot be destroyed here, so it is only flagged and resume()
        // finishes it when its step returns.
        if (p->running) {
            p->stopped = true;
        } else {
            finish(*p);
        }
    }
    tearingDown_ = false;
    if (passDepth_ == 0) compact();
}

// ---- Suspension points ----

void SequenceScheduler::suspendFrames(Sequence::promise_type& p) {
    p.wait = WaitKind::NextFrame;
    p.waitFrame = world_.clock().frameCount();
}

void SequenceScheduler::suspendSeconds(Sequence::promise_type& p, float seconds) {
    p.wait = WaitKind::Seconds;
    p.waitFrame = world_.clock().frameCount();
    // Zero, negative or NaN seconds count as 0, and waitFrame still holds the sequence until the
    // next frame. A 0.5 s wait begun at time 2.0 wakes at 2.5.
    p.wakeTime = world_.clock().time() + static_cast<double>(seconds > 0.f ? seconds : 0.f);
}

void SequenceScheduler::suspendPhysicsStep(Sequence::promise_type& p) {
    p.wait = WaitKind::PhysicsStep;
    p.waitStep = world_.physicsStepCount();
}

bool SequenceScheduler::suspendOnSequence(Sequence::promise_type& p, SequenceHandle target) {
    if (p.stopped) return true;  // suspend so that resume() can finish it
    // Returning false lets the coroutine carry on without suspending. A sequence waiting for
    // itself would never wake.
    if (target == handleOf(p) || !alive(target)) return false;
    p.wait = WaitKind::Sequence;
    p.awaited = target;
    return true;
}

bool SequenceScheduler::suspendOnNew(Sequence::promise_type& p, Sequence&& child) {
    if (p.stopped) return true;
    // p is marked running during this call, so a stop from the child only sets its flag and p can
    // still be read afterwards.
    const SequenceHandle started = p.owner->startSequence(std::move(child));
    if (p.stopped) return true;  // the child's first step stopped us
    // A child that ended in its first step leaves nothing to wait for, so the parent continues in
    // the same frame.
    if (!alive(started)) return false;
    p.wait = WaitKind::Sequence;
    p.awaited = started;
    return true;
}

void SequenceScheduler::suspendPredicate(Sequence::promise_type& p, bool (*predicate)(void*), void* context) {
    p.wait = WaitKind::Predicate;
    p.waitFrame = world_.clock().frameCount();
    p.predicate = predicate;
    // The context is the awaiter inside the coroutine frame, so it stays valid while the sequence
    // is suspended at this co_await.
    p.predicateContext = context;
}

}  // namespace engine
