// Delayed calls: kept in a small vector; due ones are taken out before any of them runs, so a handler may
// schedule or cancel calls freely.
#include "engine/delayed_calls.hpp"

#include <algorithm>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

DelayedCalls::DelayedCalls(World& world) : world_(world) {
    calls_.reserve(32);
    dueNow_.reserve(32);
}

bool DelayedCalls::schedule(Component& owner, std::string_view method, float seconds) {
    const std::string_view stored = owner.findMessage(method);
    if (stored.empty()) return false;
    const double due = world_.clock().time() + static_cast<double>(seconds > 0.f ? seconds : 0.f);
    calls_.push_back({&owner, owner.gameObject().handle(), stored, due, nextSerial_++});
    ++owner.invokeCount_;
    return true;
}

void DelayedCalls::cancel(const Component& owner, std::string_view method) {
    // Calls already taken out for this frame's run can still be cancelled by an earlier one of them.
    for (Call& c : dueNow_) {
        if (c.owner == &owner && (method.empty() || c.method == method)) c.owner = nullptr;
    }
    if (owner.invokeCount_ == 0) return;
    std::erase_if(calls_, [&](const Call& c) {
        const bool match = c.owner == &owner && (method.empty() || c.method == method);
        if (match) --c.owner->invokeCount_;
        return match;
    });
}

bool DelayedCalls::pending(const Component& owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner == &owner && c.method == method; });
}

void DelayedCalls::runDue() {
    if (calls_.empty()) return;
    const double now = world_.clock().time();
    dueNow_.clear();
    std::erase_if(calls_, [&](const Call& c) {
        if (now + 1e-6 < c.due) return false;
        dueNow_.push_back(c);
        --c.owner->invokeCount_;
        return true;
    });
    std::sort(dueNow_.begin(), dueNow_.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.serial < b.serial;
    });
    for (size_t i = 0; i < dueNow_.size(); ++i) {
        const Call c = dueNow_[i];
        if (c.owner == nullptr || !c.ownerObject.alive()) continue;
        c.owner->receiveMessage(c.method);
    }
    dueNow_.clear();
}

}  // namespace engine
