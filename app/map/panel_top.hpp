// CPanelTop<T>: a top panel that drops in from above to its resting height and lifts out the same way;
// CPanelMapTop over the map and CPanelGameTop over the play field.
#pragma once

#include "engine/game_object.hpp"
#include "engine/lazy_singleton.hpp"
#include "engine/math.hpp"
#include "panels/slide.hpp"

/// The vectors are world positions for the placement at the start of a slide and local positions for the
/// slide itself; the defaults are in play-field units, and a scene on the UI canvas sets its own.
template <class T>
class CPanelTop : public engine::CLazySingleton<T> {
  public:
    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::Vec2 rVectorStart{0.0f, 14.0f};   ///< above the screen
    engine::Vec2 rVectorActive = T::ACTIVE;   ///< resting height
    engine::Vec2 rVectorFinish{0.0f, 14.0f};  ///< lifts out to here

    // ---- Sliding ------------------------------------------------------------------------------------------
    /// Places the panel at the start and drops it to the resting height over fSpeed after fDelay
    /// (ease-out-back).
    void ScrollOn(float fDelay, float fSpeed) {
        slide_.Start(this->gameObject(), rVectorStart, rVectorActive, fSpeed, fDelay, engine::Ease::OutBack);
    }
    /// Places the panel at the resting height and lifts it out over fSpeed (ease-in-back), then hides it. A
    /// drop still on its way is cancelled.
    void ScrollOff(float fSpeed) {
        slide_.Start(this->gameObject(), rVectorActive, rVectorFinish, fSpeed, 0.0f, engine::Ease::InBack)
            .onComplete([this] { this->gameObject().setActive(false); });
    }

  private:
    CSlide slide_;
};

/// The map's top panel: the options and more-games icons.
class CPanelMapTop : public CPanelTop<CPanelMapTop> {
  public:
    static constexpr engine::Vec2 ACTIVE{0.0f, 10.5f};
};

/// The play field's top panel: the counters and the pause icon.
class CPanelGameTop : public CPanelTop<CPanelGameTop> {
  public:
    static constexpr engine::Vec2 ACTIVE{0.0f, 10.6f};
};
