// roff output kept to the man macros every viewer knows (.TP, \fB, \fI), so groff and mandoc agree.
#include "tools/manual/man_page.hpp"

#include <cctype>

namespace manual {

namespace {

// Upper-case letters and underscores only: FILE and MAX_SIZE pass, while -o or FILE2 do not and
// are set in bold. The cast is needed because isupper is undefined for negative char values.
bool IsValueName(std::string_view word) {
    if (word.empty()) return false;
    for (char ch : word) {
        if (!std::isupper(static_cast<unsigned char>(ch)) && ch != '_') return false;
    }
    return true;
}

// One word of a term: brackets stay roman around a bold literal or an italic value name.
std::string RoffTermWord(std::string_view word) {
    std::string open, close;
    while (!word.empty() && word.front() == '[') open += '[', word.remove_prefix(1);
    while (!word.empty() && word.back() == ']') close += ']', word.remove_suffix(1);
    // A word made only of brackets has nothing to set in a font.
    if (word.empty()) return open + close;
    const char* font = IsValueName(word) ? "\\fI" : "\\fB";
    return open + font + RoffText(word) + "\\fR" + close;
}

// Spaces go from both ends, a carriage return only from the back, so text with CRLF line ends
// parses the same. Tabs stay.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string RoffText(std::string_view text) {
    std::string out;
    bool lineStart = true;
    char previous = ' ';
    for (char ch : text) {
        // A '.' or '\'' that opens a line would be read as a roff request; the zero-width \&
        // before it makes it plain text.
        if (lineStart && (ch == '.' || ch == '\'')) out += "\\&";
        if (ch == '\\') {
            // A bare backslash would start an escape, so \e prints one instead.
            out += "\\e";
        } else if (ch == '-' && (previous == ' ' || previous == '-' || previous == '(' || previous == '"' ||
                                 previous == '[' || previous == '\n' || lineStart)) {
            out += "\\-";
        } else {
            out += ch;
        }
        // Both are updated after the tests, which need the state before this character. In
        // "--level" the second '-' is escaped because the first precedes it, while the one in
        // "re-run" stays a plain hyphen.
        lineStart = ch == '\n';
        previous = ch;
    }
    return out;
}

std::string RoffEntries(std::span<const Entry> entries) {
    std::string out;
    for (const Entry& e : entries) {
        // .TP takes the next input line as its tag, so the whole term must stay on one line and
        // the help start on the one after. "-o FILE" becomes \fB\-o\fR \fIFILE\fR.
        out += ".TP\n";
        std::string_view rest = e.term;
        bool first = true;
        while (!rest.empty()) {
            const size_t space = rest.find(' ');
            const std::string_view word = rest.substr(0, space);
            // Doubled spaces in a term give empty words, which are dropped so that one space parts
            // the words.
            if (!word.empty()) {
                if (!first) out += ' ';
                out += RoffTermWord(word);
                first = false;
            }
            // Without the npos test, npos + 1 would wrap to 0 and the loop would never end.
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        }
        out += "\n" + RoffText(e.help) + "\n";
    }
    return out;
}

std::vector<Entry> EntriesFromUsage(std::string_view usage) {
    std::vector<Entry> entries;
    std::string program;
    while (!usage.empty()) {
        const size_t end = usage.find('\n');
        std::string_view line = usage.substr(0, end);
        usage = end == std::string_view::npos ? std::string_view{} : usage.substr(end + 1);
        if (line.starts_with("usage:")) line.remove_prefix(6);
        line = Trim(line);
        if (line.empty()) continue;
        const std::string_view first = line.substr(0, line.find(' '));
        // The first line with text fixes the program name that later lines are compared with.
        if (program.empty()) program = first;
        if (first != program) {
            if (!entries.empty()) entries.back().help += " " + std::string(line);
            continue;
        }
        line.remove_prefix(first.size());
        // Trimmed again so that extra spaces after the program name are not taken for the gap.
        // "tool export SCENE   writes it" gives the term "export SCENE" and the help "writes it".
        line = Trim(line);
        // The synopsis and its description are parted by a run of at least two spaces.
        const size_t gap = line.find("  ");
        const std::string_view synopsis = gap == std::string_view::npos ? line : line.substr(0, gap);
        const std::string_view help =
            gap == std::string_view::npos ? std::string_view{} : Trim(line.substr(gap));
        entries.push_back({std::string(synopsis), std::string(help)});
    }
    return entries;
}

std::vector<Entry> EntriesFromTable(std::string_view table) {
    std::vector<Entry> entries;
    while (!table.empty()) {
        const size_t end = table.find('\n');
        // The indent must go before the gap is looked for, or "  0  ended" would split at its
        // start with an empty term.
        const std::string_view line = Trim(table.substr(0, end));
        table = end == std::string_view::npos ? std::string_view{} : table.substr(end + 1);
        if (line.empty() || line.back() == ':') continue;
        const size_t gap = line.find("  ");
        if (gap == std::string_view::npos) {
            // A line without a gap that comes before the first entry is dropped.
            if (!entries.empty()) entries.back().help += " " + std::string(line);
            continue;
        }
        entries.push_back({std::string(line.substr(0, gap)), std::string(Trim(line.substr(gap)))});
    }
    return entries;
}

bool FillTemplate(std::string_view text, const std::map<std::string, std::string>& values, std::string& out,
                  std::string& error) {
    // Cleared first, so text must not be a view into out. After a failure out holds what was
    // filled up to the bad placeholder.
    out.clear();
    while (!text.empty()) {
        const size_t at = text.find('@');
        if (at == std::string_view::npos) {
            out += text;
            break;
        }
        out += text.substr(0, at);
        const size_t close = text.find('@', at + 1);
        if (close == std::string_view::npos) {
            error = "a lone '@' with no closing '@'";
            return false;
        }
        const std::string name(text.substr(at + 1, close - at - 1));
        const auto found = values.find(name);
        if (found == values.end()) {
            error = "no value for @" + name + "@";
            return false;
        }
        // The value goes straight to out and is not scanned again, so it may itself contain '@'.
        out += found->second;
        text.remove_prefix(close + 1);
    }
    return true;
}

}  // namespace manual
