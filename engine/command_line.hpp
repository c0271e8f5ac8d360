// A small declarative command-line parser: options bound to variables, checked values, one-line errors.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Options are declared with the variable they fill; parse() checks every value and stops at the first
/// problem with a one-line message naming the option. Values follow as the next argument or after '='.
class CommandLine {
  public:
    /// Outcome of parse().
    struct Result {
        bool ok = true;              // false: `error` says why
        bool helpRequested = false;  // --help (or -h) was given
        std::string error;
        bool versionRequested = false;  // --version (or -V) was given
    };

    /// Names the program for the usage text.
    explicit CommandLine(std::string program) : program_(std::move(program)) {}

    // ---- Declarations ----

    /// A switch without a value: sets `out` to true.
    CommandLine& flag(std::string_view name, bool& out, std::string_view help);
    /// An integer in [min, max].
    CommandLine& integer(std::string_view name, std::string_view valueName, int& out, int min, int max,
                         std::string_view help);
    /// An unsigned 64-bit integer (decimal, or hexadecimal with 0x).
    CommandLine& unsigned64(std::string_view name, std::string_view valueName, uint64_t& out,
                            std::string_view help);
    /// A finite number in [min, max].
    CommandLine& number(std::string_view name, std::string_view valueName, float& out, float min, float max,
                        std::string_view help);
    /// A non-empty text.
    CommandLine& text(std::string_view name, std::string_view valueName, std::string& out,
                      std::string_view help);

    // ---- Use ----

    /// Parses the arguments after the program name.
    [[nodiscard]] Result parse(std::span<const std::string_view> args) const;
    /// Parses argv (argv[0] is skipped).
    [[nodiscard]] Result parse(int argc, const char* const* argv) const;
    /// One option as the usage text and the manual show it: "--level N" and its help.
    struct Entry {
        std::string term;
        std::string help;
    };
    /// Every option in declaration order, then --help and --version; usage() prints exactly these.
    [[nodiscard]] std::vector<Entry> entries() const;
    /// The usage text: one line per entry.
    [[nodiscard]] std::string usage() const;
    /// The program name given at construction.
    [[nodiscard]] const std::string& program() const { return program_; }

  private:
    struct Option {
        std::string name;
        std::string valueName;  // empty for a flag
        std::string help;
        std::function<bool(std::string_view value, std::string& expected)> apply;
    };
    const Option* find(std::string_view name) const;

    std::string program_;
    std::vector<Option> options_;
};

}  // namespace engine
