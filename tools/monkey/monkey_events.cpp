// CMonkeyEvent and CMonkeyEvents.
#include "tools/monkey/monkey_events.hpp"

#include <charconv>

namespace {
// Picks fields out of flat event lines by text search, without parsing them, and keeps copies of
// the newest lines for a report, since the views it is handed point into a capture that Take
// erases.
constexpr size_t kTailLines = 30;
}  // namespace

std::optional<std::string_view> CMonkeyEvent::Field(std::string_view key) const {
    // The quotes and the colon are part of the search, so "level" does not match inside "levels".
    const std::string needle = "\"" + std::string(key) + "\":";
    const size_t at = line.find(needle);
    if (at == std::string_view::npos) return std::nullopt;
    size_t from = at + needle.size();
    if (from < line.size() && line[from] == '"') {
        const size_t end = line.find('"', from + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return line.substr(from + 1, end - from - 1);
    }
    // A bare value runs to the next comma or brace: {"level":12,"won":true} gives 12 for level.
    size_t end = from;
    while (end < line.size() && line[end] != ',' && line[end] != '}') ++end;
    return line.substr(from, end - from);
}

int32_t CMonkeyEvent::Int(std::string_view key, int32_t fallback) const {
    const std::optional<std::string_view> text = Field(key);
    if (!text) return fallback;
    int32_t value = fallback;
    // When the text does not start with a number, from_chars leaves value alone and the fallback
    // stands.
    std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

void CMonkeyEvents::Remember(std::string_view line) {
    tail_.emplace_back(line);
    if (tail_.size() > kTailLines) tail_.pop_front();
}

std::string CMonkeyEvents::Tail() const {
    std::string text;
    for (const std::string& line : tail_) text += "  " + line + "\n";
    return text;
}
