// Texts: what the game says, in the one language chosen for the whole run, English where it has no word.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/texts/catalogue.hpp"

namespace engine {

/// The player's language and its catalogue. English needs none: its texts are the program's own. Every
/// lookup falls back to the English text, so no label is ever empty.
class Texts {
  public:
    /// English.
    Texts() = default;
    /// `language` ("de") with its catalogue; `language` stays the player's even when `catalogue` is empty
    /// (a catalogue that could not be read), so what depends on the language still knows it.
    Texts(std::string language, Catalogue catalogue)
        : language_(std::move(language)), catalogue_(std::move(catalogue)) {}

    /// The chosen language's code ("en", "de", "sh").
    [[nodiscard]] const std::string& language() const { return language_; }
    /// The catalogue (empty for English).
    [[nodiscard]] const Catalogue& catalogue() const { return catalogue_; }

    /// The translation of an English text; the text itself without one. The view lives as long as the
    /// Texts and `english` do.
    [[nodiscard]] std::string_view tr(std::string_view english) const;
    /// The same, for an English text that needs another translation in `context` ("button", "title").
    [[nodiscard]] std::string_view trc(std::string_view context, std::string_view english) const;
    /// A text that counts `n`, its form chosen by the language's plural rule, with its %d filled in.
    [[nodiscard]] std::string trn(std::string_view one, std::string_view many, long n) const;

  private:
    std::string language_ = "en";
    Catalogue catalogue_;
};

/// `pattern` with its placeholders (%d, %s) replaced by `values` in order; "%%" is a percent sign. A
/// placeholder without a value stays as it is, so a wrong text shows its fault instead of crashing.
[[nodiscard]] std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

/// The placeholders of a text, for checking a translation against its English: "%d" and "%s" in order,
/// then the named ones ("{publisher}") sorted.
[[nodiscard]] std::vector<std::string> placeholdersOf(std::string_view text);

/// The language to speak: the first of `preferred` (codes, most preferred first) that `find` maps to a
/// language the game has, English ("en") for the first English one or when none is had. `find` returns
/// the code of the catalogue that serves a code ("sr" -> "sh"), or "" when there is none.
[[nodiscard]] std::string chooseLanguage(const std::vector<std::string>& preferred,
                                         const std::function<std::string_view(std::string_view)>& find);

}  // namespace engine
