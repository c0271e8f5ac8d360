// CDialogLogout: built with the others and opened by nothing; its log-out button has no receiver yet.
#pragma once

#include "app/dialogs/dialog.hpp"
#include "engine/message_table.hpp"

class CDialogLogout : public CDialog<CDialogLogout> {
  public:
    /// Closes.
    void ButtonCancel();
    /// Closes.
    void ButtonClose();
    /// Sends "MessageLogOut" and closes.
    void ButtonLogout();

    static constexpr engine::MessageHandler<CDialogLogout> kMessages[] = {
        {"ButtonCancel", &CDialogLogout::ButtonCancel},
        {"ButtonClose", &CDialogLogout::ButtonClose},
        {"ButtonLogout", &CDialogLogout::ButtonLogout}};
    ENGINE_MESSAGES(kMessages)
};
