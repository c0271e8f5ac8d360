// The consent scene: built hidden, shown only when the player is to be asked.
#include "app/consent/consent_scene.hpp"

#include <string>
#include <utility>

#include "app/consent/gdpr.hpp"
#include "engine/camera.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_builder.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/world.hpp"
#include "visuals/camera.hpp"

namespace App {

namespace {

// Puts the consent screen together in code: a camera, then an inactive root that receives the
// backdrop, product name, emblem, question panel and two buttons. CGDPR is added to that root
// last, and its awake decides from the language and the stored answer whether to ask. The root is
// switched on only if it does; otherwise CGDPR has already requested the next scene. The buttons
// are tied to CGDPR by message names, not by pointers.
constexpr float kCameraHalfHeight = 11.2f;  // the play field's 22.4 units, as in every scene

constexpr engine::Color kCaptionDark{0.08f, 0.12f, 0.24f, 1.f};

engine::UITextLook Light(float fontSize, bool bold) {
    return {.fontSize = fontSize, .bold = bold, .shadow = engine::Vec2{4.f, -4.f}};
}

// `message` has to match a name in CGDPR's kMessages letter for letter, such as "OnClickYes"; it
// is a plain string, so the compiler can't catch a mismatch.
void Button(const engine::UIBuilder& ui, engine::GameObject& parent, const SceneContent& content,
            std::string name, std::string message, std::string_view caption, engine::Vec2 at) {
    engine::UIButton& button = ui.button(parent, std::move(name), engine::UIPlace::world(at, {420.f, 140.f}),
                                         content.sprite("uiButton"));
    button.setMessage(std::move(message));
    // The pill is light: a dark caption without a shadow.
    ui.caption(button.gameObject(), "Text", {30.f, 30.f}, std::string(caption),
               {.fontSize = 52.f, .bold = true, .colour = kCaptionDark});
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
    // Hidden before the first child is made, so a player who is not asked never sees a half-built
    // or finished screen.
    root.setActive(false);
    const engine::Texts& texts = world.texts();
    const engine::UIBuilder ui(world);

    // Dimmed, so the question stands out.
    engine::UIImage& picture =
        ui.image(root, "Backdrop", engine::UIPlace::world({0.f, 0.f}, {1080.f, 1728.f}),
                 content.sprite("CBackdrop.sprite0"), {0.55f, 0.6f, 0.75f, 1.f});
    // Decoration takes no touches; the same goes for the emblem below.
    picture.setRaycastTarget(false);

    engine::UIText& appName = ui.text(root, "AppName", engine::UIPlace::world({0.f, 690.f}, {1000.f, 150.f}),
                                      "", Light(110.f, true));
    ui.image(root, "Emblem", engine::UIPlace::world({0.f, 390.f}, {300.f, 350.f}),
             content.sprite("CGDPR.spriteEmblem"))
        .setRaycastTarget(false);

    engine::GameObject& panel =
        ui.image(root, "Panel", engine::UIPlace::world({0.f, -110.f}, {1000.f, 560.f}),
                 content.sprite("uiPanel"))
            .gameObject();
    // What is asked: may the adverts that keep the game free be chosen using data from this device; the
    // player sees adverts either way.
    ui.text(panel, "Question", engine::UIPlace::world({0.f, -110.f}, {860.f, 470.f}),
            std::string(
                texts.tr("This game is free thanks to adverts. May we choose them for you using data from "
                         "this device? You will see adverts either way.")),
            Light(46.f, false));

    Button(ui, root, content, "ButtonYes", "OnClickYes", texts.tr("Yes"), {-245.f, -600.f});
    Button(ui, root, content, "ButtonNo", "OnClickNo", texts.tr("No"), {245.f, -600.f});

    // The label is handed over in the callback because awake writes the product name into it and
    // skips a null pointer.
    CGDPR& gdpr = root.addComponentWith<CGDPR>([&](CGDPR& c) { c._textAppName = &appName; });
    // awake has run by now, so IsAsking holds its decision.
    if (gdpr.IsAsking()) root.setActive(true);
    return gdpr;
}

}  // namespace App
