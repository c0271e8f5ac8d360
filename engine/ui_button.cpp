// UIButton: click handling.
#include "engine/ui_button.hpp"

#include "engine/game_object.hpp"

namespace engine {

bool UIButton::click() {
    if (!isActiveAndEnabled() || !interactable_) return false;
    if (onClick_) onClick_();
    if (!message_.empty()) gameObject().sendMessage(message_);
    // True means the click was accepted, even when neither a callback nor a message is set.
    return true;
}

}  // namespace engine
