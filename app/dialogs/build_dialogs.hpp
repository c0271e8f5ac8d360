// The seven dialogs built by code on the UI canvas, all hidden until the app controller opens one.
#pragma once

#include "engine/math.hpp"
#include "visuals/scene_content.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class CDialogs;

namespace dialog_layout {
/// Where a dialog waits before sliding in, rests, and slides out to: CDialog's (-14, 0), (0, 0) and (14, 0)
/// in play-field units, scaled to the canvas (a dialog one canvas width to the side is out of view).
inline constexpr engine::Vec2 kStart{-1080.0f, 0.0f};
inline constexpr engine::Vec2 kActive{0.0f, 0.0f};
inline constexpr engine::Vec2 kFinish{1080.0f, 0.0f};
/// The shadow moves with its dialog, so it is wide enough to cover the canvas from either side.
inline constexpr engine::Vec2 kShadowSize{3300.0f, 1800.0f};
inline constexpr float kPanelWidth = 920.0f;
}  // namespace dialog_layout

/// Builds "Dialogs" under `parent` (which must be under the object carrying CApp, so the buttons' messages
/// reach it, and drawn after the map and its top panel) with the play, won, hi-score, lost, options, quit
/// and log-out dialogs, each hidden, then prepares their touch targets. Works with empty content (no
/// sprites: plain rectangles). The parent must be active so that each dialog's lookup caches it.
CDialogs& BuildDialogs(engine::World& world, engine::GameObject& parent, const SceneContent& content);
