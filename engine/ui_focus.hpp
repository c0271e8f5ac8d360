// Focus marks: the control a screen offers first to keys and pads, and chains of controls stepped in order.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/input.hpp"

namespace engine {

/// Put on a button or slider: when keys come to a screen, the focus starts here rather than at the first
/// control in reading order (a dialog's main button, a message's close button).
class UIFocusFirst : public Component {};

/// Put on a button that a pointer may press but keys and pads never stop at (an advert's picture).
class UIFocusSkip : public Component {};

/// Controls stepped one by one with two moves (a map's level buttons along their path), whether they are
/// scrolled into view or not. The focus enters the chain as any other control; once on it, `forward` and
/// its opposite step along it, skipping members that do not take clicks, and `onFocus` runs for the member
/// reached (to scroll it into view). Other moves leave the chain by position.
class UIFocusChain : public Component {
  public:
    std::vector<ObjectHandle> members;
    FocusMove forward = FocusMove::Up;
    std::function<void(GameObject&)> onFocus;
    /// The member the focus starts on when keys come to the screen and no UIFocusFirst is reachable
    /// (empty: none).
    std::function<GameObject*()> preferred;

    /// Index of `object` in the chain, or −1.
    [[nodiscard]] int indexOf(const GameObject& object) const;
    /// The next member from `index` in steps of `step` (+1 or −1) that takes clicks, or nullptr.
    [[nodiscard]] GameObject* step(int index, int step) const;
};

}  // namespace engine
