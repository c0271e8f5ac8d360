// Which players are asked for consent: those whose language's catalogue says so (app/texts/languages).
#pragma once

#include <string_view>

namespace App {

/// True when players with that language ("de", "SR") are asked for consent.
bool IsConsentLanguage(std::string_view szCode);

}  // namespace App
