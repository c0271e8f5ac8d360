// CLevelValidator: strict checks for level data that comes from files rather than from the build.
#include "game/levels/level_validator.hpp"

#include <tuple>

#include "game/levels/extension_methods.hpp"
#include "game/model/level_codes.hpp"

namespace {

// Brick centres outside the canvas could never be hit, so such a level could never be won.
constexpr float kHalfWidth = 7.0f;
constexpr float kHalfHeight = 11.2f;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Reads a double-quoted string without escapes at `pos`; advances past the closing quote.
bool ReadQuoted(std::string_view line, size_t& pos, std::string& out) {
    if (pos >= line.size() || line[pos] != '"') return false;
    const size_t close = line.find('"', pos + 1);
    if (close == std::string_view::npos) return false;
    out.assign(line.substr(pos + 1, close - pos - 1));
    pos = close + 1;
    return true;
}

void SkipSpaces(std::string_view line, size_t& pos) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
}

}  // namespace

std::optional<int32_t> CLevelValidator::LevelNumber(std::string_view szKey) {
    constexpr std::string_view kPrefix = "Level";
    if (!szKey.starts_with(kPrefix)) return std::nullopt;
    const std::string_view digits = szKey.substr(kPrefix.size());
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int32_t n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

bool CLevelValidator::IsDecimal(std::string_view s) {
    if (s.starts_with('-')) s.remove_prefix(1);
    const size_t dot = s.find('.');
    const std::string_view whole = s.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
    if (whole.empty() || (dot != std::string_view::npos && fraction.empty())) return false;
    for (const std::string_view part : {whole, fraction}) {
        for (const char c : part) {
            if (c < '0' || c > '9') return false;
        }
    }
    return true;
}

bool CLevelValidator::CheckSpaceships(std::string_view szSequence, std::string& why) {
    for (const char c : szSequence) {
        if (c < '!' || c > '~' || c == ',' || c == '"' || c == '\\') {
            why = "spaceship sequence \"" + std::string(szSequence) + "\" may hold only printable letters";
            return false;
        }
    }
    return true;
}

bool CLevelValidator::CheckLevelString(std::string_view szLevel, std::string& why) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    for (;;) {
        const size_t comma = szLevel.find(',', start);
        tokens.push_back(szLevel.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (tokens.size() < 4) {
        why = "the header \"letters,-,-,-\" is incomplete";
        return false;
    }
    if (!CheckSpaceships(tokens[0], why)) return false;
    for (size_t i = 1; i < 4; ++i) {
        if (tokens[i] != "-") {
            why = "header placeholder " + std::to_string(i) + " is \"" + std::string(tokens[i]) +
                  "\", not \"-\"";
            return false;
        }
    }
    // The exporter writes an empty level as the header and a trailing ',', which leaves one empty token.
    size_t usable = tokens.size();
    if (usable % 4 == 1 && tokens.back().empty() && usable == 5) usable = 4;
    if (usable % 4 != 0) {
        why = "the last brick record is incomplete (" + std::to_string(usable % 4) + " of 4 fields)";
        return false;
    }
    for (size_t record = 1; record < usable / 4; ++record) {
        const std::string brick = "brick " + std::to_string(record);
        const std::string_view code = tokens[4 * record];
        const std::string_view size = tokens[4 * record + 1];
        const std::string_view x = tokens[4 * record + 2];
        const std::string_view y = tokens[4 * record + 3];
        if (!CLevelCodes::BrickKind(code)) {
            why = brick + ": unknown kind code \"" + std::string(code) + "\"";
            return false;
        }
        if (size != "0" && size != "1") {
            why = brick + ": size flag \"" + std::string(size) + "\" is neither \"0\" nor \"1\"";
            return false;
        }
        for (const auto& [axis, token, limit] :
             {std::tuple{"x", x, kHalfWidth}, std::tuple{"y", y, kHalfHeight}}) {
            if (!IsDecimal(token)) {
                why = brick + ": " + axis + " \"" + std::string(token) + "\" is not a decimal number";
                return false;
            }
            const float v = CExtensionMethods::ParseFloatFast(token);
            if (v < -limit || v > limit) {
                why = brick + ": " + axis + " " + std::string(token) + " lies outside the play field";
                return false;
            }
        }
    }
    return true;
}

bool CLevelValidator::ParseLevelTable(std::string_view szText, std::vector<CLevelFileEntry>& entries,
                                      std::vector<CLevelProblem>& problems) {
    entries.clear();
    std::vector<std::pair<int32_t, std::string_view>> lines;
    int32_t number = 0;
    for (size_t start = 0; start <= szText.size();) {
        const size_t end = szText.find('\n', start);
        const std::string_view line = szText.substr(start, end == std::string_view::npos ? end : end - start);
        ++number;
        if (!Trim(line).empty()) lines.emplace_back(number, Trim(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (lines.size() < 2 || lines.front().second != "{" || lines.back().second != "};") {
        problems.push_back({lines.empty() ? 1 : lines.front().first,
                            "not a level table: expected a line \"{\" first and a line \"};\" last"});
        return false;
    }
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const auto [line_number, line] = lines[i];
        const bool last = i + 2 == lines.size();
        CLevelFileEntry entry;
        entry.nLine = line_number;
        size_t pos = 0;
        bool ok = pos < line.size() && line[pos] == '{';
        ++pos;
        SkipSpaces(line, pos);
        ok = ok && ReadQuoted(line, pos, entry.key);
        SkipSpaces(line, pos);
        ok = ok && pos < line.size() && line[pos] == ',';
        ++pos;
        SkipSpaces(line, pos);
        ok = ok && ReadQuoted(line, pos, entry.value);
        SkipSpaces(line, pos);
        ok = ok && pos < line.size() && line[pos] == '}';
        ++pos;
        if (ok) {
            const std::string_view rest = Trim(line.substr(pos));
            if (rest == ",") {
                if (last) ok = false;
            } else if (!(rest.empty() && last)) {
                ok = false;
            }
        }
        if (!ok) {
            problems.push_back({line_number, "not an entry of the form {\"LevelNNN\", \"level string\"}" +
                                                 std::string(last ? "" : " followed by ','")});
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}
