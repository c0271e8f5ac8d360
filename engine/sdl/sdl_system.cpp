// SDL start-up and shut-down.
#include "engine/sdl/sdl_system.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine::sdl {

SdlSystem::~SdlSystem() {
    if (ttf_) TTF_Quit();
    if (sdl_) SDL_Quit();
}

bool SdlSystem::onDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string_view name(driver);
    if (name != "offscreen" && name != "dummy") return true;
    // SDL_VIDEODRIVER may name several drivers, separated by commas.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked != nullptr && std::string_view(asked).find(name) != std::string_view::npos;
}

bool SdlSystem::init(std::string& error) {
    if (ready()) return true;
    // A finger must not also arrive as a mouse button, nor a mouse as a finger: each is mapped once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button arrives as AC_BACK; keep the app in the foreground when it is pressed.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (!sdl_) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = std::string("SDL could not start: ") + SDL_GetError();
            return false;
        }
        sdl_ = true;
        // Pads are optional: without the subsystem the game still runs on keys, mouse and touch.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            std::fprintf(stderr, "astrobrick: gamepads are not read: %s\n", SDL_GetError());
        }
    }
    if (!ttf_) {
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf could not start: ") + TTF_GetError();
            return false;
        }
        ttf_ = true;
    }
    return true;
}

}  // namespace engine::sdl
