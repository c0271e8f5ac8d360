// CDialogPlay: before a level: its number, its best stars and score, and the play button.
#pragma once

#include "app/dialogs/dialog.hpp"
#include "engine/message_table.hpp"

namespace engine {
class UIText;
}
class CStar;

class CDialogPlay : public CDialog<CDialogPlay> {
  public:
    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::UIText* title = nullptr;  ///< "Level " and the current level
    CStar* star1 = nullptr;           ///< full when the level's stored stars are more than 0
    CStar* star2 = nullptr;           ///< more than 1
    CStar* star3 = nullptr;           ///< more than 2
    engine::UIText* score = nullptr;  ///< the level's stored best score

    // ---- Sliding ------------------------------------------------------------------------------------------
    /// Opens without pausing, whatever bPause says, then shows the current level's stored results.
    void ScrollOn(float fDelay, float fSpeed, bool bPause) override;

    // ---- Buttons ------------------------------------------------------------------------------------------
    /// Sends "MessagePlay" and closes.
    void ButtonPlay();
    /// Closes.
    void ButtonClose();

    static constexpr engine::MessageHandler<CDialogPlay> kMessages[] = {
        {"ButtonPlay", &CDialogPlay::ButtonPlay}, {"ButtonClose", &CDialogPlay::ButtonClose}};
    ENGINE_MESSAGES(kMessages)
};
