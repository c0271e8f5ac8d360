// CDialogWon and CDialogHiScore: their buttons.
#include "app/dialogs/dialog_won.hpp"

// Handles the buttons of two dialogs that behave alike but are separate classes, each with its own
// latch from its own CDialogResult base. Retry and Next send their message before the slide-out
// starts.
void CDialogWon::ButtonRetry() {
    Answer([this] { gameObject().sendMessage("MessageRetry"); });
}

void CDialogWon::ButtonNext() {
    Answer([this] { gameObject().sendMessage("MessageNext"); });
}

void CDialogWon::ButtonClose() {
    Answer([] {});
}

void CDialogHiScore::ButtonRetry() {
    Answer([this] { gameObject().sendMessage("MessageRetry"); });
}

void CDialogHiScore::ButtonNext() {
    Answer([this] { gameObject().sendMessage("MessageNext"); });
}

void CDialogHiScore::ButtonClose() {
    Answer([] {});
}
