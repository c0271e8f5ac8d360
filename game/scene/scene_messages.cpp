// The message panels: a panel image, a title, a body, and a close button or the pause buttons.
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

engine::GameObject& Label(engine::World& world, engine::GameObject& parent, std::string_view text,
                          engine::Vec2 local, engine::Vec2 size, float fontSize, bool bold,
                          engine::TextFit fit = engine::TextFit::Wrap) {
    engine::GameObject& object = world.createObject("Text", &parent);
    object.setLocalPosition(local);
    object.addComponent<engine::RectTransform>().setSize(size);
    engine::UIText& label = object.addComponent<engine::UIText>();
    label.setText(std::string(text));
    label.setFontSize(fontSize);
    label.setBold(bold);
    label.setFit(fit);
    object.addComponent<engine::UIShadow>().setDistance(TextShadow(fontSize));
    return object;
}

engine::GameObject& Button(engine::World& world, engine::GameObject& parent, CSceneAssets& assets,
                           const CPlayMessages::BUTTON& button, engine::Vec2 local, engine::Vec2 size) {
    engine::GameObject& object = world.createObject(std::string(button.name), &parent);
    object.setLocalPosition(local);
    object.addComponent<engine::RectTransform>().setSize(size);
    object.addComponent<engine::UIImage>().setSprite(assets.Sprite("uiButton"));
    object.addComponent<engine::UIButton>().setMessage(std::string(button.message));
    // The pill is light: a dark caption without a drop shadow reads at a glance.
    engine::GameObject& label = world.createObject("Text", &object);
    label.addComponent<engine::RectTransform>().setSize({size.x - 40.0f, size.y - 20.0f});
    engine::UIText& text = label.addComponent<engine::UIText>();
    text.setText(std::string(world.texts().tr(button.caption)));
    text.setFontSize(kButtonFont);
    text.setBold(true);
    text.setFit(engine::TextFit::Shrink);
    text.setColor({0.08f, 0.12f, 0.24f, 1.0f});
    return object;
}

/// The dialogs' round close control: a picture, no caption.
engine::GameObject& CloseButton(engine::World& world, engine::GameObject& parent, CSceneAssets& assets,
                                const CPlayMessages::BUTTON& button, engine::Vec2 local, float size) {
    engine::GameObject& object = world.createObject(std::string(button.name), &parent);
    object.setLocalPosition(local);
    object.addComponent<engine::RectTransform>().setSize({size, size});
    object.addComponent<engine::UIImage>().setSprite(assets.Sprite("uiClose"));
    object.addComponent<engine::UIButton>().setMessage(std::string(button.message));
    return object;
}

/// Centres of `count` buttons of the standard width side by side, the row centred on the panel.
float ButtonX(int index, int count) {
    return (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * (kButtonWidth + kPanelGap);
}

/// A panel with its words; starts hidden (CMessage hides itself at creation). `bButtons`: a button row
/// is kept free at the bottom; `bClose`: the title leaves room for a close button on each side, so it
/// stays centred.
CMessage& Panel(engine::World& world, engine::GameObject& parent, CSceneAssets& assets,
                const CPlayMessages::ROW& text, bool bButtons, bool bClose) {
    engine::GameObject& object = world.createObject(std::string(text.name), &parent);
    object.setPosition(kMessageStart);
    // Without buttons the panel is shorter by their row, so its words do not float in an empty box.
    const float height = bButtons ? kMessageSize.y : kMessageSize.y - kButtonHeight - kPanelGap;
    object.addComponent<engine::RectTransform>().setSize({kMessageSize.x, height});
    object.addComponent<engine::UIImage>().setSprite(assets.Sprite("uiPanel"));
    const float innerTop = height * 0.5f - kPanelMargin;
    const float titleWidth = bClose ? kInnerWidth - 2.0f * (kCloseSize + kPanelGap) : kInnerWidth;
    // A title keeps to its one row, smaller if it must.
    Label(world, object, MessageTitle(world.texts(), text), {0.0f, innerTop - kTitleHeight * 0.5f},
          {titleWidth, kTitleHeight}, kTitleFont, true, engine::TextFit::Shrink);
    const float bodyTop = innerTop - kTitleHeight - kPanelGap;
    const float bodyBottom = bButtons ? kInnerBottom + kButtonHeight + kPanelGap : -innerTop;
    Label(world, object, MessageBody(world.texts(), text), {0.0f, (bodyTop + bodyBottom) * 0.5f},
          {kInnerWidth, bodyTop - bodyBottom}, kBodyFont, false);
    return object.addComponentWith<CMessage>([](CMessage& message) {
        message.start = kMessageStart;
        message.active = kMessageActive;
        message.finish = kMessageFinish;
    });
}

CMessage& Closable(engine::World& world, engine::GameObject& parent, CSceneAssets& assets,
                   const CPlayMessages::ROW& text) {
    CMessage& message = Panel(world, parent, assets, text, true, false);
    Button(world, message.gameObject(), assets, CPlayMessages::kClose, {ButtonX(0, 1), kButtonY},
           {kButtonWidth, kButtonHeight});
    return message;
}

CMessage& Paused(engine::World& world, engine::GameObject& parent, CSceneAssets& assets,
                 const CPlayMessages::ROW& text) {
    CMessage& paused = Panel(world, parent, assets, text, true, true);
    const engine::Vec2 button{kButtonWidth, kButtonHeight};
    Button(world, paused.gameObject(), assets, CPlayMessages::kLevelEnd, {ButtonX(0, 2), kButtonY}, button);
    Button(world, paused.gameObject(), assets, CPlayMessages::kLevelResume, {ButtonX(1, 2), kButtonY},
           button);
    // In the title row, inside the border at the top right: the round red close every dialog has.
    const float closeX = kInnerWidth * 0.5f - kCloseSize * 0.5f;
    CloseButton(world, paused.gameObject(), assets, CPlayMessages::kLevelClose, {closeX, kTitleY},
                kCloseSize);
    return paused;
}

}  // namespace

void BuildMessages(engine::World& world, CGame& game, CSceneAssets& assets) {
    // Under the controller's object, so that the pause buttons' messages reach it.
    engine::GameObject& messages = world.createObject("Messages", &game.gameObject());

    for (size_t i = 0; i < CPlayMessages::TOTAL; ++i) {
        const CPlayMessages::ROW& row = CPlayMessages::kRows[i];
        switch (row.field) {
            case CPlayMessages::FIELD::TIP:
            case CPlayMessages::FIELD::INTRODUCTION:
                game.messages[i] = &Closable(world, messages, assets, row);
                break;
            case CPlayMessages::FIELD::COMPLETE:
            case CPlayMessages::FIELD::MALFUNCTION:
                game.messages[i] = &Panel(world, messages, assets, row, false, false);
                break;
            case CPlayMessages::FIELD::PAUSED:
                game.messages[i] = &Paused(world, messages, assets, row);
                break;
        }
    }
}

}  // namespace game_scene
