// CDialogHelp: how to play: the controls of every input and a legend of the bricks and power-ups.
#pragma once

#include "app/dialogs/dialog.hpp"
#include "engine/message_table.hpp"

/// Its contents are built once from the brick kinds and spaceship tables (BuildDialogs); it only opens and
/// closes.
class CDialogHelp : public CDialog<CDialogHelp> {
  public:
    /// Opens without pausing, whatever bPause says.
    void ScrollOn(float fDelay, float fSpeed, bool bPause) override;
    /// Closes.
    void ButtonClose();

    static constexpr engine::MessageHandler<CDialogHelp> kMessages[] = {
        {"ButtonClose", &CDialogHelp::ButtonClose}};
    ENGINE_MESSAGES(kMessages)
};
