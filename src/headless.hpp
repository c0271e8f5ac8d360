// Headless play: one level on the fixed frame, by the bot or left alone, ending in a one-line summary.
#pragma once

#include "src/options.hpp"

namespace astro {

/// Plays options.level headless and prints "astrobrick: result ... score ... stars ... game ... s wall ...
/// s". Returns 0 for a level that ended (won or lost) or reached its time limit, 1 for a set-up failure.
int runHeadless(const ProgramOptions& options);

}  // namespace astro
