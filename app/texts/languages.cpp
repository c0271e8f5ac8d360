// The languages, as the build found them in the catalogues' headers.
#include "app/texts/languages.hpp"

#include <cctype>
#include <string>

namespace App {

namespace {

constexpr CLanguage kLanguages[] = {
#include "astro_languages.inc"
};

// Compares whole words, not parts of them: for "hr" in "sr hr bs" it rejects "sr", drops three
// characters and matches "hr". The last word has no space after it, so substr takes all that is
// left.
bool HasCode(std::string_view szCodes, std::string_view szCode) {
    while (!szCodes.empty()) {
        const size_t space = szCodes.find(' ');
        if (szCodes.substr(0, space) == szCode) return true;
        if (space == std::string_view::npos) break;
        szCodes.remove_prefix(space + 1);
    }
    return false;
}

}  // namespace

std::span<const CLanguage> Languages() {
    return kLanguages;
}

// Only the asked code is lowered, so the table's codes must be lower case to be found. The first
// matching row wins.
const CLanguage* LanguageFor(std::string_view szCode) {
    std::string code(szCode);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (code.empty()) return nullptr;
    for (const CLanguage& language : kLanguages) {
        if (language.szCode == code || HasCode(language.szAlsoFor, code)) return &language;
    }
    return nullptr;
}

std::string_view CatalogueFor(std::string_view szCode) {
    // The returned view points into the static table, not into `szCode`, so it outlives the
    // argument.
    const CLanguage* language = LanguageFor(szCode);
    return language != nullptr ? language->szCode : std::string_view{};
}

}  // namespace App
