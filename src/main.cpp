// The astrobrick program: command line, then the window or the headless game.
#include <cstdio>
#include <iostream>
#include <string>

#include "app/ads/advert_setup.hpp"
#include "src/exit_codes.hpp"
#include "src/headless.hpp"
#include "src/options.hpp"
#include "src/run_checks.hpp"
#include "src/window_main.hpp"

// Parses the command line into two option sets, checks them, and hands over to the window or the
// headless run, whose status becomes the program's. The order matters: parse errors come first,
// then help, so asking for help neither checks the advert network nor prepares a run.
int main(int argc, char** argv) {
    astro::ProgramOptions options;
    astro::WindowProgramOptions windowOptions;
    // The table is tied to these option objects: parse fills them, so they must outlive it.
    engine::CommandLine commandLine = astro::programCommandLine(options);
    astro::addWindowOptions(commandLine, windowOptions);
    const engine::CommandLine::Result result = commandLine.parse(argc, argv);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return astro::kExitUsage;
    }
    if (result.helpRequested) {
        std::fputs(commandLine.usage().c_str(), stdout);
        std::fputs(std::string(astro::kExitCodesHelp).c_str(), stdout);
        return astro::kExitOk;
    }
    if (!IsAdvertNetworkName(options.ads)) {
        std::fprintf(stderr, "astrobrick: --ads: unknown network \"%s\"; use house or none\n",
                     options.ads.c_str());
        return astro::kExitUsage;
    }
    // Runs before either mode starts, and a status other than kExitOk ends the program here.
    if (const int status = astro::prepareRun(options, std::cerr); status != astro::kExitOk) return status;
    if (!options.headless) return astro::runWindow(options, windowOptions);
    return astro::runHeadless(options);
}
