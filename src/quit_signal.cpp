// Quit signals.
#include "src/quit_signal.hpp"

#include <csignal>

namespace astro {

namespace {
volatile std::sig_atomic_t gSignalled = 0;  // written only by the handler, read by the frame loop

extern "C" void OnQuitSignal(int) {
    gSignalled = 1;
}
}  // namespace

void InstallQuitSignals() {
    std::signal(SIGTERM, OnQuitSignal);
    std::signal(SIGINT, OnQuitSignal);
    // A closed terminal or an ended desktop session.
    std::signal(SIGHUP, OnQuitSignal);
}

bool QuitSignalled() {
    return gSignalled != 0;
}

}  // namespace astro
