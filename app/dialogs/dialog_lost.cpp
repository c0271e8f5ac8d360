// CDialogLost: the title and the buttons.
#include "app/dialogs/dialog_lost.hpp"

#include "app/dialogs/dialog_text.hpp"

// Opens the dialog without stopping the clock and labels it with the current level. The buttons
// share one latch, so after Retry a press on Close does nothing.
void CDialogLost::ScrollOn(float fDelay, float fSpeed, bool bPause) {
    (void)bPause;
    CDialog::ScrollOn(fDelay, fSpeed, false);
    dialog_text::ShowLevelTitle(title);
}

void CDialogLost::ButtonRetry() {
    Answer([this] { gameObject().sendMessage("MessageRetry"); });
}

void CDialogLost::ButtonClose() {
    Answer([] {});
}
