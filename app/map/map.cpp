// CMap: refresh and the back key.
#include "app/map/map.hpp"

#include "app/dialogs/dialog_back.hpp"
#include "app/map/map_scroller.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

void CMap::Run() {
    if (mapScroller == nullptr) return;
    mapScroller->UpdateButtons();
    mapScroller->CurrentLevelPosition();
}

void CMap::update() {
    if (!world().input().backReleased) return;
    // Back closes the open dialog first and asks to quit only from the bare map.
    if (!CloseTopDialog(world())) gameObject().sendMessage("MessageQuit");
}
