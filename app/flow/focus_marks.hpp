// Where the keys' focus starts on each dialog and message.
#pragma once

namespace engine {
class GameObject;
}

/// Marks under `root` the control each dialog and in-game message offers first to keys and pads: a
/// dialog's main button, the pause message's resume, a tip's close button.
void MarkFocusFirst(engine::GameObject& root);
