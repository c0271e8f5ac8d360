// CDialogs: prepares the widget tree of the dialogs: materials, shadows and which images catch touches.
#pragma once

#include "engine/component.hpp"

namespace engine {
struct UIMaterial;
}

class CDialogs : public engine::Component {
  public:
    /// Name prefixes of the objects whose images catch touches, in the order they are turned back on.
    static constexpr const char* TOUCH_PREFIXES[] = {"Button", "Handle", "Check", "Dialog"};

    // ---- Scene settings -----------------------------------------------------------------------------------
    const engine::UIMaterial* _material = nullptr;  ///< the look given to images

    // ---- Operations ---------------------------------------------------------------------------------------
    /// Over the whole subtree: shadows stop following their graphic's alpha, images and raw images get the
    /// material, texts the default one, and nothing catches touches; then the images of objects whose names
    /// begin with one of TOUCH_PREFIXES catch touches again.
    void Initialize();
};
