// The game's controls in one table, from which the README's table and the manual's CONTROLS are made.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace manual {

/// One action and how each kind of input does it (empty: that input cannot).
struct Control {
    std::string_view action;
    std::string_view mouse;
    std::string_view touch;
    std::string_view keyboard;
    std::string_view gamepad;
};

/// Every control, in the order players meet them.
std::span<const Control> Controls();

/// The table as the README shows it, in Markdown, ending in a newline.
std::string ControlsMarkdown();

/// The table as the manual's CONTROLS section: one tagged paragraph per action in roff.
std::string ControlsRoff();

}  // namespace manual
