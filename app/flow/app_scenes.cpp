// The consent, splash, loading and game scenes.
#include "app/flow/app_scenes.hpp"

#include <string>

#include "app/consent/consent_scene.hpp"
#include "app/flow/scene_flow.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_builder.hpp"
#include "engine/world.hpp"
#include "game/const.hpp"
#include "progress/data.hpp"
#include "visuals/camera.hpp"
#include "visuals/scene_content.hpp"

namespace {

// Registers the launch scenes as builders that the world calls by name later, each making its own
// root object and, for the splash and loading screens, a camera and title lines. The builders keep
// the content pointer and their own copy of the network name, so both must stay valid long after
// registration. Splash makes the persistent objects that the game scene relies on.
const SceneContent kNoContent;

// A title line of the splash and loading screens.
void Title(engine::World& world, engine::GameObject& root, const char* szName, std::string_view szText,
           engine::Vec2 at, float fSize) {
    // The box and the shadow scale with the letters: size 120 gives a box 1000 by 192 and a shadow
    // offset of (4.8, -4.8).
    engine::UIBuilder(world).text(
        root, szName, engine::UIPlace::world(at, {1000.0f, fSize * 1.6f}), std::string(szText),
        {.fontSize = fSize, .bold = true, .shadow = engine::Vec2{fSize * 0.04f, -fSize * 0.04f}});
}

}  // namespace

namespace app_scenes {

void BuildCamera(engine::World& world, engine::GameObject& root) {
    engine::GameObject& cameraObject = world.createObject("Main Camera", &root);
    cameraObject.setTag("MainCamera");
    engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
    // An orthographic size is half the visible height, so the view spans the canvas from top to
    // bottom.
    camera.setOrthographicSize(CConst::CANVAS_HEIGHT * 0.5f);
    cameraObject.addComponentWith<CCamera>([&](CCamera& fit) { fit.camera = &camera; });
}

}  // namespace app_scenes

void RegisterAppScenes(engine::World& world, const SceneContent* content, std::string_view szAdNetwork) {
    const SceneContent* used = content == nullptr ? &kNoContent : content;
    // A string_view doesn't own its characters, so the builders capture this copy instead.
    const std::string network(szAdNetwork);
    world.registerScene(std::string(kFirstScene),
                        [used](engine::World& w) { App::BuildConsentScene(w, *used); });
    world.registerScene("Splash", [used, network](engine::World& w) {
        // BuildGame calls this again, which is harmless for CData and the adverts because each is
        // made only when absent.
        app_scenes::BuildPersistent(w, *used, network);
        engine::GameObject& root = w.createObject("Splash");
        app_scenes::BuildCamera(w, root);
        Title(w, root, "Title", "ASTROBRICK", {0.0f, kSplashTitleY}, kSplashTitleSize);
        root.addComponent<CSplash>();
    });
    world.registerScene("Loading", [](engine::World& w) {
        engine::GameObject& root = w.createObject("Loading");
        app_scenes::BuildCamera(w, root);
        Title(w, root, "Title", "ASTROBRICK", {0.0f, kSplashTitleY}, kSplashTitleSize);
        // Translated when the scene is built, not at registration, so it uses the language in
        // force by then.
        Title(w, root, "Status", w.texts().tr("Loading"), {0.0f, -80.0f}, 48.0f);
        root.addComponent<CLoading>();
    });
    world.registerScene("Game",
                        [used, network](engine::World& w) { app_scenes::BuildGame(w, *used, network); });
}
