// DriverOptionsFrom.
#include "src/window_driver_options.hpp"

#if ASTRO_HAVE_WINDOW

#include <cstdio>
#include <string>

#include "engine/sdl/event_script.hpp"
#include "src/exit_codes.hpp"

namespace astro {

// Copies the parsed window options into the driver's and resolves the two that are text, the
// renderer name and the script path. It stops at the first that fails, leaving the driver's
// options partly filled, so they are fit to use only after a return of 0.
int DriverOptionsFrom(const WindowProgramOptions& options, engine::sdl::DriverOptions& driver) {
    driver.window.fullscreen = options.fullscreen;
    // The flag is tested first, so it wins over any renderer name, even an unknown one. The name
    // "auto" matches no branch and leaves the driver's own default choice in place.
    if (options.software || options.renderer == "software") {
        driver.window.renderer = engine::sdl::RendererChoice::Software;
    } else if (options.renderer == "gpu") {
        driver.window.renderer = engine::sdl::RendererChoice::Gpu;
    } else if (options.renderer != "auto") {
        std::fprintf(stderr, "astrobrick: --renderer: unknown renderer \"%s\"; use auto, gpu or software\n",
                     options.renderer.c_str());
        return kExitUsage;
    }
    driver.window.vsync = !options.noVsync;
    driver.window.ownPresent = !options.sdlPresent;
    driver.window.width = options.width;
    driver.window.height = options.height;
    driver.audio = !options.mute;
    driver.seconds = options.windowSeconds;
    driver.screenshotPath = options.screenshot;
    driver.screenshotAt = options.screenshotAt;
    driver.benchFrames = options.benchFrames;
    driver.benchWarmup = options.benchWarmup;
    driver.reportStartup = options.startupReport;
    driver.checkPresentFrom = options.checkPresentFrom;
    // A script file takes precedence: with both options given, the built-in script is not loaded.
    if (!options.script.empty()) {
        std::string error;
        if (!engine::sdl::loadEventScript(options.script, driver.script, error)) {
            std::fprintf(stderr, "astrobrick: %s\n", error.c_str());
            return kExitUsage;
        }
    } else if (options.smoke) {
        driver.script = engine::sdl::smokeScript();
    }
    return 0;
}

}  // namespace astro

#endif
