// The game's top panel: level, score, best score, spare balls, multiplier and power-up, and the pause
// control.
#include <string>

#include "engine/game_object.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_builder.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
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

// A long score stays on its line, smaller, rather than running into its neighbour.
engine::UITextLook Words(float fontSize, bool bold) {
    return {
        .fontSize = fontSize, .bold = bold, .fit = engine::TextFit::Shrink, .shadow = TextShadow(fontSize)};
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
    const engine::UIBuilder ui(world);
    object.setPosition({x, kTopPanelY});
    engine::UIText& caption =
        ui.text(object, "Caption", engine::UIPlace::world({x, kCaptionY}, {width, 40.0f}),
                std::string(world.texts().tr(szCaption)), Words(kCaptionFont, false));
    if (rCaption != nullptr) *rCaption = &caption;
    return ui.text(object, "Value", engine::UIPlace::world({x, kValueY}, {width, 60.0f}), "0",
                   Words(kValueFont, true));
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
    const engine::UIBuilder ui(world);
    engine::GameObject& panel =
        ui.image(*game.gameObject().parent(), "GameTopPanel",
                 engine::UIPlace::world({0.0f, kTopPanelY}, {kSheetSize.x, kTopPanelHeight}),
                 assets.Sprite("uiTopPanel"))
            .gameObject();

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

    engine::UIButton& pause =
        ui.button(panel, "ButtonPause",
                  engine::UIPlace::world({kSheetSize.x * 0.5f - kMargin - kPauseSize * 0.5f, kTopPanelY},
                                         {kPauseSize, kPauseSize}),
                  assets.Sprite("uiPause"));
    // The panel is not under the controller, so the control sends its message from the controller's object.
    pause.setOnClick([] {
        if (CGame* controller = CGame::Instance()) controller->gameObject().sendMessage("MessageIconPause");
    });
}

}  // namespace game_scene
