// UIButton: a pressable widget that sends a named message from its object, or runs a callback.
#pragma once

#include <functional>
#include <string>

#include "engine/component.hpp"

namespace engine {

/// A button. The back end (or a bot or test) calls click() when a touch ends on it.
class UIButton : public Component {
  public:
    /// Named message sent from the button's own object on click ("" = none).
    [[nodiscard]] const std::string& message() const { return message_; }
    /// Sets the message name.
    void setMessage(std::string name) { message_ = std::move(name); }
    /// Callback run on click (before the message).
    void setOnClick(std::function<void()> fn) { onClick_ = std::move(fn); }
    /// Whether clicks are accepted.
    [[nodiscard]] bool interactable() const { return interactable_; }
    /// Sets whether clicks are accepted.
    void setInteractable(bool on) { interactable_ = on; }
    /// Presses the button; false (nothing happens) when inactive, disabled or not interactable.
    bool click();

  private:
    std::string message_;
    std::function<void()> onClick_;
    bool interactable_ = true;
};

}  // namespace engine
