// CControlScript.
#include "app/session/control_script.hpp"

#include <cstdlib>

#include "engine/game_object.hpp"
#include "engine/ui_button.hpp"
#include "engine/world.hpp"

namespace {

// A control counts as at rest after this many frames without moving: a dialog still sliding in is not
// pressed, as a player would wait for it to arrive.
constexpr int kStillFrames = 10;
// Half the UI canvas: a control whose centre lies outside is off screen (a dialog waiting to slide in).
constexpr float kHalfCanvasWidth = 540.0f;
constexpr float kHalfCanvasHeight = 864.0f;

bool OnScreen(const engine::GameObject& object) {
    const engine::Vec2 p = object.position();
    return p.x > -kHalfCanvasWidth && p.x < kHalfCanvasWidth && p.y > -kHalfCanvasHeight &&
           p.y < kHalfCanvasHeight;
}

bool IsWait(std::string_view step, double& seconds) {
    if (step.rfind("wait:", 0) != 0) return false;
    const std::string number(step.substr(5));
    char* end = nullptr;
    seconds = std::strtod(number.c_str(), &end);
    return !number.empty() && end != nullptr && *end == '\0' && seconds >= 0.0 && seconds < 1e6;
}

void Collect(engine::GameObject& object, std::string_view name, engine::GameObject*& found) {
    if (!object.activeInHierarchy()) return;
    if (object.name() == name) {
        if (auto* button = object.getComponent<engine::UIButton>();
            button != nullptr && button->isActiveAndEnabled() && button->interactable()) {
            found = &object;
        }
    }
    for (engine::GameObject* child : object.children()) Collect(*child, name, found);
}

}  // namespace

bool CControlScript::Parse(std::string_view text, std::vector<std::string>& steps, std::string& error) {
    steps.clear();
    size_t from = 0;
    while (from <= text.size()) {
        const size_t comma = text.find(',', from);
        const std::string_view step =
            text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        double seconds = 0.0;
        if (step.empty()) {
            error = "an empty step in the control list; separate control names with single commas";
            return false;
        }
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

engine::GameObject* CControlScript::FindControl(engine::World& world, std::string_view name) {
    engine::GameObject* found = nullptr;
    for (engine::GameObject* root : world.roots()) Collect(*root, name, found);
    return found;
}

void CControlScript::Advance() {
    ++next_;
    waited_ = 0.0;
    candidate_ = engine::ObjectHandle();
    stillFrames_ = 0;
}

void CControlScript::Frame(engine::World& world, float dt) {
    if (failed_ || next_ >= steps_.size()) return;
    const std::string& step = steps_[next_];
    waited_ += static_cast<double>(dt);
    double seconds = 0.0;
    if (IsWait(step, seconds)) {
        if (waited_ >= seconds) Advance();
        return;
    }
    if (step == "back") {
        world.input().backReleased = true;
        Advance();
        return;
    }
    engine::GameObject* control = FindControl(world, step);
    if (control != nullptr && !OnScreen(*control)) control = nullptr;
    if (control == nullptr || control != candidate_.get() || control->position() != lastPosition_) {
        candidate_ = engine::ObjectHandle(control);
        lastPosition_ = control != nullptr ? control->position() : engine::Vec2{};
        stillFrames_ = 0;
    } else if (++stillFrames_ >= kStillFrames) {
        if (auto* button = control->getComponent<engine::UIButton>()) button->click();
        Advance();
        return;
    }
    if (waited_ > timeoutSeconds_) {
        failed_ = true;
        error_ = "step " + std::to_string(next_ + 1) + " \"" + step +
                 "\": no such control was ready within " + std::to_string(static_cast<int>(timeoutSeconds_)) +
                 " s";
    }
}
