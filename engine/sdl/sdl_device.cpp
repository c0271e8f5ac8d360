// SdlDevice: SDL's locales, display density, URL opening and quit event behind engine::Device.
#include "engine/sdl/sdl_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/sdl/window.hpp"

namespace engine::sdl {

namespace {

// Densities outside this range are what a display with made-up physical dimensions reports.
constexpr float kMinPlausibleDpi = 40.f;
constexpr float kMaxPlausibleDpi = 1000.f;
// A desktop point is 1/96 inch.
constexpr float kDesktopPointDpi = 96.f;

}  // namespace

// Copies SDL's preference list into plain codes, keeping its order. An empty result is how the
// constructor knows to fall back to the environment.
std::vector<std::string> sdlPreferredLanguages() {
    std::vector<std::string> codes;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return codes;
    // SDL ends the array with an entry whose language is null, so no count is needed.
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        std::string code = languageCodeOf(l->language);
        // Locales that differ only in country, such as en_US and en_GB, carry the same language;
        // the first one found sets its place.
        if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(std::move(code));
    }
    SDL_free(locales);
    return codes;
}

SdlDevice::SdlDevice(const Window& window) : window_(window) {
    // The environment first, as gettext reads it; SDL reads LANG before LANGUAGE and ignores LC_ALL, so its
    // list only adds what the environment does not say.
    languages_ = languagesFromEnvironment([](const char* v) { return std::getenv(v); });
    for (std::string& code : sdlPreferredLanguages()) {
        if (std::find(languages_.begin(), languages_.end(), code) == languages_.end())
            languages_.push_back(std::move(code));
    }
}

int SdlDevice::screenWidth() const {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    return w;
}

int SdlDevice::screenHeight() const {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    return h;
}

float SdlDevice::screenDpi() const {
    const int display = SDL_GetWindowDisplayIndex(window_.sdlWindow());
    float ddpi = 0.f;
    // The index is negative when SDL cannot tell the display. The range test also turns away a
    // reported density of 0.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && std::isfinite(ddpi) &&
        ddpi >= kMinPlausibleDpi && ddpi <= kMaxPlausibleDpi) {
        return ddpi;
    }
    float sx = 1.f, sy = 1.f;
    window_.pixelScale(sx, sy);
    // With 2 drawable pixels per point this gives 192; a scale below 1 still gives 96.
    return kDesktopPointDpi * std::max(sx, 1.f);
}

bool SdlDevice::platformOpenUrl(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

void SdlDevice::platformRequestQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    // SDL copies the event into its queue, so a local is enough.
    SDL_PushEvent(&event);
}

}  // namespace engine::sdl
