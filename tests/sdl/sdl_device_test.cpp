// SdlDevice on SDL's display-less driver: the window's facts, the locales hint, and a quit the loop sees.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/sdl_device.hpp"
#include "engine/sdl/window.hpp"
#include "tests/sdl/sdl_test_support.hpp"

namespace {

// Opens small hidden windows with the software renderer and compares what the device reports with
// the window itself. The language test needs no window and steers SDL through a hint, while the
// quit test follows a request from the device into SDL's event queue. Hints and queue are shared
// by the whole process, so the tests clear what they set or find there.
TEST(SdlDevice, ReportsTheWindowsDrawableAndAPlausibleDensity) {
    ASSERT_TRUE(astro::test::StartSdl());
    std::string error;
    engine::sdl::WindowOptions options;
    options.width = 300;
    options.height = 480;
    options.hidden = true;
    options.renderer = engine::sdl::RendererChoice::Software;
    auto window = engine::sdl::Window::open(options, error);
    ASSERT_TRUE(window) << error;
    const engine::sdl::SdlDevice device(*window);
    int w = 0, h = 0;
    window->drawableSize(w, h);
    EXPECT_EQ(device.screenWidth(), w);
    EXPECT_EQ(device.screenHeight(), h);
    EXPECT_GE(device.screenDpi(), 40.f);
    EXPECT_LE(device.screenDpi(), 1000.f);
}

TEST(SdlDevice, LanguagesComeFromSdlsPreferredLocalesInOrderWithoutRepeats) {
    ASSERT_TRUE(astro::test::StartSdl());
    // Regions are dropped, the second "de" is a repeat and "C" names no language, which leaves
    // "de" and "fr".
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "de_AT,de_DE,fr,C");
    EXPECT_EQ(engine::sdl::sdlPreferredLanguages(), (std::vector<std::string>{"de", "fr"}));
    // Clears the hint, so that later tests in this process do not inherit it.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, nullptr);
}

TEST(SdlDevice, AQuitRequestArrivesAsTheWindowClosingEvent) {
    ASSERT_TRUE(astro::test::StartSdl());
    std::string error;
    engine::sdl::WindowOptions options;
    options.width = 200;
    options.height = 320;
    options.hidden = true;
    options.renderer = engine::sdl::RendererChoice::Software;
    auto window = engine::sdl::Window::open(options, error);
    ASSERT_TRUE(window) << error;
    engine::sdl::SdlDevice device(*window);
    SDL_Event event;
    // Empties the queue of events left from opening the window or from earlier tests.
    while (SDL_PollEvent(&event)) {
    }
    device.requestQuit();
    EXPECT_TRUE(device.quitRequested());
    // Stays true once a quit is seen, whatever events follow it.
    bool quit = false;
    while (SDL_PollEvent(&event)) quit = quit || event.type == SDL_QUIT;
    EXPECT_TRUE(quit);
}

}  // namespace
