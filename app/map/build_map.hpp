// The level map and the two top panels built by code on the UI canvas.
#pragma once

#include "visuals/scene_content.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class CMap;
class CPanelGameTop;
class CPanelMapTop;

namespace map_layout {
/// The content is 179.2 map units tall (the path climbs 172.48 of them), the window the
/// canvas height.
inline constexpr float kContentHeight = 179.2f;
inline constexpr float kButtonSize = 190.0f;
inline constexpr float kPathDotSize = 28.0f;
/// The map's top panel and the more-games hint hanging under it, on the canvas.
inline constexpr float kTopPanelHeight = 150.0f;
inline constexpr float kTopIconY = -16.0f;
inline constexpr float kHintDrop = 86.0f;
inline constexpr float kHintHeight = 40.0f;
}  // namespace map_layout

/// Builds "Map" under `parent`: the menu backdrop and "MapWindow", a scroll view whose content is the map
/// scroller with one level button per level of the level table (nLevels < 0) or nLevels buttons, and the
/// path between them. The window is kept clear of the top panel (CMap.fCoverTop).
/// The map starts active; CMap.Run refreshes it. Works with empty content (no sprites).
CMap& BuildMap(engine::World& world, engine::GameObject& parent, const SceneContent& content,
               int nLevels = -1);

/// Builds "MapTopPanel" under `parent` with the options icon ("IconOptions", message "MessageIconOptions")
/// and the more-games icon ("IconMore", message "MessageIconMore"). It is left inactive, its lookup cached
/// first, until the app controller activates it and calls ScrollOn.
CPanelMapTop& BuildMapTopPanel(engine::World& world, engine::GameObject& parent, const SceneContent& content);

/// Adds CPanelGameTop to the game's existing top panel object and caches its lookup: it drops in from the
/// panel's height above the screen (14 map units scaled to the canvas) to the height the panel stands at now
/// (the scene's own resting place for its counters). The panel's activation is left to the caller.
CPanelGameTop& AttachGameTopPanel(engine::GameObject& panel);
