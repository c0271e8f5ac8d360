// astrobrick-monkey: runs the app headless under random input from a seed and checks its rules every frame.
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/monkey/monkey.hpp"
#include "tools/monkey/monkey_watch.hpp"

namespace {

// Turns the command line into the options of one run, makes a temporary data folder when none is
// given, runs the monkey and prints what came of it. The figures go to stdout and the report to
// stderr, so the two can be separated. The exit code is 0 for a run that broke nothing, 1 for a
// failed run or a data folder that could not be made, and 2 for a bad command line.
constexpr const char* kUsage =
    "usage: astrobrick-monkey [--seed N] [--seconds S] [--data-dir D] [--levels FILE] [--progress L]\n"
    "                         [--bot 0|1] [--only RULE,...] [--tail]\n"
    "  Drives the whole app headless with random presses, keys, pad buttons, taps, drags and pauses, and\n"
    "  checks every frame that the game clock moves unless something holds it, that the map can be reached\n"
    "  again, that every level started ends, and that nothing won is missing from the store. A quit, or\n"
    "  the monkey closing the game as an ending begins, ends a launch: the app starts again on its store.\n"
    "  Prints one line of figures; on a broken rule the seed, the rule, the last actions and events (exit "
    "1);\n"
    "  --tail prints those last actions and events for a run that broke nothing too; --only checks just the\n"
    "  rules named (clock, home, level, store), to see what each catches alone.\n";

// Takes the text only if strtod uses up all of it: "60" and "1e3" pass, "60s" and "" do not. The
// copy is there because strtod needs a terminating null, which a string_view does not promise.
bool Number(std::string_view text, double& out) {
    const std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end != nullptr && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    MonkeyOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        double value = 0.0;
        if (arg == "--tail") {
            options.tail = true;
            continue;
        }
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // The options without a value are dealt with above, so whatever gets here needs one; an
        // unknown option in last place is therefore reported as lacking its value.
        if (!hasValue) {
            std::fprintf(stderr, "astrobrick-monkey: %s needs a value\n%s", argv[i], kUsage);
            return 2;
        }
        const std::string_view text = argv[++i];
        if (arg == "--only") {
            // The mask starts with every rule set, so it is emptied before the named ones are
            // added; a second --only replaces the first.
            options.rules = 0;
            // For "clock,home" from goes 0, 6, 11 and stops, 11 being past the length of 10. The
            // <= also hands RuleNamed the empty piece after a trailing comma.
            for (size_t from = 0; from <= text.size();) {
                const size_t comma = std::min(text.find(',', from), text.size());
                const unsigned rule = CMonkeyWatch::RuleNamed(text.substr(from, comma - from));
                if (rule == 0) {
                    std::fprintf(stderr,
                                 "astrobrick-monkey: --only: the rules are clock, home, level, store\n");
                    return 2;
                }
                options.rules |= rule;
                from = comma + 1;
            }
        } else if (arg == "--data-dir") {
            options.dataDir = text;
        } else if (arg == "--levels") {
            options.levels = text;
        } else if (!Number(text, value) || value < 0.0) {
            // The number test comes before the remaining option names, so an unknown option
            // followed by a word ends here, and one followed by a number at the end of the chain.
            std::fprintf(stderr, "astrobrick-monkey: %s: \"%s\" is not a number\n", argv[i - 1], argv[i]);
            return 2;
        } else if (arg == "--seed") {
            options.seed = static_cast<uint64_t>(value);
        } else if (arg == "--seconds") {
            options.seconds = value;
        } else if (arg == "--progress") {
            // A 0 leaves the choice to the seed just as -1 does, since SetupFor takes only values
            // above 0.
            options.progress = static_cast<int32_t>(value);
        } else if (arg == "--bot") {
            options.bot = value > 0.0 ? 1 : 0;
        } else {
            std::fprintf(stderr, "astrobrick-monkey: unknown option %s\n%s", argv[i - 1], kUsage);
            return 2;
        }
    }
    // Remembered before the path is filled in, because the cleanup may delete only a folder made
    // here and not one given with --data-dir.
    const bool ownDir = options.dataDir.empty();
    if (ownDir) {
        std::string pattern = (std::filesystem::temp_directory_path() / "astro-monkey-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so pattern must be writable and
        // holds the folder's path afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("astrobrick-monkey: cannot make a data folder");
            return 1;
        }
        options.dataDir = pattern;
    }
    MonkeyFigures figures;
    std::string report;
    const bool ok = RunMonkey(options, figures, report);
    if (ownDir) {
        std::error_code ec;
        // With the error_code a failed removal does not throw, and the run's own result still
        // decides the exit code.
        std::filesystem::remove_all(options.dataDir, ec);
    }
    std::printf(
        "astrobrick-monkey: seed %llu %s: %lld frames, game %.1f s, %lld checks, %d levels started, %d won, "
        "%d returns to the map, %d launches\n",
        static_cast<unsigned long long>(options.seed), ok ? "ok" : "broke",
        static_cast<long long>(figures.frames), figures.gameSeconds, static_cast<long long>(figures.checks),
        figures.levels, figures.wins, figures.homes, figures.launches);
    // The report stays empty, and nothing is printed, when no rule broke and --tail was not given.
    std::fputs(report.c_str(), stderr);
    return ok ? 0 : 1;
}
