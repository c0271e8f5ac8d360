// Query parameters: each is tried alone on a copy of the options, so a bad one changes nothing.
#include "src/web/query_options.hpp"

#include <array>
#include <string_view>

#include "engine/command_line.hpp"

namespace astro {

namespace {

// A parameter as a console line shows it: control characters become '?' and a long one is cut, so that
// the message stays one line.
std::string Shown(std::string_view text) {
    constexpr size_t kShown = 60;
    std::string out;
    for (const char c : text.substr(0, kShown))
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    if (text.size() > kShown) out += "...";
    return out;
}

// Parameters that stand for a flag: 1 (or true, or no value) sets it, 0 (or false) leaves it off.
bool FlagValue(std::string_view value, bool& on) {
    if (value.empty() || value == "1" || value == "true") {
        on = true;
        return true;
    }
    if (value == "0" || value == "false") {
        on = false;
        return true;
    }
    return false;
}

// The arguments the command line would have been given for one parameter; false for an unknown name. A
// flag turned off is set here and needs none.
bool ArgumentsFor(std::string_view name, std::string_view value, std::vector<std::string>& args,
                  ProgramOptions& options, std::ostream& log) {
    constexpr std::array<std::string_view, 4> kValued{"press", "level", "seed", "lang"};
    for (std::string_view v : kValued) {
        if (name == v) {
            args = {"--" + std::string(name), std::string(value)};
            return true;
        }
    }
    if (name == "autoplay" || name == "events") {
        bool on = false;
        args.clear();
        if (!FlagValue(value, on)) {
            log << "astrobrick: ?" << name << "=" << Shown(value) << ": use 1 or 0; ignored\n";
        } else if (name == "events") {
            if (on) args = {"--events", kConsoleEvents};
            if (!on) options.events.clear();
        } else {
            if (on) args = {"--autoplay"};
            if (!on) options.autoplay = false;
        }
        return true;
    }
    return false;
}

}  // namespace

void ApplyQuery(const std::vector<std::pair<std::string, std::string>>& query, ProgramOptions& options,
                std::ostream& log) {
    for (const auto& [name, value] : query) {
        std::vector<std::string> args;
        if (!ArgumentsFor(name, value, args, options, log)) {
            log << "astrobrick: ?" << Shown(name)
                << ": not a parameter of this page (events, press, level, autoplay, "
                   "seed, lang); ignored\n";
            continue;
        }
        if (args.empty()) continue;
        ProgramOptions trial = options;
        engine::CommandLine commandLine = programCommandLine(trial);
        const std::vector<std::string_view> words(args.begin(), args.end());
        const engine::CommandLine::Result result = commandLine.parse(words);
        if (!result.ok) {
            log << result.error << " (from ?" << name << "); ignored\n";
            continue;
        }
        options = trial;
    }
}

std::vector<std::pair<std::string, std::string>> QueryPairs(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const size_t eq = arg.find('=');
        if (eq == std::string_view::npos) {
            pairs.emplace_back(std::string(arg), std::string());
        } else {
            pairs.emplace_back(std::string(arg.substr(0, eq)), std::string(arg.substr(eq + 1)));
        }
    }
    return pairs;
}

}  // namespace astro
