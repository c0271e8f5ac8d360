// Delayed calls of a component's named handler, due on the game clock.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/handle.hpp"

namespace engine {

class Component;
class World;

/// Pending `invoke(name, seconds)` calls of all components of a world, run in the order they fall due
/// (ties in the order they were made).
class DelayedCalls {
  public:
    explicit DelayedCalls(World& world);

    /// Schedules `owner`'s handler `method` after `seconds` of game time; false when it has no such handler.
    bool schedule(Component& owner, std::string_view method, float seconds);
    /// Cancels the pending calls of `owner` (all of them, or only those of `method` when not empty).
    void cancel(const Component& owner, std::string_view method = {});
    /// True while `owner` has a pending call of `method`.
    [[nodiscard]] bool pending(const Component& owner, std::string_view method) const;
    /// Number of pending calls.
    [[nodiscard]] size_t count() const { return calls_.size(); }
    /// Runs the calls that are due at the current game time (called by World once per frame).
    void runDue();

  private:
    struct Call {
        Component* owner;
        ObjectHandle ownerObject;
        std::string_view method;  // points into the handler table (static storage)
        double due;
        uint64_t serial;
    };

    World& world_;
    std::vector<Call> calls_;
    std::vector<Call> dueNow_;
    uint64_t nextSerial_ = 0;
};

}  // namespace engine
