// CMap: refresh and the back key.
#include "app/map/map.hpp"

#include "app/map/map_scroller.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

// Leaves the refresh to the scroller, if there is one, and turns a released back key into a
// message.
void CMap::Run() {
    if (mapScroller == nullptr) return;
    mapScroller->UpdateButtons();
    mapScroller->CurrentLevelPosition();
}

void CMap::update() {
    if (world().input().backReleased) gameObject().sendMessage("MessageQuit");
}
