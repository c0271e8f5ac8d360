// Art book: the generated sprite atlas with its catalogue of named sprites, and the two backdrops.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "visuals/art/image.hpp"

namespace art {

// ---- Catalogue ------------------------------------------------------------------------------------------

/// One sprite: its pixel rectangle in the atlas and the size it is drawn at in play-field units.
struct SpriteEntry {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    float worldWidth = 0.0f, worldHeight = 0.0f;
    /// Corner size in pixels for nine-slice stretching (0: the picture is never sliced).
    int corner = 0;
};

/// A full-canvas picture kept apart from the atlas, painted at the size of the view it fills.
struct BackdropImage {
    std::string name;
    Image image;
    float worldWidth = 14.0f, worldHeight = 22.4f;
};

/// Generation settings.
struct ArtOptions {
    float pixelsPerUnit = 100.0f;  ///< sprite pixel density: a window paints at its own (ArtScaleFor)
    int backdropWidth = 540;       ///< backdrop width in pixels
    int backdropHeight = 0;        ///< backdrop height in pixels; 0 is 1.6 times the width
    int padding = 2;               ///< pixels between sprites, filled by repeating their edges
    uint32_t seed = 7;             ///< drives every texture; the same seed gives the same bytes
    bool backdrops = true;         ///< false skips the two backdrops (tests of the atlas alone)
    int threads = 0;               ///< painting threads; 0 uses the machine's cores (at most 8)
};

/// Everything the art generator makes.
struct ArtBook {
    Image atlas;
    std::vector<SpriteEntry> sprites;
    std::vector<BackdropImage> backdrops;

    /// The sprite of that name, or nullptr.
    const SpriteEntry* Find(std::string_view name) const;
    /// The backdrop of that name, or nullptr.
    const BackdropImage* FindBackdrop(std::string_view name) const;
    /// A copy of one sprite's pixels (an empty image for an unknown name).
    Image Extract(std::string_view name) const;
};

/// Draws every sprite into one atlas and the backdrops; deterministic for the same options.
ArtBook GenerateArt(const ArtOptions& options = {});

// ---- Sprite names -----------------------------------------------------------------------------------------

/// "brick" + kind + "Big" / "Small", e.g. "brickStone2Small"; kinds 1 ... 21. Empty for other kinds.
std::string BrickSpriteName(int kind, bool small);
/// "ball" + colour, e.g. "ballGreen"; colours 1 ... 10.
std::string BallSpriteName(int colour);
/// Bat pieces: piece 0 left end, 1 centre, 2 right end: "batLeftGreen", "batCentreGreen", "batRightGreen".
std::string BatSpriteName(int piece, int colour);
/// "spaceship" + type, e.g. "spaceshipLaser"; types 1 ... 6 (LASER ... LIFE).
std::string SpaceshipSpriteName(int type);
/// The score pop-up of a points value: "score10" ... "score100", "score1000"; empty for other values.
std::string ScoreSpriteName(int score);
/// The multiplier pop-up "bonus1" ... "bonus10" (drawn "x1" ... "x10"); empty for other values.
std::string BonusSpriteName(int bonus);

/// Names of the remaining sprites.
inline constexpr std::string_view kBulletSprite = "bullet";
inline constexpr std::string_view kParticleDot = "particleDot";
inline constexpr std::string_view kParticleSpark = "particleSpark";
inline constexpr std::string_view kParticleStar = "particleStar";
inline constexpr std::string_view kParticleSmoke = "particleSmoke";
inline constexpr std::string_view kUiPanel = "uiPanel";
inline constexpr std::string_view kUiTopPanel = "uiTopPanel";
inline constexpr std::string_view kUiPause = "uiPause";
inline constexpr std::string_view kUiButton = "uiButton";
inline constexpr std::string_view kUiStarLit = "uiStarLit";
inline constexpr std::string_view kUiStarUnlit = "uiStarUnlit";
inline constexpr std::string_view kUiPanelGold = "uiPanelGold";
inline constexpr std::string_view kUiClose = "uiClose";
inline constexpr std::string_view kUiHelp = "uiHelp";
inline constexpr std::string_view kUiOptions = "uiOptions";
inline constexpr std::string_view kUiMore = "uiMore";
inline constexpr std::string_view kUiSliderTrack = "uiSliderTrack";
inline constexpr std::string_view kUiSliderHandle = "uiSliderHandle";
inline constexpr std::string_view kMapPathDot = "mapPathDot";
/// The map's level button: "mapButtonLocked" for stars -1, "mapButton0" ... "mapButton3" for 0 to 3 stars.
std::string LevelButtonSpriteName(int stars);
inline constexpr std::string_view kAdBanner = "adBanner";
inline constexpr std::string_view kAdCard = "adCard";
inline constexpr std::string_view kAdCardShips = "adCardShips";
inline constexpr std::string_view kAdCardStone = "adCardStone";
inline constexpr std::string_view kAdClose = "adClose";
inline constexpr std::string_view kConsentEmblem = "consentEmblem";
/// Layout facts of some sprites, in play-field units, for whoever places them.
inline constexpr float kSpaceshipNozzleY =
    -0.45f;  ///< the nozzle's mouth below a ship's centre: attach the flame here
/// UI sprites are sized in canvas units (1080 across the play field's 14 units), at the size the screens
/// mostly draw them, so that at the window's own density they are copied, not scaled.
inline constexpr float kUnitsPerCanvas = 14.0f / 1080.0f;

/// Backdrop 0 (calm menus) and 1 (space, during play).
inline constexpr std::string_view kBackdropMenu = "backdrop0";
inline constexpr std::string_view kBackdropSpace = "backdrop1";

}  // namespace art
