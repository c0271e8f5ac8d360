// The play field's fixed geometry: walls, top, ground, draw orders, pool sizes and the UI sheet positions.
#pragma once

#include <cstddef>

#include "engine/math.hpp"
#include "engine/ui_layout.hpp"

namespace play_layout {

// ---- Boundaries (play-field units; x = 0 at the centre, y up) -------------------------------------------
inline constexpr float kHalfWidth = 7.0f;      ///< the walls' inner faces
inline constexpr float kWallThickness = 2.0f;  ///< thick, so nothing can slip through a corner
inline constexpr float kWallBottom = -13.0f;   ///< the walls reach below the ground
inline constexpr float kWallTop = 15.0f;       ///< and above the ships' entry height
inline constexpr float kTopFace = 10.5f;       ///< the top's lower face: above every brick (9.42), below the
                                               ///< ships' entry (13); the top panel's lower edge
inline constexpr float kTopThickness = 2.0f;
inline constexpr float kGroundFace = -9.0f;  ///< the ground's upper face, well below the bat (-6.6)
inline constexpr float kGroundThickness = 2.0f;

// ---- Draw orders ------------------------------------------------------------------------------------------
inline constexpr int kOrderBackdrop = -100;
inline constexpr int kOrderBrick = 0;
inline constexpr int kOrderPopUp = 1;  ///< over the bricks it rises from, under every ball and ship
inline constexpr int kOrderBat = 2;
inline constexpr int kOrderBall = 3;
inline constexpr int kOrderBullet = 3;
inline constexpr int kOrderSpaceship = 4;
inline constexpr int kOrderEffect = 5;

// ---- Pool preload counts (enough that the largest built-in level, 234 bricks, never grows the pool) ---
inline constexpr size_t kPreloadBalls = 12;
inline constexpr size_t kPreloadBats = 2;
inline constexpr size_t kPreloadBricks = 240;
inline constexpr size_t kPreloadBullets = 32;
inline constexpr size_t kPreloadSpaceships = 8;
inline constexpr size_t kPreloadBrickScores = 48;
inline constexpr size_t kPreloadBursts = 16;     ///< per brick kind
inline constexpr size_t kPreloadExplosions = 4;  ///< per ship colour
inline constexpr size_t kPreloadSparks = 24;
inline constexpr size_t kPreloadFlashes = 12;
inline constexpr size_t kPreloadFairyDust = 24;
inline constexpr size_t kPreloadBulletHits = 24;  ///< per hit kind
inline constexpr size_t kPreloadThrusters = 0;    ///< ships build their own flame at creation

// ---- Audio ------------------------------------------------------------------------------------------------
inline constexpr size_t kSoundSources = 8;  ///< effects that can sound at once

// ---- UI sheet (canvas units, 1080 x 1728, centre origin, y up) -------------------------------------------
inline constexpr engine::Vec2 kSheetSize{1080.0f, 1728.0f};   ///< the back end's canvas, the view's shape
inline constexpr float kSheetPerUnit = kSheetSize.y / 22.4f;  ///< canvas units per play-field unit

// The top panel runs from the top of the view down to the top wall's face, so a ball never goes behind it
// and nothing of the field shows above it; the camera is raised to make room for it.
inline constexpr float kTopPanelHeight = 144.0f;
inline constexpr float kTopPanelY = kSheetSize.y * 0.5f - kTopPanelHeight * 0.5f;
inline constexpr float kCameraY = kTopFace - (kSheetSize.y * 0.5f - kTopPanelHeight) / kSheetPerUnit;

// Message panels: a grid inside the border (margins), rows from the top, buttons centred in the last row.
inline constexpr engine::Vec2 kMessageStart{-1400.0f, -72.0f};
inline constexpr engine::Vec2 kMessageActive{0.0f, -72.0f};  ///< centred on the field below the top panel
inline constexpr engine::Vec2 kMessageFinish{1400.0f, -72.0f};
inline constexpr engine::Vec2 kMessageSize{900.0f, 620.0f};
inline constexpr float kPanelMargin = 48.0f;    ///< from the panel's edge to anything on it
inline constexpr float kPanelGap = 24.0f;       ///< between rows and between buttons
inline constexpr float kTitleHeight = 96.0f;    ///< the title row
inline constexpr float kButtonHeight = 110.0f;  ///< the button row
inline constexpr float kButtonWidth = 340.0f;
inline constexpr float kCloseSize = 96.0f;  ///< the square close button, top right in the title row
inline constexpr float kTitleFont = 64.0f;
inline constexpr float kBodyFont = 40.0f;
inline constexpr float kButtonFont = 44.0f;

/// A text shadow's offset for a font size: thin, and in proportion, so no line reads doubled.
inline constexpr engine::Vec2 TextShadow(float fontSize) {
    return {fontSize * 0.05f, -fontSize * 0.05f};
}

}  // namespace play_layout
