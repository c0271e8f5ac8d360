// monkey_screen: reads the scene the way the app's own back key and scripted presses do.
#include "tools/monkey/monkey_screen.hpp"

#include <algorithm>

#include "app/ads/house_adverts.hpp"
#include "app/dialogs/dialog_back.hpp"
#include "app/map/map.hpp"
#include "app/session/control_script.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ui_button.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "panels/message.hpp"

namespace monkey_screen {

namespace {

// Gathers the components under every root into one list. No activity test is made here, so callers
// check it for themselves.
std::vector<engine::Component*> AllComponents(engine::World& world) {
    std::vector<engine::Component*> all;
    for (engine::GameObject* root : world.roots()) root->getComponentsInChildren(all);
    return all;
}

// Walks depth first and stops at an inactive object, so nothing below a hidden parent is listed.
void ButtonNames(const engine::GameObject& object, std::vector<std::string>& names) {
    if (!object.activeInHierarchy()) return;
    if (const auto* button = object.getComponent<engine::UIButton>();
        button != nullptr && button->isActiveAndEnabled() && button->interactable()) {
        // Each name is kept once, because Controls tests names rather than objects and a repeat
        // would add nothing.
        if (std::find(names.begin(), names.end(), object.name()) == names.end())
            names.push_back(object.name());
    }
    for (const engine::GameObject* child : object.children()) ButtonNames(*child, names);
}

CGame* ActiveGame() {
    CGame* game = CGame::Instance();
    return game != nullptr && game->isActiveAndEnabled() ? game : nullptr;
}

}  // namespace

std::vector<std::string> Controls(engine::World& world) {
    std::vector<std::string> names;
    for (const engine::GameObject* root : world.roots()) ButtonNames(*root, names);
    // The tap test goes by name, so buttons sharing a name stay or go together.
    std::erase_if(names,
                  [&world](const std::string& name) { return !CControlScript::TapPoint(world, name); });
    return names;
}

int OpenDialogs(engine::World& world) {
    int open = 0;
    for (engine::Component* component : AllComponents(world)) {
        if (dynamic_cast<CDialogBack*>(component) != nullptr && component->gameObject().activeInHierarchy())
            ++open;
    }
    return open;
}

bool CardUp(engine::World& world) {
    for (engine::Component* component : AllComponents(world)) {
        // Slots that are not interstitials are passed over even while visible, since they do not
        // count as a card.
        const auto* slot = dynamic_cast<CHouseAdSlot*>(component);
        if (slot != nullptr && slot->bInterstitial && slot->IsVisible()) return true;
    }
    return false;
}

bool InPlay(engine::World&) {
    return ActiveGame() != nullptr;
}

bool PausedInPlay(engine::World&) {
    const CGame* game = ActiveGame();
    // The paused state alone is not enough: the panel must exist and be active too, which
    // CMonkeyWatch::Clock relies on to excuse a stopped clock.
    if (game == nullptr || game->state() != CGame::STATE::PAUSED) return false;
    const CMessage* paused = game->Message("MessagePaused");
    return paused != nullptr && paused->gameObject().activeInHierarchy();
}

bool MapAtRest(engine::World& world) {
    const CMap* map = CMap::Instance();
    if (map == nullptr || !map->isActiveAndEnabled() || ActiveGame() != nullptr) return false;
    // The scale must be exactly 1, so a slowed clock counts as not at rest just as a stopped one
    // does. These cheap tests come before the two scene walks below.
    if (world.clock().suspended() || world.clock().timeScale() != 1.0f) return false;
    return OpenDialogs(world) == 0 && !CardUp(world);
}

}  // namespace monkey_screen
