// CMessage: an in-game message panel that slides on, stays until closed, and slides off.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/message_table.hpp"
#include "panels/slide.hpp"

/// The caller activates the panel's object before ScrollOn. Positions are world positions for the
/// placement at the start of a slide and local positions for the slide itself (the scene keeps the
/// panels under an unscaled parent at the origin, so the two agree).
class CMessage : public engine::Component {
  public:
    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::Vec2 start{};   ///< placed here before sliding on
    engine::Vec2 active{};  ///< rests here while shown
    engine::Vec2 finish{};  ///< slides off to here

    // ---- Sliding ------------------------------------------------------------------------------------------
    /// Places the panel at start, then after fDelay moves it to active over fSpeed (ease-out-back); with
    /// bPause the game clock stops when the move ends.
    void ScrollOn(float fDelay, float fSpeed, bool bPause);
    /// Places the panel at active (restarting the game clock at once with bPause), moves it to finish over
    /// fSpeed (ease-in-back), then stops its sequences and deactivates it. Either slide replaces the one
    /// still on its way, whose completion (a pause, a deactivation) then never runs.
    virtual void ScrollOff(float fSpeed, bool bPause);
    /// Places the panel at start.
    void Initialize();
    /// The panel's own close button: slides off over 0.3 s, game clock untouched.
    void ButtonClose();

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    /// Hidden from the first frame; only ScrollOn shows it.
    void awake() override;

    static constexpr engine::MessageHandler<CMessage> kMessages[] = {{"ButtonClose", &CMessage::ButtonClose}};
    ENGINE_MESSAGES(kMessages)

  private:
    CSlide slide_;
};
