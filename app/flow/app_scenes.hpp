// The app's scenes by name, in the order they follow each other at launch.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

struct SceneContent;

/// Where the splash and loading screens put their title, in canvas units (the window shows the same title
/// before the first scene is ready).
inline constexpr float kSplashTitleY = 80.0f;
inline constexpr float kSplashTitleSize = 120.0f;

/// The scene the program loads first.
inline constexpr std::string_view kFirstScene = "Consent";

/// Registers "Consent", "Splash", "Loading" and "Game" with the world. `content` (not owned) must outlive
/// the world; nullptr serves no sprites or clips, as headless runs do. `szAdNetwork` names the advert
/// network ("house" or "none").
void RegisterAppScenes(engine::World& world, const SceneContent* content, std::string_view szAdNetwork);

namespace app_scenes {
/// A camera fitted to the screen, so the screens' canvas has a view to be drawn in.
void BuildCamera(engine::World& world, engine::GameObject& root);
/// The persistent objects every later scene relies on: progress and the adverts, made once, after the
/// consent question so that the first advert request carries the answer.
void BuildPersistent(engine::World& world, const SceneContent& content, std::string_view szAdNetwork);
/// The game scene: the app root with the play field, the map, the top panels and the dialogs.
void BuildGame(engine::World& world, const SceneContent& content, std::string_view szAdNetwork);
}  // namespace app_scenes
