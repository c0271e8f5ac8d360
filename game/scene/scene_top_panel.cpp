// The game's top panel: level, score, best score, spare balls, multiplier and power-up, and the pause
// control.
#include <string>

#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "game/scene/game_scene.hpp"
#include "game/scene/play_field_layout.hpp"
#include "game/scene/scene_assets.hpp"
#include "game/scene/top_panel_status.hpp"
#include "model/english.hpp"
#include "panels/number.hpp"

namespace game_scene {

namespace {

using namespace play_layout;

// One row of cells from the left margin; the pause control takes the last, square cell.
constexpr float kMargin = 24.0f;
constexpr float kCellGap = 8.0f;
constexpr float kPauseSize = 100.0f;
constexpr float kCaptionFont = 30.0f;
constexpr float kValueFont = 44.0f;
// Six equal cells, so the captions stand evenly spaced; a five-digit score fits at the value's size.
constexpr float kCellWidth = (kSheetSize.x - 2.0f * kMargin - kPauseSize - 6.0f * kCellGap) / 6.0f;
constexpr float kCaptionY = kTopPanelY + 28.0f;
constexpr float kValueY = kTopPanelY - 22.0f;

engine::UIText& Text(engine::World& world, engine::GameObject& parent, const char* szName, std::string text,
                     engine::Vec2 at, engine::Vec2 size, float fontSize, bool bold) {
    engine::GameObject& object = world.createObject(szName, &parent);
    object.setPosition(at);
    object.addComponent<engine::RectTransform>().setSize(size);
    engine::UIText& label = object.addComponent<engine::UIText>();
    label.setText(std::move(text));
    label.setFontSize(fontSize);
    label.setBold(bold);
    // A long score stays on its line, smaller, rather than running into its neighbour.
    label.setFit(engine::TextFit::Shrink);
    object.addComponent<engine::UIShadow>().setDistance(TextShadow(fontSize));
    return label;
}

/// Lays cells left to right; each call returns the centre x of the next cell of `width`.
class Cells {
  public:
    float Next(float width) {
        const float x = left_ + width * 0.5f;
        left_ += width + kCellGap;
        return x;
    }

  private:
    float left_ = -kSheetSize.x * 0.5f + kMargin;
};

/// A caption over a value in a cell; returns the value's text.
engine::UIText& Cell(engine::World& world, engine::GameObject& object, std::string_view szCaption, float x,
                     float width, engine::UIText** rCaption = nullptr) {
    object.setPosition({x, kTopPanelY});
    engine::UIText& caption = Text(world, object, "Caption", std::string(world.texts().tr(szCaption)),
                                   {x, kCaptionY}, {width, 40.0f}, kCaptionFont, false);
    if (rCaption != nullptr) *rCaption = &caption;
    return Text(world, object, "Value", "0", {x, kValueY}, {width, 60.0f}, kValueFont, true);
}

/// A counter cell; T is the counter class that drives the number.
template <class T>
void Counter(engine::World& world, engine::GameObject& panel, Cells& cells, const char* szName,
             std::string_view szCaption, float width) {
    engine::GameObject& object = world.createObject(szName, &panel);
    engine::UIText& value = Cell(world, object, szCaption, cells.Next(width), width);
    object.addComponentWith<T>([&](T& counter) { counter.text = &value; });
}

}  // namespace

void BuildTopPanel(engine::World& world, CGame& game, CSceneAssets& assets) {
    // Beside the play field, not under it: the screens slide the panel off while the field goes away.
    engine::GameObject* parent = game.gameObject().parent();
    engine::GameObject& panel = world.createObject("GameTopPanel", parent);
    panel.setPosition({0.0f, kTopPanelY});
    panel.addComponent<engine::RectTransform>().setSize({kSheetSize.x, kTopPanelHeight});
    panel.addComponent<engine::UIImage>().setSprite(assets.Sprite("uiTopPanel"));

    Cells cells;
    Counter<CLevel>(world, panel, cells, "Level", English("LEVEL"), kCellWidth);
    Counter<CScore>(world, panel, cells, "Score", English("SCORE"), kCellWidth);
    Counter<CHiScore>(world, panel, cells, "HiScore", English("BEST"), kCellWidth);
    Counter<CBalls>(world, panel, cells, "Balls", English("BALLS"), kCellWidth);

    engine::GameObject& multiplier = world.createObject("Multiplier", &panel);
    engine::UIText& bonus = Cell(world, multiplier, English("BONUS"), cells.Next(kCellWidth), kCellWidth);
    engine::GameObject& powerUp = world.createObject("PowerUp", &panel);
    engine::UIText* name = nullptr;
    engine::UIText& time = Cell(world, powerUp, English("POWER"), cells.Next(kCellWidth), kCellWidth, &name);
    panel.addComponentWith<CTopPanelStatus>([&](CTopPanelStatus& status) {
        status.game = &game;
        status.textMultiplier = &bonus;
        status.textPowerUpName = name;
        status.textPowerUpTime = &time;
    });

    engine::GameObject& icon = world.createObject("ButtonPause", &panel);
    icon.setPosition({kSheetSize.x * 0.5f - kMargin - kPauseSize * 0.5f, kTopPanelY});
    icon.addComponent<engine::RectTransform>().setSize({kPauseSize, kPauseSize});
    icon.addComponent<engine::UIImage>().setSprite(assets.Sprite("uiPause"));
    // The panel is not under the controller, so the control sends its message from the controller's object.
    icon.addComponent<engine::UIButton>().setOnClick([] {
        if (CGame* controller = CGame::Instance()) controller->gameObject().sendMessage("MessageIconPause");
    });
}

}  // namespace game_scene
