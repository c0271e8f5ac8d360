// CDialogHelp: opening and closing.
#include "app/dialogs/dialog_help.hpp"

void CDialogHelp::ScrollOn(float fDelay, float fSpeed, bool bPause) {
    (void)bPause;
    // With false passed on, the landing slide leaves the clock's time scale alone.
    CDialog::ScrollOn(fDelay, fSpeed, false);
}

void CDialogHelp::ButtonClose() {
    Answer([] {});
}
