// The window's command-line options mapped onto the driver's.
#pragma once

#include "engine/sdl/window_driver.hpp"
#include "src/window_options.hpp"

namespace astro {

/// Fills `driver` from the options; an exit status other than 0 (with its line on stderr) for a bad
/// renderer name or a pointer script that cannot be read. The window's remembered size is not read here.
int DriverOptionsFrom(const WindowProgramOptions& options, engine::sdl::DriverOptions& driver);

}  // namespace astro
