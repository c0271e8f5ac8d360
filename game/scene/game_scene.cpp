// The play-field scene: its registration and the order in which its parts are built.
#include "game/scene/game_scene.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "game/scene/collision_layers.hpp"
#include "game/scene/scene_assets.hpp"
#include "progress/data.hpp"

namespace {
// Kept at namespace scope because the registered builder holds a pointer to it long after
// registration has returned.
const SceneContent kNoContent;
}  // namespace

void registerGameScene(engine::World& world, const SceneContent* content) {
    const SceneContent* used = content == nullptr ? &kNoContent : content;
    // The lambda captures the pointer, not a copy, so content passed by the caller must stay alive
    // for as long as the scene can be built.
    world.registerScene("Game", [used](engine::World& w) { BuildGameScene(w, *used); });
}

void BuildGameScene(engine::World& world, const SceneContent& content) {
    // Progress outlives every scene; an earlier scene may have made it already.
    if (CData::Instance() == nullptr) world.createObject("Data").addComponent<CData>();

    engine::GameObject& root = world.createObject("Game");
    CSceneAssets& assets = root.addComponent<CSceneAssets>();
    // Set before the build call, so every builder that receives the assets finds the content
    // pointer in place.
    assets.content = &content;
    BuildPlayFieldUnder(world, root, assets);
}

CGame& BuildPlayFieldUnder(engine::World& world, engine::GameObject& root, CSceneAssets& assets) {
    world.physics().setLayers(game_layers::PlayFieldLayers());
    // Comes before the other builders because the templates, messages and top panel need the CGame
    // it returns; audio takes only the root and assets.
    CGame& game = game_scene::BuildPlayField(world, root, assets);
    game_scene::BuildTemplates(game, assets);
    game_scene::BuildMessages(world, game, assets);
    game_scene::BuildTopPanel(world, game, assets);
    game_scene::BuildAudio(world, root, assets);
    return game;
}
