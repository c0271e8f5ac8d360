// CDialogQuit: its buttons.
#include "app/dialogs/dialog_quit.hpp"

#include "engine/device.hpp"
#include "engine/world.hpp"

// Resume and Close only slide the dialog out; Quit first passes the request to the device.
void CDialogQuit::ButtonResume() {
    Answer([] {});
}

void CDialogQuit::ButtonClose() {
    Answer([] {});
}

void CDialogQuit::ButtonQuit() {
    Answer([this] { world().device().requestQuit(); });
}
