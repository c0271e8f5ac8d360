// The message panels: a panel image, a title, a body, and a close button or the pause buttons.
#include <string>

#include "engine/game_object.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_builder.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "game/scene/game_scene.hpp"
#include "game/scene/message_words.hpp"
#include "game/scene/play_field_layout.hpp"
#include "game/scene/scene_assets.hpp"
#include "model/play_messages.hpp"
#include "panels/message.hpp"

namespace game_scene {

namespace {

using namespace play_layout;

// The inner area of a panel with buttons, inside its margins; rows are laid from its top down.
constexpr float kInnerTop = kMessageSize.y * 0.5f - kPanelMargin;
constexpr float kInnerBottom = -kInnerTop;
constexpr float kInnerWidth = kMessageSize.x - 2.0f * kPanelMargin;
constexpr float kTitleY = kInnerTop - kTitleHeight * 0.5f;
constexpr float kButtonY = kInnerBottom + kButtonHeight * 0.5f;

using engine::UIPlace;

// Light words with a shadow in proportion to their size.
engine::UITextLook Words(float fontSize, bool bold, engine::TextFit fit = engine::TextFit::Wrap) {
    return {.fontSize = fontSize, .bold = bold, .fit = fit, .shadow = TextShadow(fontSize)};
}

engine::GameObject& Button(const engine::UIBuilder& ui, engine::GameObject& parent, CSceneAssets& assets,
                           const CPlayMessages::BUTTON& button, engine::Vec2 local, engine::Vec2 size) {
    engine::UIButton& pill =
        ui.button(parent, std::string(button.name), UIPlace::local(local, size), assets.Sprite("uiButton"));
    pill.setMessage(std::string(button.message));
    // The pill is light: a dark caption without a drop shadow reads at a glance.
    ui.caption(pill.gameObject(), "Text", {40.0f, 20.0f},
               std::string(pill.world().texts().tr(button.caption)),
               {.fontSize = kButtonFont,
                .bold = true,
                .colour = {0.08f, 0.12f, 0.24f, 1.0f},
                .fit = engine::TextFit::Shrink});
    return pill.gameObject();
}

/// The dialogs' round close control: a picture, no caption.
engine::GameObject& CloseButton(const engine::UIBuilder& ui, engine::GameObject& parent, CSceneAssets& assets,
                                const CPlayMessages::BUTTON& button, engine::Vec2 local, float size) {
    engine::UIButton& close = ui.button(parent, std::string(button.name), UIPlace::local(local, {size, size}),
                                        assets.Sprite("uiClose"));
    close.setMessage(std::string(button.message));
    return close.gameObject();
}

/// Centres of `count` buttons of the standard width side by side, the row centred on the panel.
float ButtonX(int index, int count) {
    return (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * (kButtonWidth + kPanelGap);
}

/// A panel with its words; starts hidden (CMessage hides itself at creation). `bButtons`: a button row
/// is kept free at the bottom; `bClose`: the title leaves room for a close button on each side, so it
/// stays centred.
CMessage& Panel(const engine::UIBuilder& ui, engine::GameObject& parent, CSceneAssets& assets,
                const CPlayMessages::ROW& text, bool bButtons, bool bClose) {
    // Without buttons the panel is shorter by their row, so its words do not float in an empty box.
    const float height = bButtons ? kMessageSize.y : kMessageSize.y - kButtonHeight - kPanelGap;
    engine::GameObject& object =
        ui.image(parent, std::string(text.name), UIPlace::world(kMessageStart, {kMessageSize.x, height}),
                 assets.Sprite("uiPanel"))
            .gameObject();
    const engine::Texts& texts = object.world().texts();
    const float innerTop = height * 0.5f - kPanelMargin;
    const float titleWidth = bClose ? kInnerWidth - 2.0f * (kCloseSize + kPanelGap) : kInnerWidth;
    // A title keeps to its one row, smaller if it must.
    ui.text(object, "Text",
            UIPlace::local({0.0f, innerTop - kTitleHeight * 0.5f}, {titleWidth, kTitleHeight}),
            MessageTitle(texts, text), Words(kTitleFont, true, engine::TextFit::Shrink));
    const float bodyTop = innerTop - kTitleHeight - kPanelGap;
    const float bodyBottom = bButtons ? kInnerBottom + kButtonHeight + kPanelGap : -innerTop;
    ui.text(object, "Text",
            UIPlace::local({0.0f, (bodyTop + bodyBottom) * 0.5f}, {kInnerWidth, bodyTop - bodyBottom}),
            MessageBody(texts, text), Words(kBodyFont, false));
    return object.addComponentWith<CMessage>([](CMessage& message) {
        message.start = kMessageStart;
        message.active = kMessageActive;
        message.finish = kMessageFinish;
    });
}

CMessage& Closable(const engine::UIBuilder& ui, engine::GameObject& parent, CSceneAssets& assets,
                   const CPlayMessages::ROW& text) {
    CMessage& message = Panel(ui, parent, assets, text, true, false);
    Button(ui, message.gameObject(), assets, CPlayMessages::kClose, {ButtonX(0, 1), kButtonY},
           {kButtonWidth, kButtonHeight});
    return message;
}

CMessage& Paused(const engine::UIBuilder& ui, engine::GameObject& parent, CSceneAssets& assets,
                 const CPlayMessages::ROW& text) {
    CMessage& paused = Panel(ui, parent, assets, text, true, true);
    const engine::Vec2 button{kButtonWidth, kButtonHeight};
    Button(ui, paused.gameObject(), assets, CPlayMessages::kLevelEnd, {ButtonX(0, 2), kButtonY}, button);
    Button(ui, paused.gameObject(), assets, CPlayMessages::kLevelResume, {ButtonX(1, 2), kButtonY}, button);
    // In the title row, inside the border at the top right: the round red close every dialog has.
    const float closeX = kInnerWidth * 0.5f - kCloseSize * 0.5f;
    CloseButton(ui, paused.gameObject(), assets, CPlayMessages::kLevelClose, {closeX, kTitleY}, kCloseSize);
    return paused;
}

}  // namespace

void BuildMessages(engine::World& world, CGame& game, CSceneAssets& assets) {
    // Under the controller's object, so that the pause buttons' messages reach it.
    engine::GameObject& messages = world.createObject("Messages", &game.gameObject());
    const engine::UIBuilder ui(world);

    for (size_t i = 0; i < CPlayMessages::TOTAL; ++i) {
        const CPlayMessages::ROW& row = CPlayMessages::kRows[i];
        switch (row.field) {
            case CPlayMessages::FIELD::TIP:
            case CPlayMessages::FIELD::INTRODUCTION:
                game.messages[i] = &Closable(ui, messages, assets, row);
                break;
            case CPlayMessages::FIELD::COMPLETE:
            case CPlayMessages::FIELD::MALFUNCTION:
                game.messages[i] = &Panel(ui, messages, assets, row, false, false);
                break;
            case CPlayMessages::FIELD::PAUSED:
                game.messages[i] = &Paused(ui, messages, assets, row);
                break;
        }
    }
}

}  // namespace game_scene
