// Component base: enable flag handling and the forwarding of sequences and delayed calls to the world.
#include "engine/component.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

// Handles the enabled flag of a component and hands its sequences and delayed calls to the world,
// which runs them. world() goes through gameObject_, so that pointer must be set before any of
// these calls. Work asked of an inactive or destroyed object is refused with a log line and a dead
// handle or false.
Component::~Component() = default;

void Component::update() {
    // An override that does not call this version leaves wantsUpdate_ true and so goes on being
    // called.
    wantsUpdate_ = false;
}

World& Component::world() const {
    return gameObject_->world();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is kept even while the object is inactive, but no callback is due: the component
    // was not live before and is not live now.
    if (!gameObject_->activeInHierarchy()) return;
    if (enabled) {
        world().noteEnabled();
        onEnable();
    } else {
        onDisable();
    }
}

SequenceHandle Component::startSequence(Sequence sequence) {
    // An invalid sequence gives a dead handle without a log line.
    if (!sequence.valid()) return {};
    if (!gameObject_->activeInHierarchy() || gameObject_->isDestroyed()) {
        world().log().line("startSequence: \"" + gameObject_->name() +
                           "\" is inactive; sequence not started");
        return {};
    }
    return world().sequences().start(std::move(sequence), *this);
}

void Component::stopSequence(SequenceHandle handle) {
    world().sequences().stop(handle);
}

void Component::stopAllSequences() {
    if (sequenceCount_ > 0) world().sequences().stopAll(*this);
}

bool Component::invoke(std::string_view method, float seconds) {
    if (!gameObject_->activeInHierarchy() || gameObject_->isDestroyed()) {
        std::string line = "invoke: \"";
        line.append(method);
        line += "\" on inactive \"" + gameObject_->name() + "\" not scheduled";
        world().log().line(line);
        return false;
    }
    if (!world().delayedCalls().schedule(*this, method, seconds)) {
        std::string line = "invoke: no handler \"";
        line.append(method);
        line += "\" on \"" + gameObject_->name() + "\"";
        world().log().line(line);
        return false;
    }
    return true;
}

void Component::cancelInvoke() {
    world().delayedCalls().cancel(*this);
}

void Component::cancelInvoke(std::string_view method) {
    // An empty name cancels nothing; cancelling everything takes the overload without arguments.
    if (!method.empty()) world().delayedCalls().cancel(*this, method);
}

bool Component::isInvoking(std::string_view method) const {
    return world().delayedCalls().pending(*this, method);
}

}  // namespace engine
