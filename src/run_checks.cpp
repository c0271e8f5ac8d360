// What is settled before a run starts, and the event file's verdict when it ends.
#include "src/run_checks.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "events/event_log.hpp"
#include "game/levels/custom_levels.hpp"
#include "game/levels/levels.hpp"
#include "src/exit_codes.hpp"

namespace astro {

int prepareRun(const ProgramOptions& options, std::ostream& err) {
    if (!options.levels.empty()) LoadCustomLevels(options.levels, err);

    // Without this a missing level plays an empty field until the time limit (0 starts at the map).
    if (options.level != 0 && !CLevels::data().Contains(CLevels::LevelKey(options.level))) {
        err << "astrobrick: --level " << options.level << ": there is no such level ("
            << CLevels::data().Count() << " levels are loaded; --levels FILE adds more)\n";
        return kExitUsage;
    }

    if (!options.events.empty()) {
        // Made now, so a wrong folder is a usage error before anything plays; the game opens it again.
        std::FILE* file = std::fopen(options.events.c_str(), "wb");
        if (file == nullptr) {
            err << "astrobrick: --events " << options.events << ": cannot create the file ("
                << std::strerror(errno) << ")\n";
            return kExitUsage;
        }
        std::fclose(file);
    }
    return kExitOk;
}

int finishEvents(const ProgramOptions& options, std::ostream& err) {
    CEventLog* log = CEventLog::Instance();
    if (options.events.empty() || log == nullptr) return kExitOk;
    if (log->Close()) return kExitOk;
    err << "astrobrick: --events " << options.events << ": writing the event file failed ("
        << log->WriteError() << "); the file is incomplete\n";
    return kExitFailed;
}

}  // namespace astro
