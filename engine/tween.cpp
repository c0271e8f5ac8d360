// Tween storage in fixed blocks (records never move, so a running callback is never relocated) with
// releases deferred while callbacks run.
#include "engine/tween.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"

namespace engine {

// State of one tween, reused through the free list. The vector pair serves Move, MoveLocal and
// Scale; the float pair serves Value, ScaleX, ScaleY and Alpha.
struct TweenSystem::Record {
    ObjectHandle target;
    TweenUpdate onUpdate;
    TweenComplete onComplete;
    Vec2 from{};
    Vec2 to{};
    float fromValue = 0.f;
    float toValue = 0.f;
    float duration = 0.f;
    float delay = 0.f;
    // Counts from creation and includes the delay.
    float elapsed = 0.f;
    // Raised by kill() and kept on reuse, so an old Tween handle cannot reach the record's next
    // user.
    uint32_t generation = 1;
    TweenKind kind = TweenKind::Value;
    Ease ease = Ease::Linear;
    bool live = false;
    // Set once the delay is over and the start value has been read from the object.
    bool started = false;
};

// ---- Tween (builder) ----

Tween Tween::ease(Ease curve) const {
    if (system_ != nullptr) {
        // Like the other builder calls, this does nothing once the tween has ended, because
        // lookup() then returns nullptr.
        if (auto* r = system_->lookup(index_, generation_)) r->ease = curve;
    }
    return *this;
}

Tween Tween::delay(float seconds) const {
    if (system_ != nullptr) {
        // A negative or NaN delay becomes 0.
        if (auto* r = system_->lookup(index_, generation_)) r->delay = seconds > 0.f ? seconds : 0.f;
    }
    return *this;
}

Tween Tween::onUpdate(TweenUpdate fn) const {
    if (system_ != nullptr) {
        if (auto* r = system_->lookup(index_, generation_)) r->onUpdate = std::move(fn);
    }
    return *this;
}

Tween Tween::onComplete(TweenComplete fn) const {
    if (system_ != nullptr) {
        if (auto* r = system_->lookup(index_, generation_)) r->onComplete = std::move(fn);
    }
    return *this;
}

void Tween::cancel() const {
    if (system_ != nullptr) {
        if (auto* r = system_->lookup(index_, generation_)) system_->kill(*r, index_);
    }
}

bool Tween::alive() const {
    return system_ != nullptr && system_->lookup(index_, generation_) != nullptr;
}

// ---- TweenSystem ----

TweenSystem::TweenSystem(World& world) : world_(world) {
    active_.reserve(kBlockSize * 2);
    freeRecords_.reserve(kBlockSize * 2);
    pendingRelease_.reserve(kBlockSize);
}

TweenSystem::~TweenSystem() = default;

TweenSystem::Record& TweenSystem::at(uint32_t index) const {
    // With a block size of 64, for example, index 130 would be record 2 of block 2.
    return blocks_[index / kBlockSize][index % kBlockSize];
}

TweenSystem::Record* TweenSystem::lookup(uint32_t index, uint32_t generation) const {
    if (index >= capacity_) return nullptr;
    Record& r = at(index);
    // The generation rejects a record that now serves another tween, and the live flag one that is
    // waiting for reuse.
    return (r.live && r.generation == generation) ? &r : nullptr;
}

Tween TweenSystem::create(GameObject& object, TweenKind kind, float seconds) {
    if (freeRecords_.empty()) {
        // Growth adds a block instead of resizing one. blocks_ may reallocate its pointers, but
        // the records stay where they are.
        blocks_.push_back(std::make_unique<Record[]>(kBlockSize));
        // Indices are pushed from high to low, so the lowest of the new block is popped first.
        for (uint32_t i = kBlockSize; i > 0; --i) freeRecords_.push_back(capacity_ + i - 1);
        capacity_ += kBlockSize;
    }
    const uint32_t index = freeRecords_.back();
    freeRecords_.pop_back();
    Record& r = at(index);
    r.target = object.handle();
    r.kind = kind;
    r.ease = Ease::Linear;
    // A duration of 0, which negative and NaN values also become, completes in the first step
    // after the delay.
    r.duration = seconds > 0.f ? seconds : 0.f;
    r.delay = 0.f;
    r.elapsed = 0.f;
    r.live = true;
    r.started = false;
    ++live_;
    // active_ is compacted before it would grow, but not while advance() is walking it by index.
    if (depth_ == 0 && active_.size() == active_.capacity()) compact();
    active_.push_back({index, r.generation});
    return {this, index, r.generation};
}

Tween TweenSystem::value(GameObject& object, float from, float to, float seconds) {
    Tween t = create(object, TweenKind::Value, seconds);
    Record& r = at(t.index_);
    // Only this kind is given its start value; the others read theirs from the object in step().
    r.fromValue = from;
    r.toValue = to;
    return t;
}

Tween TweenSystem::move(GameObject& object, Vec2 to, float seconds) {
    Tween t = create(object, TweenKind::Move, seconds);
    // Just the destination is stored, so a delayed move starts from wherever the object is when
    // the delay ends.
    at(t.index_).to = to;
    return t;
}

Tween TweenSystem::moveLocal(GameObject& object, Vec2 to, float seconds) {
    Tween t = create(object, TweenKind::MoveLocal, seconds);
    at(t.index_).to = to;
    return t;
}

Tween TweenSystem::scale(GameObject& object, Vec2 to, float seconds) {
    Tween t = create(object, TweenKind::Scale, seconds);
    at(t.index_).to = to;
    return t;
}

Tween TweenSystem::scaleX(GameObject& object, float to, float seconds) {
    Tween t = create(object, TweenKind::ScaleX, seconds);
    at(t.index_).toValue = to;
    return t;
}

Tween TweenSystem::scaleY(GameObject& object, float to, float seconds) {
    Tween t = create(object, TweenKind::ScaleY, seconds);
    at(t.index_).toValue = to;
    return t;
}

Tween TweenSystem::alpha(GameObject& object, float to, float seconds) {
    Tween t = create(object, TweenKind::Alpha, seconds);
    at(t.index_).toValue = to;
    return t;
}

void TweenSystem::kill(Record& record, uint32_t index) {
    record.live = false;
    ++record.generation;  // builders and entries go stale at once
    --live_;
    // Outside advance() the record can be reused at once. Inside it the release waits, so a
    // running callback is not destroyed and its index is not handed to a new tween.
    if (depth_ == 0) {
        release(index);
    } else {
        pendingRelease_.push_back(index);  // its callback may be running right now
    }
}

void TweenSystem::release(uint32_t index) {
    Record& r = at(index);
    // Dropping the callbacks frees what they captured, and create() relies on finding them empty
    // in a reused record.
    r.onUpdate.reset();
    r.onComplete.reset();
    r.target = {};
    freeRecords_.push_back(index);
}

void TweenSystem::cancel(const GameObject& object) {
    const ObjectHandle target = object.handle();
    for (const Entry& e : active_) {
        // kill() does not touch active_, so looping over it here is fine; the stale entries are
        // skipped by lookup() and erased by a later compact().
        if (Record* r = lookup(e.index, e.generation); r != nullptr && r->target == target) kill(*r, e.index);
    }
}

size_t TweenSystem::count(const GameObject& object) const {
    const ObjectHandle target = object.handle();
    size_t n = 0;
    for (const Entry& e : active_) {
        if (const Record* r = lookup(e.index, e.generation); r != nullptr && r->target == target) ++n;
    }
    return n;
}

void TweenSystem::compact() {
    std::erase_if(active_, [this](const Entry& e) { return lookup(e.index, e.generation) == nullptr; });
}

void TweenSystem::step(Record& r, uint32_t index, GameObject& object, float dt) {
    r.elapsed += dt;
    // During the delay nothing is written to the object and onUpdate is not called.
    if (r.elapsed < r.delay) return;
    if (!r.started) {
        r.started = true;
        switch (r.kind) {
            case TweenKind::Move:
                r.from = object.position();
                break;
            case TweenKind::MoveLocal:
                r.from = object.localPosition();
                break;
            case TweenKind::Scale:
                r.from = object.localScale();
                break;
            case TweenKind::ScaleX:
                r.fromValue = object.localScale().x;
                break;
            case TweenKind::ScaleY:
                r.fromValue = object.localScale().y;
                break;
            case TweenKind::Alpha: {
                const auto* renderer = object.getComponent<SpriteRenderer>();
                // Without a renderer the start equals the target, so there is no fade, but the
                // tween still runs its time and its callbacks.
                r.fromValue = renderer != nullptr ? renderer->color().a : r.toValue;
                break;
            }
            case TweenKind::Value:
                break;
        }
    }
    // Time past the delay counts toward progress: with a delay of 0.5, a duration of 1 and 0.75
    // elapsed, t is 0.25. The cap at 1 makes a long last frame end at t = 1.
    const float t = r.duration > 0.f ? std::min((r.elapsed - r.delay) / r.duration, 1.f) : 1.f;
    const float k = applyEase(r.ease, t);
    // onUpdate receives the eased progress, except for Value tweens, which report the interpolated
    // value.
    float reported = k;
    switch (r.kind) {
        case TweenKind::Value:
            reported = lerp(r.fromValue, r.toValue, k);
            break;
        case TweenKind::Move:
            object.setPosition(lerp(r.from, r.to, k));
            break;
        case TweenKind::MoveLocal:
            object.setLocalPosition(lerp(r.from, r.to, k));
            break;
        case TweenKind::Scale:
            object.setLocalScale(lerp(r.from, r.to, k));
            break;
        case TweenKind::ScaleX:
            // The other axis is read anew each step, so a ScaleX and a ScaleY tween can run on one
            // object together.
            object.setLocalScale({lerp(r.fromValue, r.toValue, k), object.localScale().y});
            break;
        case TweenKind::ScaleY:
            object.setLocalScale({object.localScale().x, lerp(r.fromValue, r.toValue, k)});
            break;
        case TweenKind::Alpha:
            if (auto* renderer = object.getComponent<SpriteRenderer>()) {
                Color c = renderer->color();
                c.a = lerp(r.fromValue, r.toValue, k);
                renderer->setColor(c);
            }
            break;
    }
    // The callback may cancel this tween. The record stays readable afterwards because its release
    // is deferred while advance() runs.
    const uint32_t generation = r.generation;
    if (r.onUpdate) r.onUpdate(reported);
    if (!r.live || r.generation != generation) return;  // cancelled from its own update
    if (t >= 1.f) {
        // The callback is moved out and the tween killed before the call, so inside it alive() is
        // already false and a cancel() of the object does not reach this tween. The last onUpdate
        // has run by then.
        TweenComplete complete = std::move(r.onComplete);
        kill(r, index);
        if (complete) complete();
    }
}

void TweenSystem::advance(float dt) {
    // Written this way the test also rejects NaN. With a dt of 0 neither delays nor durations
    // advance.
    if (!(dt > 0.f) || live_ == 0) return;
    ++depth_;
    // Tweens created by callbacks during this loop lie past count and take their first step in the
    // next advance().
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        // The entry is copied because a callback that creates a tween may make active_ reallocate.
        const Entry e = active_[i];
        Record* r = lookup(e.index, e.generation);
        if (r == nullptr) continue;
        GameObject* object = r->target.get();
        if (object == nullptr) {
            // The tween ends without calling onComplete.
            kill(*r, e.index);  // its object is gone
            continue;
        }
        step(*r, e.index, *object, dt);
    }
    if (--depth_ == 0) {
        // No callback of an advance() is on the stack any more, so the killed records can be
        // cleared and made available again.
        for (uint32_t index : pendingRelease_) release(index);
        pendingRelease_.clear();
        compact();
    }
}

}  // namespace engine
