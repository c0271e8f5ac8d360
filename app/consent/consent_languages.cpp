// Consent languages, from the list of languages the catalogues make.
#include "app/consent/consent_languages.hpp"

#include "app/texts/languages.hpp"

namespace App {

bool IsConsentLanguage(std::string_view szCode) {
    const CLanguage* language = LanguageFor(szCode);
    return language != nullptr && language->bAsksConsent;
}

}  // namespace App
