// CDialogLost: after a lost level: its number and the retry button.
#pragma once

#include "app/dialogs/dialog.hpp"
#include "engine/message_table.hpp"

namespace engine {
class UIText;
}

class CDialogLost : public CDialog<CDialogLost> {
  public:
    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::UIText* title = nullptr;   ///< "Level " and the current level
    engine::UIText* reason = nullptr;  ///< what happened: the balls ran out, or the player ended the level

    // ---- Sliding ------------------------------------------------------------------------------------------
    /// Opens without pausing, whatever bPause says, then shows the title and how the level was lost.
    void ScrollOn(float fDelay, float fSpeed, bool bPause) override;

    // ---- Buttons ------------------------------------------------------------------------------------------
    /// Sends "MessageRetry" and closes.
    void ButtonRetry();
    /// Closes.
    void ButtonClose();

    static constexpr engine::MessageHandler<CDialogLost> kMessages[] = {
        {"ButtonRetry", &CDialogLost::ButtonRetry}, {"ButtonClose", &CDialogLost::ButtonClose}};
    ENGINE_MESSAGES(kMessages)
};
