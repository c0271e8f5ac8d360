// Catalogue: one language's translations, read from a GNU gettext message catalogue (.mo) that msgfmt wrote.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/texts/plural_rule.hpp"

namespace engine {

/// The translations of one language, keyed by English text (and a context, where one English text needs
/// two translations). Read whole and checked before use: a damaged file yields no catalogue, never part of
/// one.
class Catalogue {
  public:
    /// One translated text.
    struct Entry {
        std::string context;             ///< "" for none
        std::string id;                  ///< the English text
        std::string idPlural;            ///< the English plural ("" for a text that counts nothing)
        std::vector<std::string> forms;  ///< the translation; one per plural form for a counting text
    };

    /// Reads the bytes of a .mo file (either byte order, UTF-8 only). False, leaving `out` alone, with
    /// `error` set to one line when the data is not a whole, sound catalogue.
    static bool read(std::string_view bytes, Catalogue& out, std::string& error);
    /// Reads a .mo file; false with `error` set when it is missing, too large or damaged.
    static bool load(const std::filesystem::path& file, Catalogue& out, std::string& error);

    /// Where gettext keeps a language's catalogue of `domain` under a locale folder:
    /// FOLDER/CODE/LC_MESSAGES/DOMAIN.mo.
    static std::filesystem::path fileIn(const std::filesystem::path& localeFolder, std::string_view code,
                                        std::string_view domain);

    /// The translation of `id`, or "" when the catalogue has none.
    [[nodiscard]] std::string_view find(std::string_view context, std::string_view id) const;
    /// The translation of a counting text for `n` (its plural rule picks the form), or "" when it has none.
    [[nodiscard]] std::string_view findPlural(std::string_view context, std::string_view id,
                                              unsigned long n) const;
    /// A field of the catalogue's header ("Language"), or "" without it.
    [[nodiscard]] std::string_view header(std::string_view field) const;
    /// Every translated text, in the file's (sorted) order; the header is not one of them.
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    /// The plural rule of the catalogue's language.
    [[nodiscard]] const PluralRule& pluralRule() const { return plural_; }

  private:
    void readHeader(std::string_view text);
    const Entry* lookup(std::string_view context, std::string_view id) const;

    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> index_;  // context EOT id -> entry
    std::vector<std::pair<std::string, std::string>> header_;
    PluralRule plural_;
};

/// A piece of outside text fit for a one-line message: control characters as '?', at most 40 bytes.
[[nodiscard]] std::string excerpt(std::string_view text);

}  // namespace engine
