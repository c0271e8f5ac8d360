// CDialogQuit: its buttons.
#include "app/dialogs/dialog_quit.hpp"

void CDialogQuit::ButtonResume() {
    Answer([] {});
}

void CDialogQuit::ButtonClose() {
    Answer([] {});
}

void CDialogQuit::ButtonQuit() {
    Answer([this] { gameObject().sendMessage(QUIT_MESSAGE); });
}
