// CLevelValidator: strict checks for level data that comes from files rather than from the build.
#include "game/levels/level_validator.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "game/levels/levels.hpp"
#include "model/level_codes.hpp"
#include "shared/extension_methods.hpp"

namespace {

// Brick centres outside the canvas could never be hit, so such a level could never be won.
constexpr float kHalfWidth = 7.0f;
// The field is centred on the origin, so y may run from -11.2 to 11.2, both ends included.
constexpr float kHalfHeight = 11.2f;

// Removing '\r' matters because ParseLines splits at '\n' only, and a file with "\r\n" line ends
// would otherwise never match "{" or "};". The result is a view into the argument, empty when
// there was nothing but blanks.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Reads a double-quoted string without escapes at `pos`; advances past the closing quote.
bool ReadQuoted(std::string_view line, size_t& pos, std::string& out) {
    // On failure neither pos nor out changes. For {"Level001", with pos at 1, the closing quote is
    // found at 10, out becomes Level001 and pos moves to 11. A backslash is an ordinary character
    // here, so the next quote always ends the string.
    if (pos >= line.size() || line[pos] != '"') return false;
    const size_t close = line.find('"', pos + 1);
    if (close == std::string_view::npos) return false;
    out.assign(line.substr(pos + 1, close - pos - 1));
    pos = close + 1;
    return true;
}

// Leaves pos alone when it is already at or past the end, which ParseLines relies on after a
// failed step.
void SkipSpaces(std::string_view line, size_t& pos) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
}

// A hostile file can hold millions of bad lines; a report names the first few and counts the rest.
constexpr size_t kMaxProblems = 20;

// From the 21st problem on only the counter moves, which bounds the memory a report can take.
void AddProblem(std::vector<CLevelProblem>& problems, size_t& dropped, CLevelProblem problem) {
    if (problems.size() < kMaxProblems)
        problems.push_back(std::move(problem));
    else
        ++dropped;
}

// Has to run after sorting. The closing line borrows the last listed problem's line number, so the
// report stays in order: 25 problems give 20 lines and "and 5 more problems".
void NoteDropped(std::vector<CLevelProblem>& problems, size_t dropped) {
    if (dropped == 0) return;
    problems.push_back(
        {problems.empty() ? 0 : problems.back().nLine, "and " + std::to_string(dropped) + " more problems"});
}

// Quoted in messages, but never at full length: a bad token may be kilobytes long.
std::string Quote(std::string_view s) {
    // Up to 24 characters are shown whole; from 25 on, the first 24 are followed by "...".
    constexpr size_t kShown = 24;
    if (s.size() <= kShown) return "\"" + std::string(s) + "\"";
    return "\"" + std::string(s.substr(0, kShown)) + "...\"";
}

}  // namespace

// Reads the number only, without judging range or spelling: "Level7" and "Level007" both give 7,
// and "Level0" gives 0. CheckKey adds those rules.
std::optional<int32_t> CLevelValidator::LevelNumber(std::string_view szKey) {
    constexpr std::string_view kPrefix = "Level";
    if (!szKey.starts_with(kPrefix)) return std::nullopt;
    const std::string_view digits = szKey.substr(kPrefix.size());
    // Nine digits at most keep the sum below within int32_t, as 999999999 is less than 2147483647.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int32_t n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<int32_t> CLevelValidator::CheckKey(std::string_view szKey, std::string& why) {
    // The tests run from coarse to fine (form, range, spelling), and `why` is written only for the
    // one that fails.
    const std::optional<int32_t> number = LevelNumber(szKey);
    if (!number) {
        why = "key " + Quote(szKey) + " is not \"Level\" followed by the level number (Level001 .. Level" +
              std::to_string(HIGHEST_LEVEL) + ")";
        return std::nullopt;
    }
    if (*number < 1 || *number > HIGHEST_LEVEL) {
        why = "key " + Quote(szKey) + ": level " + std::to_string(*number) + " is outside 1.." +
              std::to_string(HIGHEST_LEVEL);
        return std::nullopt;
    }
    // Play looks a level up by one spelling only; any other would be stored and never played.
    std::string expected = std::to_string(*number);
    // The number is rebuilt with at least three digits: 7 becomes "007" and then "Level007", so
    // "Level7" and "Level0007" are both refused. A number of three or more digits gets no padding.
    if (expected.size() < 3) expected.insert(0, 3 - expected.size(), '0');
    expected.insert(0, "Level");
    if (szKey != expected) {
        why = "key " + Quote(szKey) + " must be written \"" + expected + "\"";
        return std::nullopt;
    }
    return number;
}

bool CLevelValidator::IsDecimal(std::string_view s) {
    if (s.starts_with('-')) s.remove_prefix(1);
    const size_t dot = s.find('.');
    // Without a '.', dot is npos and the whole remaining text is the integer part.
    const std::string_view whole = s.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
    // Digits are required on both sides of a '.', so "5.", ".5" and a lone "-" fail while "-0.5"
    // passes. A '+' or an exponent fails in the digit loop below.
    if (whole.empty() || (dot != std::string_view::npos && fraction.empty())) return false;
    if (whole.size() > MAX_WHOLE_DIGITS || fraction.size() > MAX_FRACTION_DIGITS) return false;
    for (const std::string_view part : {whole, fraction}) {
        for (const char c : part) {
            if (c < '0' || c > '9') return false;
        }
    }
    return true;
}

bool CLevelValidator::CheckSpaceships(std::string_view szSequence, std::string& why) {
    // Only the upper length is limited; an empty sequence passes and simply means a level without
    // spaceships.
    if (szSequence.size() > MAX_SPACESHIPS) {
        why = "spaceship sequence has " + std::to_string(szSequence.size()) + " letters, more than " +
              std::to_string(MAX_SPACESHIPS);
        return false;
    }
    for (const char c : szSequence) {
        // Space, control characters and bytes beyond ASCII fall outside '!'..'~', whether char is
        // signed or not. A comma would split the token, and a quote would end the quoted string in
        // the file.
        if (c < '!' || c > '~' || c == ',' || c == '"' || c == '\\') {
            why = "spaceship sequence " + Quote(szSequence) + " may hold only printable letters";
            return false;
        }
    }
    return true;
}

bool CLevelValidator::CheckLevelString(std::string_view szLevel, std::string& why) {
    // Checked before splitting, so an oversized string never fills the token list. The checks
    // after it stop at the first failure and leave that one reason in `why`.
    if (szLevel.size() > MAX_LEVEL_STRING) {
        why = "the level string is longer than " + std::to_string(MAX_LEVEL_STRING) + " characters";
        return false;
    }
    std::vector<std::string_view> tokens;
    size_t start = 0;
    for (;;) {
        const size_t comma = szLevel.find(',', start);
        // Splits as ReadLevelString does, keeping empty tokens, so the records checked here line
        // up with the ones that play will read.
        tokens.push_back(szLevel.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (tokens.size() < 4) {
        why = "the header \"letters,-,-,-\" is incomplete";
        return false;
    }
    // The first record is the header: the spaceship letters followed by three "-" placeholders.
    if (!CheckSpaceships(tokens[0], why)) return false;
    for (size_t i = 1; i < 4; ++i) {
        if (tokens[i] != "-") {
            why = "header placeholder " + std::to_string(i) + " is " + Quote(tokens[i]) + ", not \"-\"";
            return false;
        }
    }
    // The exporter writes an empty level as the header and a trailing ',', which leaves one empty token.
    size_t usable = tokens.size();
    // "AB,-,-,-," splits into five tokens, the last one empty. Counting four gives 4 / 4 - 1 = 0
    // bricks, so the level is reported as having no bricks instead of an incomplete record. A
    // trailing ',' after real bricks is not forgiven.
    if (usable % 4 == 1 && tokens.back().empty() && usable == 5) usable = 4;
    if (usable % 4 != 0) {
        why = "the last brick record is incomplete (" + std::to_string(usable % 4) + " of 4 fields)";
        return false;
    }
    // One record of the total is the header: 12 tokens make 3 records and so 2 bricks.
    const size_t bricks = usable / 4 - 1;
    if (bricks == 0) {
        why = "the level has no bricks";
        return false;
    }
    if (bricks > MAX_BRICKS) {
        why = "the level has " + std::to_string(bricks) + " bricks, more than " + std::to_string(MAX_BRICKS);
        return false;
    }
    // Starting at 1 skips the header and numbers the bricks from 1 in messages; brick 1 is read
    // from tokens 4 to 7.
    for (size_t record = 1; record < usable / 4; ++record) {
        const std::string brick = "brick " + std::to_string(record);
        const std::string_view code = tokens[4 * record];
        const std::string_view size = tokens[4 * record + 1];
        const std::string_view x = tokens[4 * record + 2];
        const std::string_view y = tokens[4 * record + 3];
        // ReadLevelString would repeat the previous kind for an unknown code; here it is an error,
        // so a typing slip does not turn into a different brick.
        if (!CLevelCodes::BrickKind(code)) {
            why = brick + ": unknown kind code " + Quote(code);
            return false;
        }
        if (size != "0" && size != "1") {
            why = brick + ": size flag " + Quote(size) + " is neither \"0\" nor \"1\"";
            return false;
        }
        for (const auto& [axis, token, limit] :
             {std::tuple{"x", x, kHalfWidth}, std::tuple{"y", y, kHalfHeight}}) {
            // The form is checked first, so ParseFloatFast only ever sees plain decimals within
            // the digit limits.
            if (!IsDecimal(token)) {
                why = brick + ": " + axis + " " + Quote(token) + " is not a decimal number (at most " +
                      std::to_string(MAX_WHOLE_DIGITS) + " digits before the '.' and " +
                      std::to_string(MAX_FRACTION_DIGITS) + " after)";
                return false;
            }
            // Written so that NaN fails too: every comparison with NaN is false.
            const float v = CExtensionMethods::ParseFloatFast(token);
            if (!std::isfinite(v) || !(v >= -limit && v <= limit)) {
                why = brick + ": " + axis + " " + std::string(token) + " lies outside the play field";
                return false;
            }
        }
    }
    return true;
}

namespace {

// Returns false only when the enclosing "{" and "};" lines are absent. A malformed entry is
// reported and skipped while the rest are still read. The lines are views into szText, which must
// stay alive during the call.
bool ParseLines(std::string_view szText, std::vector<CLevelFileEntry>& entries,
                std::vector<CLevelProblem>& problems, size_t& dropped) {
    entries.clear();
    std::vector<std::pair<int32_t, std::string_view>> lines;
    int32_t number = 0;
    for (size_t start = 0; start <= szText.size();) {
        const size_t end = szText.find('\n', start);
        const std::string_view line = szText.substr(start, end == std::string_view::npos ? end : end - start);
        ++number;
        // Blank lines are left out but still counted, so the reported numbers match what an editor
        // shows.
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
        // The final line is "};", so the last entry is the one before it: with 5 lines, entries
        // have indexes 1 to 3 and i = 3 is last.
        const bool last = i + 2 == lines.size();
        CLevelFileEntry entry;
        entry.nLine = line_number;
        size_t pos = 0;
        // From here `ok` latches the first failure. pos keeps advancing after that and may pass
        // the end, so each character read tests pos against the size first, and `ok &&` keeps
        // ReadQuoted from running.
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
            // Evaluated only when ok holds, which means a '}' was just passed and pos is at most
            // line.size(); substr would throw for a larger value.
            const std::string_view rest = Trim(line.substr(pos));
            if (rest == ",") {
                // Commas separate entries: each one but the last needs a comma, and the last must
                // not have one.
                if (last) ok = false;
            } else if (!(rest.empty() && last)) {
                ok = false;
            }
        }
        if (!ok) {
            AddProblem(problems, dropped,
                       {line_number, "not an entry of the form {\"LevelNNN\", \"level string\"}" +
                                         std::string(last ? "" : " followed by ','")});
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

// The map and "next" count levels from 1 up: a level past a gap would get a button it cannot reach, and
// "next" would start the missing one. Entries past the first missing number are refused like any bad entry.
void RefuseEntriesPastAGap(std::vector<CLevelFileEntry>& entries, std::vector<CLevelProblem>& found,
                           size_t& dropped) {
    // Indexes run from 0 to HIGHEST_LEVEL + 1. The entries have already passed CheckEntry, so
    // their numbers lie in 1..HIGHEST_LEVEL and can index this directly.
    std::vector<bool> present(static_cast<size_t>(CLevelValidator::HIGHEST_LEVEL) + 2, false);
    for (size_t n = 1; n <= CLevels::BuiltInLevels().size() && n < present.size(); ++n) present[n] = true;
    for (const CLevelFileEntry& entry : entries) {
        if (const std::optional<int32_t> n = CLevelValidator::LevelNumber(entry.key))
            present[static_cast<size_t>(*n)] = true;
    }
    // Finds the lowest level that is neither built in nor in the file. With 10 built-in levels and
    // entries for 11 and 13 it is 12: 11 is kept and 13 refused. Entries that replace built-in
    // levels lie below it and are kept.
    size_t missing = 1;
    while (missing < present.size() && present[missing]) ++missing;
    std::vector<CLevelFileEntry> kept;
    kept.reserve(entries.size());
    for (CLevelFileEntry& entry : entries) {
        if (static_cast<size_t>(CLevelValidator::LevelNumber(entry.key).value_or(0)) < missing) {
            kept.push_back(std::move(entry));
            continue;
        }
        AddProblem(
            found, dropped,
            {entry.nLine, entry.key + ": level " + std::to_string(missing) +
                              " is missing before it; number the levels on from the last with no gap"});
    }
    entries = std::move(kept);
}

}  // namespace

// The key is checked first and a bad key skips the level string, so `why` describes a single
// problem.
bool CLevelValidator::CheckEntry(std::string_view szKey, std::string_view szLevel, std::string& why) {
    return CheckKey(szKey, why) && CheckLevelString(szLevel, why);
}

bool CLevelValidator::CheckTable(std::string_view szText, std::vector<CLevelFileEntry>& entries,
                                 std::vector<CLevelProblem>& problems) {
    std::vector<CLevelFileEntry> all;
    std::vector<CLevelProblem> found;
    size_t dropped = 0;
    // When the text is not a table, the caller's entries stay untouched and only the problem is
    // added. Otherwise entries is replaced, while problems is always appended to.
    if (!ParseLines(szText, all, found, dropped)) {
        problems.insert(problems.end(), found.begin(), found.end());
        return false;
    }
    entries.clear();
    for (CLevelFileEntry& entry : all) {
        std::string why;
        if (CheckEntry(entry.key, entry.value, why)) {
            entries.push_back(std::move(entry));
        } else {
            // The key is named unless it is the problem itself.
            const bool keyIsTheProblem = why.starts_with("key ");
            // In this branch the entry was not moved from, so its key and line can still be used
            // in the message.
            AddProblem(found, dropped, {entry.nLine, keyIsTheProblem ? why : entry.key + ": " + why});
        }
    }
    // Runs on the accepted entries only, so a level refused above counts as missing and takes the
    // new levels after it along.
    RefuseEntriesPastAGap(entries, found, dropped);
    // Problems were gathered in separate passes (form, content, gaps), and sorting puts them back
    // in file order. The tally line is added afterwards so that it stays last.
    std::stable_sort(found.begin(), found.end(),
                     [](const CLevelProblem& a, const CLevelProblem& b) { return a.nLine < b.nLine; });
    NoteDropped(found, dropped);
    problems.insert(problems.end(), found.begin(), found.end());
    return true;
}
