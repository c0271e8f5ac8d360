// CMap: refresh and the back key.
#include "app/map/map.hpp"

#include <algorithm>

#include "app/dialogs/dialog_back.hpp"
#include "app/map/map_scroller.hpp"
#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/world.hpp"

void CMap::Run() {
    if (mapScroller == nullptr) return;
    FitWindow();
    mapScroller->UpdateButtons();
    mapScroller->CurrentLevelPosition();
}

void CMap::FitWindow() {
    // The buttons scroll out of sight at the panel's edge and above the banner instead of passing under.
    engine::GameObject* window = mapScroller->gameObject().parent();
    const auto* own = gameObject().getComponent<engine::RectTransform>();
    auto* frame = window != nullptr && window != &gameObject() ? window->getComponent<engine::RectTransform>()
                                                               : nullptr;
    if (own == nullptr || frame == nullptr) return;
    const float fHeight = std::max(own->size().y - fCoverTop - fCoverBottom, 0.0f);
    frame->setSize({own->size().x, fHeight});
    window->setLocalPosition({0.0f, (fCoverBottom - fCoverTop) * 0.5f});
}

void CMap::update() {
    if (!world().input().backReleased) return;
    // Back closes the open dialog first and asks to quit only from the bare map.
    if (!CloseTopDialog(world())) gameObject().sendMessage("MessageQuit");
}
