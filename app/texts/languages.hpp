// The languages the game speaks besides English: one for each catalogue in po/, read from its header.
#pragma once

#include <span>
#include <string_view>

namespace App {

/// One language the game has a catalogue for.
struct CLanguage {
    std::string_view szCode;     ///< its catalogue's code ("de", "sh")
    std::string_view szName;     ///< its English name
    std::string_view szAlsoFor;  ///< other codes it serves, space separated ("sr hr bs")
    bool bAsksConsent;           ///< its players are asked for consent before the adverts
};

/// Every language with a catalogue, by code.
std::span<const CLanguage> Languages();

/// The language that serves a code ("de", "SR"), or nullptr when the game has none for it (English too).
const CLanguage* LanguageFor(std::string_view szCode);

/// The catalogue code that serves `szCode` ("sr" -> "sh"), "" when there is none.
std::string_view CatalogueFor(std::string_view szCode);

}  // namespace App
