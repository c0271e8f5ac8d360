// What the dialogs write: the level title and plain numbers.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Texts;
class UIText;
}  // namespace engine

namespace dialog_text {

/// "Level " and the level in decimal digits, in the player's language.
std::string LevelTitle(const engine::Texts& texts, int32_t nLevel);
/// Shows a value in decimal digits; nothing without a text.
void Show(engine::UIText* rText, int32_t value);
/// Shows "Level N" for the current level, in the player's language; nothing without a text.
void ShowLevelTitle(engine::UIText* rText);

}  // namespace dialog_text
