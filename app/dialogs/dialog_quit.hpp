// CDialogQuit: on the back key of the map: resume, or quit the app.
#pragma once

#include "app/dialogs/dialog.hpp"
#include "engine/message_table.hpp"

/// Quitting is the platform's business: the quit button asks the device to quit, and the frame loop then
/// saves the store and closes the app.
class CDialogQuit : public CDialog<CDialogQuit> {
  public:
    /// Closes.
    void ButtonResume();
    /// Closes.
    void ButtonClose();
    /// Asks the device to quit, then closes like the others (the app may be gone before the slide ends).
    void ButtonQuit();

    static constexpr engine::MessageHandler<CDialogQuit> kMessages[] = {
        {"ButtonResume", &CDialogQuit::ButtonResume},
        {"ButtonClose", &CDialogQuit::ButtonClose},
        {"ButtonQuit", &CDialogQuit::ButtonQuit}};
    ENGINE_MESSAGES(kMessages)
};
