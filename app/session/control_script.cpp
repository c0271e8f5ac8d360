// CControlScript.
#include "app/session/control_script.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/game_object.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_system.hpp"
#include "engine/world.hpp"

namespace {

// A control counts as at rest after this many frames without moving: a dialog still sliding in is not
// pressed, as a player would wait for it to arrive.
constexpr int kStillFrames = 10;

// Reads S from "wait:S" into `seconds`. The whole rest must be a number: "wait:1.5" passes,
// "wait:1.5s" leaves `end` on the "s" and fails. The range check also turns away infinity and NaN,
// which strtod accepts. `seconds` may be overwritten even when the result is false.
bool IsWait(std::string_view step, double& seconds) {
    if (step.rfind("wait:", 0) != 0) return false;
    // strtod needs a terminated string, which a view does not promise, hence the copy.
    const std::string number(step.substr(5));
    char* end = nullptr;
    seconds = std::strtod(number.c_str(), &end);
    return !number.empty() && end != nullptr && *end == '\0' && seconds >= 0.0 && seconds < 1e6;
}

// Walks depth first, parents before children, so `found` keeps hierarchy order. An inactive object
// ends its whole branch, while a disabled button only leaves itself out and its children are still
// searched.
void Collect(engine::GameObject& object, std::string_view name, std::vector<engine::GameObject*>& found) {
    if (!object.activeInHierarchy()) return;
    if (object.name() == name) {
        if (auto* button = object.getComponent<engine::UIButton>();
            button != nullptr && button->isActiveAndEnabled() && button->interactable()) {
            found.push_back(&object);
        }
    }
    for (engine::GameObject* child : object.children()) Collect(*child, name, found);
}

}  // namespace

bool CControlScript::Parse(std::string_view text, std::vector<std::string>& steps, std::string& error) {
    steps.clear();
    size_t from = 0;
    // `<=` gives a trailing comma one more round: "a," has size 2 and `from` becomes 2, so the
    // empty step after the comma is reported. An empty text fails the same way.
    while (from <= text.size()) {
        const size_t comma = text.find(',', from);
        const std::string_view step =
            text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        double seconds = 0.0;
        if (step.empty()) {
            error = "an empty step in the control list; separate control names with single commas";
            return false;
        }
        // A control name is plain text; a control character would also break the one-line messages.
        if (std::any_of(step.begin(), step.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
            error = "step " + std::to_string(steps.size() + 1) +
                    " holds a control character (a line break, a tab); control names are plain text";
            return false;
        }
        // Caught here, a mistyped wait fails at once; as a control name it would fail only after
        // the full timeout in Frame().
        if (step.rfind("wait:", 0) == 0 && !IsWait(step, seconds)) {
            error = "\"" + std::string(step) + "\" is not a wait; write wait:SECONDS, e.g. wait:1.5";
            return false;
        }
        steps.emplace_back(step);
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return true;
}

std::optional<engine::Vec2> CControlScript::TapPoint(engine::World& world, std::string_view name) {
    std::vector<engine::GameObject*> controls;
    for (engine::GameObject* root : world.roots()) Collect(*root, name, controls);
    engine::UISystem& ui = world.ui();
    // Must come before rectOf() and targetAt(), so that both answer for the current layout.
    ui.refreshLayout();
    // Several screens reuse a name ("ButtonClose"): the one a player can see and reach is meant.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const std::optional<engine::UIRect> rect = ui.rectOf(**it);
        if (!rect || rect->visible.empty()) continue;
        const engine::Vec2 middle = rect->visible.centre();
        // The middle is that of the visible part, so a half-clipped control is tapped where it
        // shows. A covered one is passed over for the next of that name.
        if (ui.targetAt(middle).button == *it) return middle;
    }
    return std::nullopt;
}

// Clears everything measured for the old step, so the next one gets its own full timeout and
// stillness count, even when it names the same control.
void CControlScript::Advance() {
    ++next_;
    waited_ = 0.0;
    lastPoint_.reset();
    stillFrames_ = 0;
}

void CControlScript::RunEnded(std::string_view why) {
    if (failed_) return;
    // Waits left at the end press nothing: only a press or a back key not done makes the list unfinished.
    double seconds = 0.0;
    // A local index, so stepsDone() stays true to what ran. With "A,wait:2,B" stopped in the wait,
    // `next_` is 1 and the error names step 3, "B".
    size_t step = next_;
    while (step < steps_.size() && IsWait(steps_[step], seconds)) ++step;
    if (step >= steps_.size()) return;
    failed_ = true;
    error_ = "step " + std::to_string(step + 1) + " \"" + steps_[step] +
             "\" was not done when the run ended (" + std::string(why) +
             "): give it more --seconds or press what is on screen";
}

// Finishes at most one step a call; a wait's overshoot is not carried into the next step.
std::optional<engine::Vec2> CControlScript::Frame(engine::World& world, float dt) {
    if (failed_ || next_ >= steps_.size()) return std::nullopt;
    const std::string& step = steps_[next_];
    waited_ += static_cast<double>(dt);
    double seconds = 0.0;
    if (IsWait(step, seconds)) {
        if (waited_ >= seconds) Advance();
        return std::nullopt;
    }
    if (step == "back") {
        world.input().backReleased = true;
        Advance();
        return std::nullopt;
    }
    const std::optional<engine::Vec2> point = TapPoint(world, step);
    // The first sighting only stores the point, so a tap comes on the eleventh frame in a row at
    // the same point. A move or a disappearance starts the count again.
    if (point && lastPoint_ && *point == *lastPoint_) {
        if (++stillFrames_ >= kStillFrames) {
            Advance();
            return point;
        }
    } else {
        lastPoint_ = point;
        stillFrames_ = 0;
    }
    // Checked after the press, so a tap due on this frame still wins. Waits and back returned
    // earlier, so a wait may outlast the timeout.
    if (waited_ > timeoutSeconds_) {
        failed_ = true;
        error_ = "step " + std::to_string(next_ + 1) + " \"" + step +
                 "\": no control of that name was on screen and "
                 "free to press within " +
                 std::to_string(static_cast<int>(timeoutSeconds_)) + " s";
    }
    return std::nullopt;
}
