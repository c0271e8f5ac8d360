// CDialogQuit: on the back key of the map: resume, or quit the app.
#pragma once

#include <string_view>

#include "app/dialogs/dialog.hpp"
#include "engine/message.hpp"

/// Quitting is the platform's business: the quit button sends QUIT_MESSAGE from the dialog's object, for the
/// app controller above it to save and close the app.
class CDialogQuit : public CDialog<CDialogQuit> {
  public:
    static constexpr std::string_view QUIT_MESSAGE = "MessageAppQuit";

    /// Closes.
    void ButtonResume();
    /// Closes.
    void ButtonClose();
    /// Sends QUIT_MESSAGE, then closes like the others (the app may be gone before the slide ends).
    void ButtonQuit();

    static constexpr engine::MessageHandler<CDialogQuit> kMessages[] = {
        {"ButtonResume", &CDialogQuit::ButtonResume},
        {"ButtonClose", &CDialogQuit::ButtonClose},
        {"ButtonQuit", &CDialogQuit::ButtonQuit}};
    ENGINE_MESSAGES(kMessages)
};
