// Device: the language override, the address check before the platform opens anything, the quit flag.
#include "engine/device.hpp"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Plain ASCII ranges, so the result does not depend on the C locale.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Only web addresses leave the game: a configured "file:" or "javascript:" address, or one with spaces
// that a platform might split into arguments, is refused.
bool isWebAddress(std::string_view url) {
    size_t rest = 0;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (url.size() == rest) return false;
    for (const char c : url) {
        // Unsigned, so that bytes above 0x7f do not turn negative and get refused as control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

}  // namespace

// ---- Device ----

std::string Device::language() const {
    if (!languageOverride_.empty()) return languageOverride_;
    const std::vector<std::string> languages = preferredLanguages();
    return languages.empty() ? std::string() : languages.front();
}

// An override replaces the whole preference list, which keeps the first choice here equal to
// language().
std::vector<std::string> Device::languageChoices() const {
    if (!languageOverride_.empty()) return {languageOverride_};
    return preferredLanguages();
}

bool Device::setLanguage(std::string_view code) {
    if (code.empty()) {
        languageOverride_.clear();
        return true;
    }
    // Reduced to the bare code, so "de_DE" is stored as "de". An unusable name returns false and
    // leaves the earlier override in place.
    std::string normalised = languageCodeOf(code);
    if (normalised.empty()) return false;
    languageOverride_ = std::move(normalised);
    return true;
}

bool Device::openUrl(std::string_view url) {
    if (!isWebAddress(url)) return false;
    return platformOpenUrl(std::string(url));
}

void Device::requestQuit() {
    // Set before the platform hook runs, so the hook already sees the request.
    quitRequested_ = true;
    platformRequestQuit();
}

// ---- HeadlessDevice ----

void HeadlessDevice::setScreen(int width, int height, float dpi) {
    width_ = width;
    height_ = height;
    dpi_ = dpi;
}

// Replaces the earlier list, keeping the order; names that yield no code are dropped, while
// duplicates stay.
void HeadlessDevice::setPreferredLanguages(const std::vector<std::string>& languages) {
    languages_.clear();
    for (const std::string& l : languages) {
        std::string code = languageCodeOf(l);
        if (!code.empty()) languages_.push_back(std::move(code));
    }
}

// Records the address instead of opening it and reports success.
bool HeadlessDevice::platformOpenUrl(const std::string& url) {
    opened_.push_back(url);
    return true;
}

// ---- Language codes ----

std::string languageCodeOf(std::string_view locale) {
    // Counts the leading letters: "pt_BR.UTF-8" gives 2 and then '_', so the code is "pt". "C" (1
    // letter) and "POSIX" (5) fall outside the 2 to 3 allowed and give an empty string.
    size_t n = 0;
    while (n < locale.size() && isLetter(locale[n])) ++n;
    // The code ends the name or is followed by a territory, codeset or modifier.
    if (n < 2 || n > 3) return {};
    if (n < locale.size()) {
        const char next = locale[n];
        if (next != '_' && next != '-' && next != '.' && next != '@') return {};
    }
    std::string code(locale.substr(0, n));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

// The lookup is passed in, so a caller can supply its own variables in place of the process
// environment.
std::vector<std::string> languagesFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    std::vector<std::string> codes;
    const auto add = [&codes](std::string_view locale) {
        std::string code = languageCodeOf(locale);
        // Skips repeats: LANGUAGE "fr:de" with LANG "de_DE.UTF-8" gives fr, de.
        if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(std::move(code));
    };
    // LANGUAGE is a list of the player's languages in order ("fr:de"), before the locale.
    if (const char* list = getenv("LANGUAGE"); list != nullptr) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            add(rest.substr(0, colon));
            // The last entry has no colon, and removing all that is left ends the loop; npos + 1
            // would wrap to 0 and never advance.
            rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
        }
    }
    // The first variable that is set and not empty decides, even if it yields no code: LC_ALL "C"
    // hides LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        add(value);
        break;
    }
    return codes;
}

}  // namespace engine
