// The words of a play-field message panel in the player's language.
#pragma once

#include <string>

#include "model/play_messages.hpp"

namespace engine {
class Texts;
}

namespace game_scene {

/// The panel's title, translated.
std::string MessageTitle(const engine::Texts& texts, const CPlayMessages::ROW& row);
/// The panel's explanation, translated; a counting one in the form its count takes.
std::string MessageBody(const engine::Texts& texts, const CPlayMessages::ROW& row);

}  // namespace game_scene
