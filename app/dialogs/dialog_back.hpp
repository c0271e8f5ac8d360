// The back key and the dialogs: as a phone's back gesture, it closes the open dialog on top before anything
// else happens.
#pragma once

namespace engine {
class World;
}

/// What the back key asks of a dialog, whatever its type (every CDialog<T> is one).
class CDialogBack {
  public:
    virtual ~CDialogBack() = default;
    /// Closes the dialog as its close control would; false when it is not open or has already answered.
    virtual bool CloseByBack() = 0;
};

/// Closes the topmost open dialog of `world` (the one drawn last); false when no dialog is open.
bool CloseTopDialog(engine::World& world);
