// Window mode of the program: the game in a real window with sound.
#pragma once

#include <cstdint>

#include "src/options.hpp"
#include "src/window_options.hpp"

namespace astro {

/// Runs the game in a window on `program.level` (the seed, event file, data folder, custom levels and
/// bot apply as in headless play); returns the process exit status.
int runWindow(const ProgramOptions& program, const WindowProgramOptions& window);

}  // namespace astro
