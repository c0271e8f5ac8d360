// CDialogFinale: after the last level: the game is finished, the totals of stars and score, and the way back
// to any level for more stars.
#pragma once

#include <cstdint>

#include "app/dialogs/dialog.hpp"
#include "engine/message_table.hpp"

namespace engine {
class UIText;
}

class CDialogFinale : public CDialog<CDialogFinale> {
  public:
    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::UIText* body = nullptr;   ///< that every level is cleared
    engine::UIText* stars = nullptr;  ///< stars won of stars there are
    engine::UIText* score = nullptr;  ///< the best scores added up

    // ---- Sliding ------------------------------------------------------------------------------------------
    /// Opens without pausing and shows the totals of every level of the table as they are stored.
    void ScrollOn(float fDelay, float fSpeed, bool bPause) override;

    // ---- Buttons ------------------------------------------------------------------------------------------
    /// Closes: the map is there, every level on it open.
    void ButtonMap();
    /// Closes.
    void ButtonClose();

    static constexpr engine::MessageHandler<CDialogFinale> kMessages[] = {
        {"ButtonMap", &CDialogFinale::ButtonMap}, {"ButtonClose", &CDialogFinale::ButtonClose}};
    ENGINE_MESSAGES(kMessages)

    /// Stars won and best scores added up over levels 1 .. nLevels.
    struct TOTALS {
        int32_t nStars = 0;
        int64_t nScore = 0;
    };
    [[nodiscard]] static TOTALS Totals(int32_t nLevels);
};
