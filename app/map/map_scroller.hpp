// CMapScroller: the map's content: lays the level buttons out along the path, refreshes them, and scrolls to
// the current level.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/lazy_singleton.hpp"
#include "engine/math.hpp"

class CButtonLevel;
namespace engine {
struct CanvasRect;
}  // namespace engine

/// Its own rectangle is the scrolled content and its parent's the visible window. Layout numbers are in map
/// units (the play field's: 14 across); fUnit says how many of the scene's units make one, so the same
/// path fits the UI canvas.
class CMapScroller : public engine::CLazySingleton<CMapScroller> {
  public:
    static constexpr float SEARCH_START = 1000.0f;  ///< squared map units: nothing this far is a neighbour
    static constexpr engine::Vec2 REST_POSITION{0.0f, 78.4f};  ///< where the content sits after the layout

    // ---- Scene settings -----------------------------------------------------------------------------------
    std::vector<CButtonLevel*>
        buttonLevels;    ///< one button per level; after the layout element k is level k+1
    float fUnit = 1.0f;  ///< scene units per map unit

    // ---- Operations ---------------------------------------------------------------------------------------
    /// Each button from the last to the first: a level above the highest open one is locked and cannot be
    /// pressed; an open one shows its stored stars and best score.
    void UpdateButtons();
    /// Sets the nearest scroll view (on this object or an ancestor) so that the current level's button is in
    /// view; nothing without one.
    void CurrentLevelPosition();
    /// The same for the button of level `nLevel` (1 ... count); nothing for a level without a button. From
    /// centring the level the content moves to the nearest place where no button is cut by the window's
    /// edges (the top panel above it, the banner below).
    void LevelInView(int32_t nLevel);
    /// Where button i of n stands on the path, in map units.
    [[nodiscard]] static engine::Vec2 LevelPosition(int i, int n);

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    /// Orders, numbers and places the buttons once, then moves the content to its rest position.
    void awake() override;

  private:
    void ArangeLevels();
    void PositionLevels();
    /// The scroll position nearest `fPosition` at which every button is wholly in `window` or wholly out of
    /// it, button `current` in it; cut by the bottom edge only when that cannot be had; `fPosition` when
    /// neither can.
    [[nodiscard]] float WholeButtons(float fPosition, size_t current, const engine::CanvasRect& window) const;
};
