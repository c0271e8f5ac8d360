// The game's top panel: level, score, best score and spare-ball counters, and the pause control.
#include <string>

#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "game/scene/game_scene.hpp"
#include "game/scene/play_field_layout.hpp"
#include "game/scene/scene_assets.hpp"
#include "panels/number.hpp"

namespace game_scene {

namespace {

using namespace play_layout;

engine::UIText& Text(engine::World& world, engine::GameObject& parent, const char* szName, std::string text,
                     engine::Vec2 at, engine::Vec2 size, float fontSize, bool bold) {
    engine::GameObject& object = world.createObject(szName, &parent);
    object.setPosition(at);
    object.addComponent<engine::RectTransform>().setSize(size);
    engine::UIText& label = object.addComponent<engine::UIText>();
    label.setText(std::move(text));
    label.setFontSize(fontSize);
    label.setBold(bold);
    object.addComponent<engine::UIShadow>().setDistance({3.0f, -3.0f});
    return label;
}

/// A caption above a number; T is the counter class that drives the number.
template <class T>
void Counter(engine::World& world, engine::GameObject& panel, const char* szName, const char* szCaption,
             float x) {
    engine::GameObject& object = world.createObject(szName, &panel);
    object.setPosition({x, kTopPanelY});
    Text(world, object, "Caption", szCaption, {x, kTopPanelY + 30.0f}, {220.0f, 44.0f}, 28.0f, false);
    engine::UIText& value =
        Text(world, object, "Value", "0", {x, kTopPanelY - 22.0f}, {220.0f, 60.0f}, 44.0f, true);
    object.addComponentWith<T>([&](T& counter) { counter.text = &value; });
}

}  // namespace

void BuildTopPanel(engine::World& world, CGame& game, CSceneAssets& assets) {
    // Beside the play field, not under it: the screens slide the panel off while the field goes away.
    engine::GameObject* parent = game.gameObject().parent();
    engine::GameObject& panel = world.createObject("GameTopPanel", parent);
    panel.setPosition({0.0f, kTopPanelY});
    panel.addComponent<engine::RectTransform>().setSize({1060.0f, 140.0f});
    panel.addComponent<engine::UIImage>().setSprite(assets.Sprite("uiPanel"));

    Counter<CLevel>(world, panel, "Level", "LEVEL", -400.0f);
    Counter<CScore>(world, panel, "Score", "SCORE", -150.0f);
    Counter<CHiScore>(world, panel, "HiScore", "BEST", 100.0f);
    Counter<CBalls>(world, panel, "Balls", "BALLS", 300.0f);

    engine::GameObject& icon = world.createObject("ButtonPause", &panel);
    icon.setPosition({460.0f, kTopPanelY});
    icon.addComponent<engine::RectTransform>().setSize({100.0f, 100.0f});
    icon.addComponent<engine::UIImage>().setSprite(assets.Sprite("uiPause"));
    // The panel is not under the controller, so the control sends its message from the controller's object.
    icon.addComponent<engine::UIButton>().setOnClick([] {
        if (CGame* controller = CGame::Instance()) controller->gameObject().sendMessage("MessageIconPause");
    });
}

}  // namespace game_scene
