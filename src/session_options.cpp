// Session options from the command line.
#include "src/session_options.hpp"

#include <cstdio>
#include <string>

#include "app/session/control_script.hpp"
#include "engine/device.hpp"
#include "engine/world.hpp"
#include "src/exit_codes.hpp"

namespace astro {

// Checks run in the order press, language, hands, and the first failure returns at once. By then
// the script may be filled and the language set, while the level, autoplay, advert and event
// fields are still untouched, so a caller that carries on after a failure should start from a
// fresh session, as WebApp::Load does.
int SessionOptionsFrom(const ProgramOptions& options, engine::World& world, AppSessionOptions& session) {
    if (!options.press.empty()) {
        std::string error;
        if (!CControlScript::Parse(options.press, session.script, error)) {
            std::fprintf(stderr, "astrobrick: --press: %s\n", error.c_str());
            return kExitUsage;
        }
    }
    if (!world.device().setLanguage(options.lang)) {
        std::fprintf(stderr,
                     "astrobrick: --lang: \"%s\" is not a language code; use one such as de or pt_BR\n",
                     options.lang.c_str());
        return kExitUsage;
    }
    if (options.hands == "keys") {
        session.hands = CBot::HANDS::KEYS;
    } else if (options.hands == "pad") {
        session.hands = CBot::HANDS::PAD;
    } else if (options.hands != "pointer") {
        // "pointer" is accepted without an assignment, so session.hands keeps the value it came
        // with.
        std::fprintf(stderr, "astrobrick: --hands: \"%s\" is not pointer, keys or pad\n",
                     options.hands.c_str());
        return kExitUsage;
    }
    // Level 0 passes through unchanged and means starting at the map.
    session.nLevel = options.level;
    session.autoplay = options.autoplay;
    session.adNetwork = options.ads;
    session.eventsPath = options.events;
    return kExitOk;
}

}  // namespace astro
