// CDialogLost: the title and the buttons.
#include "app/dialogs/dialog_lost.hpp"

#include "app/dialogs/dialog_text.hpp"
#include "app/texts/player_texts.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"

void CDialogLost::ScrollOn(float fDelay, float fSpeed, bool bPause) {
    (void)bPause;
    CDialog::ScrollOn(fDelay, fSpeed, false);
    dialog_text::ShowLevelTitle(title);
    const CGame* game = CGame::Instance();
    // Without a game object the reason falls back to the balls having run out.
    const bool ended = game != nullptr && game->EndedByPlayer();
    if (reason != nullptr)
        reason->setText(std::string(
            world().texts().tr(ended ? player_texts::kLostEnded : player_texts::kLostOutOfBalls)));
}

void CDialogLost::ButtonRetry() {
    // Answer sets the latch before running this, so a second press during the slide out sends no
    // second retry. The message goes out before the slide starts.
    Answer([this] { gameObject().sendMessage("MessageRetry"); });
}

void CDialogLost::ButtonClose() {
    Answer([] {});
}
