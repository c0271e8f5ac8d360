// The languages whose players are asked for consent, and the consent screen's words in each.
#pragma once

#include <array>
#include <string_view>

namespace App {

/// The consent screen in one language: what is asked, and the two answers.
struct CConsentText {
    std::string_view szLanguage;  ///< the language's English name
    std::string_view szCodes;     ///< its ISO 639-1 codes, space separated ("sh sr hr bs")
    std::string_view szQuestion;
    std::string_view szYes;
    std::string_view szNo;
};

/// Number of consent languages.
inline constexpr size_t CONSENT_LANGUAGES = 22;

/// Every consent language, in English alphabetical order of their names.
const std::array<CConsentText, CONSENT_LANGUAGES>& ConsentLanguages();

/// The consent text of a language code ("de", "SR"), or nullptr when that language is not asked.
const CConsentText* ConsentTextFor(std::string_view szCode);

/// True when players with that system language are asked for consent.
bool IsConsentLanguage(std::string_view szCode);

}  // namespace App
