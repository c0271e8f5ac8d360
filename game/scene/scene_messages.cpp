// The message panels: a panel image, a title, a body, and a close button or the pause buttons.
#include <string>

#include "panels/message.hpp"
#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "game/scene/game_scene.hpp"
#include "game/scene/message_texts.hpp"
#include "game/scene/play_field_layout.hpp"
#include "game/scene/scene_assets.hpp"

namespace game_scene {

namespace {

using namespace play_layout;

engine::GameObject& Label(engine::World& world, engine::GameObject& parent, std::string_view text,
                          engine::Vec2 local, engine::Vec2 size, float fontSize, bool bold) {
    engine::GameObject& object = world.createObject("Text", &parent);
    object.setLocalPosition(local);
    object.addComponent<engine::RectTransform>().setSize(size);
    engine::UIText& label = object.addComponent<engine::UIText>();
    label.setText(std::string(text));
    label.setFontSize(fontSize);
    label.setBold(bold);
    object.addComponent<engine::UIShadow>().setDistance({8.0f, -8.0f});
    return object;
}

engine::GameObject& Button(engine::World& world, engine::GameObject& parent, CSceneAssets& assets,
                           std::string_view name, std::string_view message, std::string_view caption,
                           engine::Vec2 local, float width) {
    engine::GameObject& object = world.createObject(std::string(name), &parent);
    object.setLocalPosition(local);
    object.addComponent<engine::RectTransform>().setSize({width, 110.0f});
    object.addComponent<engine::UIImage>().setSprite(assets.Sprite("uiButton"));
    object.addComponent<engine::UIButton>().setMessage(std::string(message));
    // The pill is light: a dark caption without a drop shadow reads at a glance.
    engine::GameObject& label = world.createObject("Text", &object);
    label.addComponent<engine::RectTransform>().setSize({width - 20.0f, 90.0f});
    engine::UIText& text = label.addComponent<engine::UIText>();
    text.setText(std::string(caption));
    text.setFontSize(44.0f);
    text.setBold(true);
    text.setColor({0.08f, 0.12f, 0.24f, 1.0f});
    return object;
}

/// A panel with its words; starts hidden (CMessage hides itself at creation).
CMessage& Panel(engine::World& world, engine::GameObject& parent, CSceneAssets& assets,
                const message_texts::Text& text) {
    engine::GameObject& object = world.createObject(std::string(text.name), &parent);
    object.setPosition(kMessageStart);
    object.addComponent<engine::RectTransform>().setSize(kMessageSize);
    object.addComponent<engine::UIImage>().setSprite(assets.Sprite("uiPanel"));
    Label(world, object, text.title, {0.0f, 200.0f}, {kMessageSize.x - 60.0f, 100.0f}, 64.0f, true);
    Label(world, object, text.body, {0.0f, 20.0f}, {kMessageSize.x - 80.0f, 220.0f}, 40.0f, false);
    return object.addComponentWith<CMessage>([](CMessage& message) {
        message.start = kMessageStart;
        message.active = kMessageActive;
        message.finish = kMessageFinish;
    });
}

CMessage& Closable(engine::World& world, engine::GameObject& parent, CSceneAssets& assets,
                   const message_texts::Text& text) {
    CMessage& message = Panel(world, parent, assets, text);
    Button(world, message.gameObject(), assets, "ButtonClose", "ButtonClose", "OK", {0.0f, -200.0f}, 320.0f);
    return message;
}

}  // namespace

void BuildMessages(engine::World& world, CGame& game, CSceneAssets& assets) {
    // Under the controller's object, so that the pause buttons' messages reach it.
    engine::GameObject& messages = world.createObject("Messages", &game.gameObject());

    CMessage** tips[] = {&game.MessageTip1, &game.MessageTip2, &game.MessageTip3,
                         &game.MessageTip4, &game.MessageTip5, &game.MessageTip6};
    for (size_t i = 0; i < std::size(tips); ++i)
        *tips[i] = &Closable(world, messages, assets, message_texts::kTips[i]);

    CMessage** bricks[] = {
        &game.MessageBricksRed,       &game.MessageBricksOrange,  &game.MessageBricksYellow,
        &game.MessageBricksGreen,     &game.MessageBricksCyan,    &game.MessageBricksBlue,
        &game.MessageBricksMagenta,   &game.MessageBricksViolet,  &game.MessageBricksPink,
        &game.MessageBricksGrey,      &game.MessageBricksSmall,   &game.MessageBricksStone,
        &game.MessageBricksIce,       &game.MessageBricksOneway,  &game.MessageBricksSolid,
        &game.MessageBricksInvisible, &game.MessageBricksSpeedup, &game.MessageBricksGold,
        &game.MessageBricksRainbow,   &game.MessageBricksTimer};
    for (size_t i = 0; i < std::size(bricks); ++i)
        *bricks[i] = &Closable(world, messages, assets, message_texts::kBricks[i]);

    CMessage** ships[] = {&game.MessageSpaceshipBall,   &game.MessageSpaceshipBat,
                          &game.MessageSpaceshipSticky, &game.MessageSpaceshipLaser,
                          &game.MessageSpaceshipLife,   &game.MessageSpaceshipSlow};
    for (size_t i = 0; i < std::size(ships); ++i)
        *ships[i] = &Closable(world, messages, assets, message_texts::kSpaceships[i]);

    game.MessageComplete = &Panel(world, messages, assets, message_texts::kComplete);
    game.MessageMalfunction = &Panel(world, messages, assets, message_texts::kMalfunction);

    CMessage& paused = Panel(world, messages, assets, message_texts::kPaused);
    Button(world, paused.gameObject(), assets, "ButtonLevelEnd", "MessageLevelEnd", "END", {-260.0f, -200.0f},
           300.0f);
    Button(world, paused.gameObject(), assets, "ButtonLevelResume", "MessageLevelResume", "RESUME",
           {120.0f, -200.0f}, 380.0f);
    Button(world, paused.gameObject(), assets, "ButtonLevelClose", "MessageLevelClose", "X", {370.0f, 240.0f},
           110.0f);
    game.MessagePaused = &paused;
}

}  // namespace game_scene
