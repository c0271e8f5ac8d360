// Focus marks.
#include "app/flow/focus_marks.hpp"

#include <string_view>

#include "engine/game_object.hpp"
#include "engine/ui_focus.hpp"
#include "panels/message.hpp"

namespace {

// Gives the starting control of each dialog and message a UIFocusFirst component. Walk goes depth
// first through everything below the root and compares each object's name with the table; HeldBy
// then climbs the parents to confirm that the control sits in the right holder. Objects have to
// exist when this runs, so it belongs after the dialogs are built.
struct Mark {
    std::string_view szHolder;  // the dialog or message ("" : any in-game message)
    std::string_view szControl;
};

// The safe or forward choice: play, next, retry, resume, cancel; the options open on the first slider.
constexpr Mark kMarks[] = {
    {"DialogPlay", "ButtonPlay"},     {"DialogWon", "ButtonNext"},       {"DialogHiScore", "ButtonNext"},
    {"DialogLost", "ButtonRetry"},    {"DialogOptions", "SliderSounds"}, {"DialogQuit", "ButtonResume"},
    {"DialogLogout", "ButtonCancel"}, {"", "ButtonLevelResume"},         {"", "ButtonClose"},
};

// The search starts at the parent and accepts a holder at any height, so panels may sit between a
// dialog and its button. An empty holder name is matched by a CMessage component instead of by
// name.
bool HeldBy(const engine::GameObject& control, std::string_view szHolder) {
    for (const engine::GameObject* o = control.parent(); o != nullptr; o = o->parent()) {
        if (szHolder.empty() ? o->getComponent<CMessage>() != nullptr : o->name() == szHolder) return true;
    }
    return false;
}

void Walk(engine::GameObject& object) {
    for (engine::GameObject* child : object.children()) {
        for (const Mark& mark : kMarks) {
            // The last test keeps a control from getting a second marker when the walk is
            // repeated.
            if (child->name() == mark.szControl && HeldBy(*child, mark.szHolder) &&
                child->getComponent<engine::UIFocusFirst>() == nullptr)
                child->addComponent<engine::UIFocusFirst>();
        }
        Walk(*child);
    }
}

}  // namespace

void MarkFocusFirst(engine::GameObject& root) {
    Walk(root);
}
