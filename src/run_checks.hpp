// What is settled before a run starts: custom levels applied, the level to play exists, the event file
// can be made.
#pragma once

#include <iosfwd>

#include "src/options.hpp"

namespace astro {

/// Applies --levels (a bad file gets its one line and play goes on with the levels it had), then refuses
/// a --level that no table holds and an --events file that cannot be created, each with one line on `err`.
/// Returns kExitOk to go on, or kExitUsage.
int prepareRun(const ProgramOptions& options, std::ostream& err);

/// The one line for a failed event file, or nothing when every event was written; closes the log of the
/// current world. Returns kExitOk or kExitFailed.
int finishEvents(const ProgramOptions& options, std::ostream& err);

}  // namespace astro
