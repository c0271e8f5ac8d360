// CMap: the level map: refreshed each time it is shown; the back key asks to quit.
#pragma once

#include "engine/lazy_singleton.hpp"

class CMapScroller;

class CMap : public engine::CLazySingleton<CMap> {
  public:
    // ---- Scene settings -----------------------------------------------------------------------------------
    CMapScroller* mapScroller = nullptr;  ///< the map's content
    float fCoverTop = 0.0f;               ///< canvas units at the map's top taken by the top panel at rest
    float fCoverBottom = 0.0f;            ///< canvas units at the map's bottom taken by the banner

    // ---- Operations ---------------------------------------------------------------------------------------
    /// Fits the scroller's window between the covers, refreshes the level buttons, then scrolls to the
    /// current level.
    void Run();

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    /// The back key released this frame sends "MessageQuit" (the app controller opens the quit dialog).
    void update() override;

  private:
    void FitWindow();
};
