// CDialogLogout: its buttons.
#include "app/dialogs/dialog_logout.hpp"

// Each button runs through Answer, so a second press during the slide-out does nothing.
void CDialogLogout::ButtonCancel() {
    Answer([] {});
}

void CDialogLogout::ButtonClose() {
    Answer([] {});
}

void CDialogLogout::ButtonLogout() {
    Answer([this] { gameObject().sendMessage("MessageLogOut"); });
}
