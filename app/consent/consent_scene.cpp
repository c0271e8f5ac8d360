// The consent scene: built hidden, shown only when the player is to be asked.
#include "app/consent/consent_scene.hpp"

#include <string>
#include <utility>

#include "app/consent/gdpr.hpp"
#include "engine/camera.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "visuals/camera.hpp"

namespace App {

namespace {

constexpr float kCameraHalfHeight = 11.2f;  // the play field's 22.4 units, as in every scene

engine::GameObject& Element(engine::World& world, engine::GameObject& parent, std::string name,
                            engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject& object = world.createObject(std::move(name), &parent);
    object.setPosition(at);
    object.addComponent<engine::RectTransform>().setSize(size);
    return object;
}

engine::UIText& Text(engine::World& world, engine::GameObject& parent, std::string name, engine::Vec2 at,
                     engine::Vec2 size, std::string_view text, float fontSize, bool bold) {
    engine::GameObject& object = Element(world, parent, std::move(name), at, size);
    engine::UIText& label = object.addComponent<engine::UIText>();
    label.setText(std::string(text));
    label.setFontSize(fontSize);
    label.setBold(bold);
    object.addComponent<engine::UIShadow>().setDistance({4.f, -4.f});
    return label;
}

void Button(engine::World& world, engine::GameObject& parent, const SceneContent& content, std::string name,
            std::string message, std::string_view caption, engine::Vec2 at) {
    const engine::Vec2 size{420.f, 140.f};
    engine::GameObject& object = Element(world, parent, std::move(name), at, size);
    object.addComponent<engine::UIImage>().setSprite(content.sprite("uiButton"));
    object.addComponent<engine::UIButton>().setMessage(std::move(message));
    // The pill is light: a dark caption without a shadow.
    engine::GameObject& label = Element(world, object, "Text", at, {size.x - 30.f, size.y - 30.f});
    engine::UIText& text = label.addComponent<engine::UIText>();
    text.setText(std::string(caption));
    text.setFontSize(52.f);
    text.setBold(true);
    text.setColor({0.08f, 0.12f, 0.24f, 1.f});
}

}  // namespace

CGDPR& BuildConsentScene(engine::World& world, const SceneContent& content) {
    engine::GameObject& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
    camera.setOrthographicSize(kCameraHalfHeight);
    camera.setBackgroundColor({0.03f, 0.04f, 0.1f, 1.f});
    cameraObject.addComponentWith<CCamera>([&](CCamera& fit) { fit.camera = &camera; });

    engine::GameObject& root = world.createObject("Consent");
    root.setActive(false);
    const engine::Texts& texts = world.texts();

    engine::GameObject& backdrop = Element(world, root, "Backdrop", {0.f, 0.f}, {1080.f, 1728.f});
    engine::UIImage& picture = backdrop.addComponent<engine::UIImage>();
    picture.setSprite(content.sprite("CBackdrop.sprite0"));
    picture.setColor({0.55f, 0.6f, 0.75f, 1.f});  // dimmed, so the question stands out
    picture.setRaycastTarget(false);

    engine::UIText& appName = Text(world, root, "AppName", {0.f, 690.f}, {1000.f, 150.f}, "", 110.f, true);
    engine::GameObject& emblem = Element(world, root, "Emblem", {0.f, 390.f}, {300.f, 350.f});
    engine::UIImage& emblemImage = emblem.addComponent<engine::UIImage>();
    emblemImage.setSprite(content.sprite("CGDPR.spriteEmblem"));
    emblemImage.setRaycastTarget(false);

    engine::GameObject& panel = Element(world, root, "Panel", {0.f, -110.f}, {1000.f, 560.f});
    panel.addComponent<engine::UIImage>().setSprite(content.sprite("uiPanel"));
    // What is asked: may the adverts that keep the game free be chosen using data from this device; the
    // player sees adverts either way.
    Text(world, panel, "Question", {0.f, -110.f}, {860.f, 470.f},
         texts.tr("This game is free thanks to adverts. May we choose them for you using data from this "
                  "device? You will see adverts either way."),
         46.f, false);

    Button(world, root, content, "ButtonYes", "OnClickYes", texts.tr("Yes"), {-245.f, -600.f});
    Button(world, root, content, "ButtonNo", "OnClickNo", texts.tr("No"), {245.f, -600.f});

    CGDPR& gdpr = root.addComponentWith<CGDPR>([&](CGDPR& c) { c._textAppName = &appName; });
    if (gdpr.IsAsking()) root.setActive(true);
    return gdpr;
}

}  // namespace App
