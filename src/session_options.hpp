// The app session's options from the command line, the same for the window and headless runs.
#pragma once

#include "app/session/app_session.hpp"
#include "src/options.hpp"

namespace engine {
class World;
}  // namespace engine

namespace astro {

/// Fills `session` from `options` and sets the language of `world`'s device (attach the back end's device
/// first). Returns 0, or the exit status after one line on stderr for a bad --press list or --lang code.
int SessionOptionsFrom(const ProgramOptions& options, engine::World& world, AppSessionOptions& session);

}  // namespace astro
