// Texts: lookups with the English fallback, placeholders, and the choice of a language from a list.
#include "engine/texts/texts.hpp"

#include <algorithm>

namespace engine {

// An empty result from the catalogue counts as no translation, so an entry left blank also shows
// the English. The view returned is either the catalogue's or the caller's own `english`, without
// a copy.
std::string_view Texts::tr(std::string_view english) const {
    const std::string_view found = catalogue_.find({}, english);
    return found.empty() ? english : found;
}

std::string_view Texts::trc(std::string_view context, std::string_view english) const {
    const std::string_view found = catalogue_.find(context, english);
    return found.empty() ? english : found;
}

// The form is picked by the size of the count, while the text shows the signed number: -1 takes
// the form for 1 and prints "-1". With no translated form, English's own rule decides between
// `one` and `many`.
std::string Texts::trn(std::string_view one, std::string_view many, long n) const {
    const unsigned long count = n < 0 ? static_cast<unsigned long>(-n) : static_cast<unsigned long>(n);
    std::string_view form = catalogue_.findPlural({}, one, count);
    if (form.empty()) form = count == 1 ? one : many;
    const std::string number = std::to_string(n);
    return fillIn(form, {number});
}

// One pass from left to right; inserted values are not scanned again, so a percent sign inside a
// value stays as it is. "%d of %d%%" with the single value "3" gives "3 of %d%".
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    auto next = values.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            const char kind = pattern[i + 1];
            if (kind == '%') {
                out.push_back('%');
                ++i;
                continue;
            }
            // Both letters take the next value, whichever is written. Once the values run out, the
            // percent sign falls through and is copied like any other character.
            if ((kind == 'd' || kind == 's') && next != values.end()) {
                out.append(*next++);
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

std::vector<std::string> placeholdersOf(std::string_view text) {
    std::vector<std::string> found, named;
    // Named ones ("{publisher}") may move about in a translation; numbered ones keep their order.
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        // With no closing brace after this one, no later opening brace can have one either.
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const bool word = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || c == '_';
        });
        if (word) named.emplace_back(text.substr(open, close - open + 1));
    }
    // Sorting makes "{b} {a}" and "{a} {b}" compare equal; repeats are kept, so a differing number
    // of uses still shows.
    std::sort(named.begin(), named.end());
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        // Anything but %% is kept, %x too: the check names it rather than letting it through.
        if (text[i + 1] != '%') found.emplace_back(text.substr(i, 2));
        // Steps over the second character too, so that "%%d" is not read as a percent sign
        // followed by "%d".
        ++i;
    }
    found.insert(found.end(), named.begin(), named.end());
    return found;
}

// English is tested before `find` is asked, as it has no catalogue to be found. For "fr", "sr",
// "en", where `find` gives "" and then "sh", the result is "sh".
std::string chooseLanguage(const std::vector<std::string>& preferred,
                           const std::function<std::string_view(std::string_view)>& find) {
    for (const std::string& code : preferred) {
        if (code == "en") return "en";
        const std::string_view had = find(code);
        if (!had.empty()) return std::string(had);
    }
    return "en";
}

}  // namespace engine
