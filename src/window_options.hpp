// Window-mode command-line options, declared next to the program's own ones.
#pragma once

#include <string>

#include "engine/command_line.hpp"

namespace astro {

/// Options that only the window back end reads.
struct WindowProgramOptions {
    bool fullscreen = false;
    bool software = false;          // --software: the same as --renderer software
    std::string renderer = "auto";  // auto, gpu or software
    bool noVsync = false;
    bool sdlPresent = false;  // SDL's own present on X11 (it waits for the server every frame)
    bool mute = false;
    bool hidden = false;  // start hidden (virtual displays)
    int width = 0;        // window size in points; 0 fits the desktop
    int height = 0;
    std::string script;      // pointer script file
    bool smoke = false;      // built-in pointer script
    std::string screenshot;  // PNG written at screenshotAt
    float screenshotAt = 3.f;
    int benchFrames = 0;
    int benchWarmup = 60;  // frames run before --bench-frames starts measuring
    bool startupReport = false;
    float windowSeconds = 0.f;      // quit after this many real seconds (0: run until closed)
    float checkPresentFrom = -1.f;  // --check-present S
};

/// Adds the window options to the program's command line.
inline engine::CommandLine& addWindowOptions(engine::CommandLine& cl, WindowProgramOptions& o) {
    cl.flag("--fullscreen", o.fullscreen, "window: start in fullscreen (F11 switches)")
        .text("--renderer", "auto|gpu|software", o.renderer,
              "window: draw on the GPU, with SDL's software renderer, or pick by the machine (default auto)")
        .flag("--software", o.software, "window: the same as --renderer software")
        .flag("--no-vsync", o.noVsync,
              "window: do not wait for the display (frames are still paced to 60 Hz)")
        .flag("--sdl-present", o.sdlPresent,
              "window: on X11, show software-drawn frames through SDL (waits for the server each frame)")
        .flag("--mute", o.mute, "window: no sound device")
        .integer("--width", "W", o.width, 0, 16384, "window: width in points (default: fits the desktop)")
        .integer("--height", "H", o.height, 0, 16384, "window: height in points")
        .text("--script", "FILE", o.script,
              "window: play pointer actions from FILE (\"SECONDS down|move|up X Y\")")
        .flag("--smoke", o.smoke, "window: drag the bat and release the ball by a built-in script")
        .text("--screenshot", "FILE", o.screenshot, "window: write a PNG of the screen at --screenshot-at")
        .number("--screenshot-at", "S", o.screenshotAt, 0.f, 3600.f,
                "window: seconds after the first frame (default 3)")
        .integer("--bench-frames", "N", o.benchFrames, 0, 1'000'000,
                 "window: time N frames, print the figures, quit")
        .integer("--bench-warmup", "N", o.benchWarmup, 1, 1'000'000,
                 "window: frames run before --bench-frames measures (default 60)")
        .number("--check-present", "S", o.checkPresentFrom, 0.f, 1e6f,
                "window: from S seconds on, once a second, check that the X11 window shows what was drawn "
                "(exit status 1 if not)")
        .flag("--startup-report", o.startupReport, "window: print how long the first frame took")
        .number("--window-seconds", "S", o.windowSeconds, 0.f, 1e6f, "window: quit after S real seconds");
    return cl;
}

}  // namespace astro
