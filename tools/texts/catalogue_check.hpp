// The build's check of the catalogues: every English text translated in every language, placeholders kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Catalogue;
}

namespace texts_check {

/// The problems of one language's catalogue against the English one, each a line that names `szName` and
/// the text: a text not translated, one no longer in the game, a counting text without its forms, or a
/// translation whose placeholders (%d, %s) differ from the English.
std::vector<std::string> CheckCatalogue(const engine::Catalogue& english, const engine::Catalogue& translated,
                                        std::string_view szName);

}  // namespace texts_check
