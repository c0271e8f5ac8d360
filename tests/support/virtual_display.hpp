// The virtual X display the window tests run their programs on.
#pragma once

#include <cstdlib>
#include <string>

namespace astro_test {

// The words that put a command on a display of its own: "<VirtualDisplay(...)> program args". Not xvfb-run:
// with tests starting displays in parallel, it can hand two runs one display or wait for ever for its
// server (tools/xvfb_run.sh says how).
inline std::string VirtualDisplay(const std::string& screen) {
    return "bash " ASTRO_SOURCE_DIR "/tools/xvfb_run.sh -s '-screen 0 " + screen + "'";
}

inline bool HaveVirtualDisplay() {
    return std::system("command -v Xvfb > /dev/null 2>&1") == 0;
}

}  // namespace astro_test
