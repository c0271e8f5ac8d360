// SdlDevice: the device facts of the window the game runs in, the player's locales, SDL_OpenURL and a quit
// request that ends the window loop.
#pragma once

#include <string>
#include <vector>

#include "engine/device.hpp"

namespace engine::sdl {

class Window;

/// Reads the window's drawable size and density on every call (the window may move or be resized) and the
/// preferred languages once, at construction: the environment's (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG),
/// then those of SDL's preferred locales it did not name. SDL must be initialised.
class SdlDevice : public Device {
  public:
    /// A device for `window` (not owned; it must outlive the device).
    explicit SdlDevice(const Window& window);

    [[nodiscard]] int screenWidth() const override;
    [[nodiscard]] int screenHeight() const override;
    /// The display's density when SDL reports a plausible one, else 96 dpi per window point times the
    /// drawable's pixels per point.
    [[nodiscard]] float screenDpi() const override;
    [[nodiscard]] std::vector<std::string> preferredLanguages() const override { return languages_; }

  protected:
    bool platformOpenUrl(const std::string& url) override;
    /// Pushes SDL_QUIT, so the loop ends as when the window is closed.
    void platformRequestQuit() override;

  private:
    const Window& window_;
    std::vector<std::string> languages_;
};

/// The language codes of SDL's preferred locales, most preferred first, without repeats.
std::vector<std::string> sdlPreferredLanguages();

}  // namespace engine::sdl
