// The back key closes the dialog drawn last among the open ones.
#include "app/dialogs/dialog_back.hpp"

#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

bool CloseTopDialog(engine::World& world) {
    std::vector<engine::Component*> all;
    for (engine::GameObject* root : world.roots()) root->getComponentsInChildren(all);
    // Depth-first order is drawing order: the last open one is on top.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto* dialog = dynamic_cast<CDialogBack*>(*it);
        if (dialog != nullptr && (*it)->gameObject().activeInHierarchy() && dialog->CloseByBack())
            return true;
    }
    return false;
}
