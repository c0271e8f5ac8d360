// SIGTERM and SIGINT end the run like the quit button: the loop stops and the store is saved.
#pragma once

namespace astro {

/// Installs the handlers (once).
void InstallQuitSignals();
/// True once SIGTERM or SIGINT arrived.
bool QuitSignalled();

}  // namespace astro
