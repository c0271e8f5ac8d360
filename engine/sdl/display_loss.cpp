// A lost X connection ends the game through its own last words rather than Xlib's exit(1).
#include "engine/sdl/display_loss.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>

#if ASTRO_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace engine::sdl {

#if ASTRO_HAVE_X11

namespace {

// Xlib's own handler prints several lines about the lost connection; ours says it once.
extern "C" int quietIoError(Display*) {
    return 0;
}

extern "C" void onConnectionLost(Display*, void* guard) {
    static_cast<DisplayLossGuard*>(guard)->lost();
}

}  // namespace

DisplayLossGuard::DisplayLossGuard(SDL_Window* window, std::function<int()> lastWords)
    : lastWords_(std::move(lastWords)) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    display_ = info.info.x11.display;
    XSetIOErrorHandler(quietIoError);
    XSetIOErrorExitHandler(static_cast<Display*>(display_), onConnectionLost, this);
}

DisplayLossGuard::~DisplayLossGuard() {
    // Xlib's default exit handler again.
    if (display_ != nullptr) XSetIOErrorExitHandler(static_cast<Display*>(display_), nullptr, nullptr);
}

#else

DisplayLossGuard::DisplayLossGuard(SDL_Window*, std::function<int()> lastWords)
    : lastWords_(std::move(lastWords)) {}

DisplayLossGuard::~DisplayLossGuard() = default;

#endif

void DisplayLossGuard::lost() {
    std::fputs("astrobrick: the connection to the display was lost; the game saved and quit\n", stderr);
    std::exit(lastWords_ ? lastWords_() : 1);
}

}  // namespace engine::sdl
