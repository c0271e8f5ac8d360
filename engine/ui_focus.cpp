// Focus chains.
#include "engine/ui_focus.hpp"

#include "engine/game_object.hpp"
#include "engine/ui_button.hpp"

namespace engine {

int UIFocusChain::indexOf(const GameObject& object) const {
    for (size_t i = 0; i < members.size(); ++i) {
        // Members are matched by address, so a handle that yields null matches nothing.
        if (members[i].get() == &object) return static_cast<int>(i);
    }
    return -1;
}

GameObject* UIFocusChain::step(int index, int step) const {
    // Starts one step past `index` and does not wrap: with 3 members, +1 from index 2 ends the
    // loop at once, while +1 from -1 begins at member 0.
    for (int i = index + step; i >= 0 && i < static_cast<int>(members.size()); i += step) {
        GameObject* o = members[static_cast<size_t>(i)].get();
        if (o == nullptr || !o->activeInHierarchy()) continue;
        const auto* button = o->getComponent<UIButton>();
        if (button != nullptr && button->isActiveAndEnabled() && button->interactable()) return o;
    }
    return nullptr;
}

}  // namespace engine
