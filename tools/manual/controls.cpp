// The controls table and its two renderings.
#include "tools/manual/controls.hpp"

#include <array>
#include <utility>
#include <vector>

#include "tools/manual/man_page.hpp"

namespace manual {

namespace {

// One table of actions, each with the way every kind of input performs it, is rendered twice: as
// Markdown with a column per input, and as roff with a paragraph per action. Both renderers walk
// this array in order, so a row added, moved or reworded here changes both outputs. An empty
// string means the input cannot do the action: the Markdown keeps an empty cell for it, the roff
// leaves the input out.
constexpr std::array kControls = {
    Control{"move the bat", "drag (mouse mode: move)", "drag", "Left/Right or A/D (speeds up to a top speed)",
            "left stick or D-pad"},
    Control{"launch a held ball", "release the button (mouse mode: click)", "lift the finger",
            "release Space or Up", "release A"},
    Control{"fire the laser", "press", "touch", "press Space or Up", "press A"},
    Control{"pause / resume", "pause icon", "pause icon", "P or Escape", "Start or B"},
    Control{"move between buttons", "", "", "arrows, Tab, Shift+Tab", "D-pad"},
    Control{"press the highlighted button", "click", "tap", "Enter or Space", "A"},
    Control{"back (closes the open dialog; on the bare map, the quit dialog)", "", "Android back", "Escape",
            "B"},
    Control{"volume slider", "drag", "drag", "Left/Right on the highlighted slider", "D-pad left/right"},
    Control{"mute sound and music", "", "", "M", ""},
    Control{"fullscreen on or off", "", "", "F11", ""},
};

}  // namespace

std::span<const Control> Controls() {
    return kControls;
}

std::string ControlsMarkdown() {
    // An input that cannot do an action leaves its cell empty: "| |".
    const auto cell = [](std::string_view text) {
        // A cell brings only its closing bar and the row adds the opening one, so five cells make
        // the six bars the header has. The text goes in as it stands, so an entry must not contain
        // a '|'.
        return text.empty() ? std::string(" |") : " " + std::string(text) + " |";
    };
    std::string out = "| | mouse | touch | keyboard | gamepad |\n|---|---|---|---|---|\n";
    for (const Control& c : kControls) {
        out +=
            "|" + cell(c.action) + cell(c.mouse) + cell(c.touch) + cell(c.keyboard) + cell(c.gamepad) + "\n";
    }
    return out;
}

std::string ControlsRoff() {
    std::vector<Entry> entries;
    for (const Control& c : kControls) {
        std::string help;
        const std::pair<std::string_view, std::string_view> ways[] = {
            {"mouse", c.mouse}, {"touch", c.touch}, {"keyboard", c.keyboard}, {"gamepad", c.gamepad}};
        for (const auto& [input, how] : ways) {
            if (how.empty()) continue;
            // The separator waits until something is there, so skipped inputs leave no stray "; ":
            // mute, which only the keyboard can do, becomes "keyboard: M.".
            if (!help.empty()) help += "; ";
            help += std::string(input) + ": " + std::string(how);
        }
        entries.push_back({std::string(c.action), help + "."});
    }
    return RoffEntries(entries);
}

}  // namespace manual
