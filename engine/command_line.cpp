// Command-line parsing with std::from_chars: no locale, no partial numbers accepted.
#include "engine/command_line.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/parse_float.hpp"

namespace engine {
namespace {

// "%g" keeps up to six significant digits and drops trailing zeros, so a bound of 0.5 reads "0.5"
// in an error line where std::to_string would give "0.500000".
std::string shortNumber(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// std::from_chars reports success as soon as some leading digits fit, so "12x" yields 12 with ptr
// left at the 'x'; comparing ptr with end is what refuses it. Because out may already be written
// by then, callers parse into a local. A value too large for T comes back through ec.
template <class T>
bool parseWhole(std::string_view text, T& out, int base = 10) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
    return ec == std::errc() && ptr == end;
}

// An argument as an error line shows it: control characters (a newline would split the one line) become
// '?', and a huge argument is cut.
std::string shown(std::string_view arg) {
    constexpr std::size_t kShown = 80;
    std::string out;
    // Without the cast, a platform with signed char would see bytes above 0x7f as negative, hence
    // below 0x20, and turn accented letters into '?'.
    for (const char c : arg.substr(0, kShown))
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    if (arg.size() > kShown) out += "...";
    return out;
}

// Being a non-template, this overload wins over the template for a float, so number() can use the
// same call as the integer options.
bool parseWhole(std::string_view text, float& out) {
    return parseFloat(text, out);
}

}  // namespace

// The empty valueName marks a switch: parse() then consumes no further argument and usage() shows
// the bare name. The handler keeps a reference to out, as those of the other declarations do, so
// the variable must outlive every parse() call.
CommandLine& CommandLine::flag(std::string_view name, bool& out, std::string_view help) {
    options_.push_back({std::string(name), {}, std::string(help), [&out](std::string_view, std::string&) {
                            out = true;
                            return true;
                        }});
    return *this;
}

CommandLine& CommandLine::integer(std::string_view name, std::string_view valueName, int& out, int min,
                                  int max, std::string_view help) {
    options_.push_back({std::string(name), std::string(valueName), std::string(help),
                        [&out, min, max](std::string_view value, std::string& expected) {
                            // Parsed into a local first, so a refused value leaves the bound
                            // variable at its default. Both bounds are allowed: with 1..10, "10"
                            // passes and "11" fails.
                            int v = 0;
                            if (!parseWhole(value, v) || v < min || v > max) {
                                expected = "an integer " + std::to_string(min) + ".." + std::to_string(max);
                                return false;
                            }
                            out = v;
                            return true;
                        }});
    return *this;
}

CommandLine& CommandLine::unsigned64(std::string_view name, std::string_view valueName, uint64_t& out,
                                     std::string_view help) {
    options_.push_back({std::string(name), std::string(valueName), std::string(help),
                        [&out](std::string_view value, std::string& expected) {
                            uint64_t v = 0;
                            // std::from_chars does not take a 0x prefix, even in base 16, so it is
                            // cut off here: "0x1F" becomes "1F" and gives 31. A bare "0x" is too
                            // short to count as hexadecimal and fails as a decimal, stopping at
                            // the 'x'.
                            const bool hex =
                                value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X');
                            if (!(hex ? parseWhole(value.substr(2), v, 16) : parseWhole(value, v))) {
                                expected = "an unsigned integer";
                                return false;
                            }
                            out = v;
                            return true;
                        }});
    return *this;
}

CommandLine& CommandLine::number(std::string_view name, std::string_view valueName, float& out, float min,
                                 float max, std::string_view help) {
    options_.push_back({std::string(name), std::string(valueName), std::string(help),
                        [&out, min, max](std::string_view value, std::string& expected) {
                            float v = 0.f;
                            // The range tests alone would let a NaN through, since both
                            // comparisons are false for it.
                            if (!parseWhole(value, v) || !std::isfinite(v) || v < min || v > max) {
                                expected = "a number " + shortNumber(min) + ".." + shortNumber(max);
                                return false;
                            }
                            out = v;
                            return true;
                        }});
    return *this;
}

CommandLine& CommandLine::text(std::string_view name, std::string_view valueName, std::string& out,
                               std::string_view help) {
    options_.push_back({std::string(name), std::string(valueName), std::string(help),
                        [&out](std::string_view value, std::string& expected) {
                            // An empty value can come from "--name=" or from an empty quoted
                            // argument.
                            if (value.empty()) {
                                expected = "a non-empty value";
                                return false;
                            }
                            out = std::string(value);
                            return true;
                        }});
    return *this;
}

// Names must match exactly, so abbreviations are not found, and the first declaration wins if a
// name is declared twice. The pointer refers into options_ and is valid until another option is
// declared.
const CommandLine::Option* CommandLine::find(std::string_view name) const {
    for (const Option& o : options_) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

// Values are stored as they are met: options before a mistake have already changed their variables
// when the error returns, and a repeated option keeps its last value.
CommandLine::Result CommandLine::parse(std::span<const std::string_view> args) const {
    Result result;
    // "--" ends the options. Before it, --help wins over anything else given, a mistake included, as the
    // person who typed it asked how to write the rest.
    const auto end = std::find(args.begin(), args.end(), std::string_view("--"));
    // This pass looks at raw arguments before any variable is set, so a "--help" standing where an
    // option's value belongs counts as a request too.
    for (auto a = args.begin(); a != end; ++a) {
        if (*a == "--help" || *a == "-h") return {true, true, {}, false};
    }
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--") {
            // A trailing "--" is harmless; anything after it is an error, because there are no
            // positional arguments.
            if (i + 1 < args.size())
                return {false, false,
                        program_ + ": unexpected argument '" + shown(args[i + 1]) +
                            "': this program takes options only (see --help)"};
            break;
        }
        if (arg == "--version" || arg == "-V") {
            // Parsing goes on, so a mistake later in the line still returns an error instead of
            // the version request.
            result.versionRequested = true;
            continue;
        }
        std::string_view name = arg;
        std::string_view inlineValue;
        bool hasInline = false;
        // Only the first '=' splits, so "--title=a=b" gives the name "--title" and the value
        // "a=b". Arguments without the leading "--" are looked up whole.
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
            hasInline = true;
        }
        const Option* option = find(name);
        if (option == nullptr) {
            return {false, false, program_ + ": unknown option '" + shown(arg) + "' (see --help)"};
        }
        std::string_view value;
        if (option->valueName.empty()) {
            if (hasInline) return {false, false, program_ + ": option " + option->name + " takes no value"};
        } else if (hasInline) {
            value = inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, which lets a negative number such
            // as "-5" be a value. Advancing i keeps the loop from reading it again as an option.
            value = args[++i];
        } else {
            return {false, false,
                    program_ + ": option " + option->name + " needs a value " + option->valueName};
        }
        std::string expected;
        if (!option->apply(value, expected)) {
            return {false, false,
                    program_ + ": bad value '" + shown(value) + "' for " + option->name + " (expected " +
                        expected + ")"};
        }
    }
    return result;
}

// The views point into the argv strings, which need to last only for this call, as the error text
// is a copy.
CommandLine::Result CommandLine::parse(int argc, const char* const* argv) const {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

std::vector<CommandLine::Entry> CommandLine::entries() const {
    std::vector<Entry> out;
    for (const Option& o : options_)
        out.push_back({o.valueName.empty() ? o.name : o.name + " " + o.valueName, o.help});
    // These two are handled inside parse() and never stand in options_, so they are added by hand.
    out.push_back({"--help", "show this text and exit"});
    out.push_back({"--version", "show the version and exit (also -V)"});
    return out;
}

std::string CommandLine::usage() const {
    std::string out = "usage: " + program_ + " [options]\n";
    for (const Entry& e : entries()) {
        out += "  " + e.term;
        // Pads the term to 22 columns: "--level N" has 9 characters and gets 13 spaces. Longer
        // terms get one space, and the test also keeps the unsigned subtraction from wrapping.
        out.append(e.term.size() < 22 ? 22 - e.term.size() : 1, ' ');
        out += e.help + "\n";
    }
    return out;
}

}  // namespace engine
