// The game's texts for a run: the language chosen once from the device, and its catalogue.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/texts/texts.hpp"

namespace engine {
class Device;
}

namespace App {

/// The language the game speaks on `device`: the first of its choices (the --lang override, else the
/// preferred languages) that the game has a catalogue for, or that is English; English when none is.
std::string ChooseLanguage(const engine::Device& device);

/// The gettext domain of the game's catalogues: FOLDER/CODE/LC_MESSAGES/astrobrick.mo.
inline constexpr std::string_view TEXT_DOMAIN = "astrobrick";

/// The texts in the chosen language. A catalogue that is missing or damaged costs one line on `log`,
/// naming it, and the game speaks English (the language is still the chosen one).
engine::Texts LoadTexts(const engine::Device& device, const std::filesystem::path& localeFolder,
                        std::ostream& log);

}  // namespace App
