// The astrobrick page's program: the query as options, then one game frame per animation frame.
#include <emscripten.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "engine/web/browser_page.hpp"
#include "src/options.hpp"
#include "src/run_checks.hpp"
#include "src/web/query_options.hpp"
#include "src/web/web_app.hpp"

namespace {

void RunFrame(void* app) {
    static_cast<astro::WebApp*>(app)->Frame();
}

}  // namespace

// The page calls this when it is hidden or shown again. No frame runs while it is hidden, and it may never
// run again: what was played is saved and the sound stops now, not at the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void astro_page_visibility(astro::WebApp* app, int hidden) {
    if (app == nullptr) return;
    if (hidden != 0) app->SaveNow();
    engine::web::suspendSound(hidden != 0);
}

int main(int argc, char** argv) {
    astro::ProgramOptions options;
    // The page mounts the browser's storage here before the program starts (web/shell.js).
    options.dataDir = "/data/astrobrick";
    astro::ApplyQuery(astro::QueryPairs(argc, argv), options, std::cerr);
    if (astro::prepareRun(options, std::cerr) != 0) {
        // A level that no table holds: the map instead, as with no ?level.
        options.level = 0;
        if (astro::prepareRun(options, std::cerr) != 0) options.events.clear();
    }
    // Lives as long as the page: the browser calls its frames after main has returned.
    auto* app = new astro::WebApp(options);
    std::string error;
    if (!app->Open(error)) {
        std::fprintf(stderr, "astrobrick: %s\n", error.c_str());
        engine::web::showStartFailure(error.c_str());
        return 1;
    }
    engine::web::handPageTheApp(app);
    emscripten_set_main_loop_arg(RunFrame, app, 0, false);
    return 0;
}
