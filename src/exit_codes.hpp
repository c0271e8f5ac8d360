// The exit statuses of astrobrick, in one place for the program, its --help and its tests.
#pragma once

#include <string_view>

namespace astro {

/// 0: the run ended as asked (a level won or lost, a time or frame limit reached, the app quit, the window
/// closed).
inline constexpr int kExitOk = 0;
/// 1: the game could not run or could not keep what it wrote (no window, no scene, an event file that
/// failed, --press controls that never came on screen, a --press list not done when the run ended).
inline constexpr int kExitFailed = 1;
/// 2: the command line asks for something impossible (an unknown option, a bad value, a level that does not
/// exist, an event file that cannot be created, a pointer script that cannot be read, an unknown --press,
/// --ads or --lang value).
inline constexpr int kExitUsage = 2;

/// The exit statuses as --help lists them.
inline constexpr std::string_view kExitCodesHelp =
    "exit status:\n"
    "  0  the run ended: level won or lost, a time or frame limit reached, the app quit, window closed\n"
    "  1  the game could not run, writing the event file failed, or a --press list was not done\n"
    "  2  bad command line: unknown option, bad value, no such level, event file cannot be created,\n"
    "     pointer script cannot be read\n";

}  // namespace astro
