// The play-field scene "Game" built by code: camera, boundaries, the controller with its templates and
// pool, messages, counters, audio managers and the backdrop.
#pragma once

#include "visuals/scene_content.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class CGame;
class CSceneAssets;

/// Registers the scene "Game" with the world. `content` (not owned) must outlive the world; nullptr uses
/// empty content (no sprites, silent clips), as headless runs and tests do.
void registerGameScene(engine::World& world, const SceneContent* content = nullptr);

/// Builds the scene into the world now (what the registered builder runs): progress, a root "Game" with
/// the scene's assets, and the play field under it.
void BuildGameScene(engine::World& world, const SceneContent& content);

/// Builds the play field (camera, boundaries, controller, templates, messages, top panel, audio) under
/// `root`, which must carry the scene's CSceneAssets. Returns the controller. The app's own scene calls
/// this under its app root, so that the controller's named messages reach the app.
CGame& BuildPlayFieldUnder(engine::World& world, engine::GameObject& root, CSceneAssets& assets);

// ---- Parts of the builder (one file each) ----------------------------------------------------------------
namespace game_scene {
/// Camera, walls, top, ground and backdrop; returns the play-field object that carries CGame.
CGame& BuildPlayField(engine::World& world, engine::GameObject& root, CSceneAssets& assets);
/// The six play-object templates and every effect template, registered with the pool.
void BuildTemplates(CGame& game, CSceneAssets& assets);
/// The tip, introduction, complete, malfunction and pause messages, wired into the controller.
void BuildMessages(engine::World& world, CGame& game, CSceneAssets& assets);
/// The top panel: the four counters and the pause control.
void BuildTopPanel(engine::World& world, CGame& game, CSceneAssets& assets);
/// The sound and music managers with their sources and clips.
void BuildAudio(engine::World& world, engine::GameObject& root, CSceneAssets& assets);
}  // namespace game_scene
