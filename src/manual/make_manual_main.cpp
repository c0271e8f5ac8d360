// astro-make-manual: fills a manual page template with the option table of a program, run by the build.
//   astro-make-manual astrobrick|astrobrick-levels TEMPLATE OUTPUT
// It lives beside the program because it reads the program's own option table, which nothing below sees.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "astro_version.hpp"
#include "src/exit_codes.hpp"
#include "src/options.hpp"
#include "src/window_options.hpp"
#include "tools/levels_cli.hpp"
#include "tools/manual/controls.hpp"
#include "tools/manual/man_page.hpp"

namespace {

// Drops one trailing newline at most: "a\n\n" becomes "a\n", and text without one comes back as it
// was. The empty check comes first because back() on an empty string is undefined.
std::string WithoutLastNewline(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Builds the list from the declared options, so nothing is parsed here and only each term and its
// help are read. The two option structs are declared before the command line bound to them, so
// they outlive it.
std::string GameOptions() {
    astro::ProgramOptions options;
    astro::WindowProgramOptions windowOptions;
    engine::CommandLine commandLine = astro::programCommandLine(options);
    astro::addWindowOptions(commandLine, windowOptions);
    std::vector<manual::Entry> entries;
    for (const engine::CommandLine::Entry& e : commandLine.entries()) entries.push_back({e.term, e.help});
    return WithoutLastNewline(manual::RoffEntries(entries));
}

std::string LevelsCommands() {
    return WithoutLastNewline(manual::RoffEntries(manual::EntriesFromUsage(LevelsToolUsage())));
}

}  // namespace

int main(int argc, char** argv) {
    // Three arguments plus the program's own name make 4. Status 2 marks a wrong call, 1 a
    // template or output that failed.
    if (argc != 4) {
        std::fprintf(stderr, "usage: astro-make-manual astrobrick|astrobrick-levels TEMPLATE OUTPUT\n");
        return 2;
    }
    const std::string program = argv[1];
    // Both pages get these two values; the branch below adds those of the chosen program.
    std::map<std::string, std::string> values = {{"VERSION", build_config::kVersion},
                                                 {"DATE", build_config::kReleaseDate}};
    if (program == "astrobrick") {
        values["OPTIONS"] = GameOptions();
        values["CONTROLS"] = WithoutLastNewline(manual::ControlsRoff());
        values["EXIT_STATUS"] =
            WithoutLastNewline(manual::RoffEntries(manual::EntriesFromTable(astro::kExitCodesHelp)));
    } else if (program == "astrobrick-levels") {
        values["COMMANDS"] = LevelsCommands();
    } else {
        // An unknown name ends here, before either file is opened.
        std::fprintf(stderr,
                     "astro-make-manual: no option table for '%s'; use astrobrick or astrobrick-levels\n",
                     program.c_str());
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "astro-make-manual: cannot read the template %s\n", argv[2]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string page, error;
    // The page is filled in memory before the output is opened, so a template that fails leaves an
    // earlier output file untouched.
    if (!manual::FillTemplate(text.str(), values, page, error)) {
        std::fprintf(stderr, "astro-make-manual: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << page;
    // Flushing pushes out buffered bytes, so a full disk shows here and not unnoticed in the
    // destructor. A failed open is caught too, since the stream then stays in its failed state.
    if (!out.flush()) {
        std::fprintf(stderr, "astro-make-manual: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
