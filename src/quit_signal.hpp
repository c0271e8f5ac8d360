// SIGTERM, SIGINT and SIGHUP end the run like the quit button: the loop stops and the store is saved.
#pragma once

namespace astro {

/// Installs the handlers (once).
void InstallQuitSignals();
/// True once SIGTERM, SIGINT or SIGHUP arrived.
bool QuitSignalled();

}  // namespace astro
