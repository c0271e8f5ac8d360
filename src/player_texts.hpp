// The run's texts: the player's language, with its catalogue found from where the program is.
#pragma once

#include "engine/texts/texts.hpp"

namespace engine {
class Device;
}

namespace astro {

/// The texts in the language chosen for `device`, read from the catalogues of this program: the locale
/// folder of its installation, else the one beside it in a build folder. Problems cost one line on stderr.
engine::Texts LoadPlayerTexts(const engine::Device& device);

}  // namespace astro
