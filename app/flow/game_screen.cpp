// The game scene's contents and the persistent objects of the early scene.
#include "app/ads/advert_setup.hpp"
#include "app/ads/adverts.hpp"
#include "app/dialogs/build_dialogs.hpp"
#include "app/flow/app.hpp"
#include "app/flow/app_scenes.hpp"
#include "app/flow/focus_marks.hpp"
#include "app/flow/key_steering.hpp"
#include "app/flow/mute_key.hpp"
#include "app/flow/play_back_key.hpp"
#include "app/links/store_links.hpp"
#include "app/map/build_map.hpp"
#include "app/map/panel_top.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "game/scene/game_scene.hpp"
#include "game/scene/scene_assets.hpp"
#include "progress/data.hpp"

namespace app_scenes {

void BuildPersistent(engine::World& world, const SceneContent& content, std::string_view szAdNetwork) {
    if (CData::Instance() == nullptr) world.createObject("Data").addComponent<CData>();
    BuildAdverts(world, content, szAdNetwork);  // makes one only the first time
}

void BuildGame(engine::World& world, const SceneContent& content, std::string_view szAdNetwork) {
    // A run may start here directly (tests); the objects of the early scenes are then made now.
    BuildPersistent(world, content, szAdNetwork);
    engine::GameObject& root = world.createObject("Game");
    CSceneAssets& assets = root.addComponent<CSceneAssets>();
    assets.content = &content;

    CGame& game = BuildPlayFieldUnder(world, root, assets);
    game.gameObject().addComponent<CPlayBackKey>();
    game.gameObject().addComponent<CKeySteering>();
    engine::GameObject* topPanel = root.findChild("GameTopPanel");
    if (topPanel != nullptr) AttachGameTopPanel(*topPanel);

    BuildMap(world, root, content);
    CPanelMapTop& mapTop = BuildMapTopPanel(world, root, content);
    if (engine::GameObject* more = mapTop.gameObject().findChild("IconMore")) {
        store_links::HideIfNoAddress(*more, store_links::LINK::PUBLISHER_SEARCH);
    }
    BuildDialogs(world, root, content);
    MarkFocusFirst(root);
    BuildMuteKey(world, root);
    root.addComponent<CApp>();

    // The screens find each other through lookups that see active objects only: look each up once while
    // it is active, then hide the play field until its first level.
    (void)CGame::Instance();
    game.gameObject().setActive(false);
    if (topPanel != nullptr) topPanel->setActive(false);
}

}  // namespace app_scenes
