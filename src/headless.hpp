// Headless play: one level on the fixed frame, by the bot or left alone, ending in a one-line summary.
#pragma once

#include "src/options.hpp"

namespace astro {

/// Plays options.level headless and prints "astrobrick: result ... score ... stars ... game ... s wall ...
/// s". Returns kExitOk for a level that ended (won or lost) or reached its time limit, kExitFailed for a
/// set-up failure or an event file that could not be written.
int runHeadless(const ProgramOptions& options);

}  // namespace astro
