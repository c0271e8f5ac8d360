// Keeping the window's size, place and fullscreen between runs.
#include "src/window_memory.hpp"

#if ASTRO_HAVE_WINDOW
#include "engine/prefs/preferences.hpp"
#include "engine/sdl/window.hpp"
#include "src/window_options.hpp"
#endif

namespace astro {

#if ASTRO_HAVE_WINDOW

namespace {

// Carries the window's size, place and fullscreen state from one run to the next through the
// preferences store. RememberWindow writes these keys as a run ends and RecallWindow reads them
// before the next window opens. Renaming a key makes the value stored under the old name
// unreadable.
constexpr const char* kWidth = "Window Width";
constexpr const char* kHeight = "Window Height";
constexpr const char* kX = "Window X";
constexpr const char* kY = "Window Y";
constexpr const char* kPlaced = "Window Placed";
constexpr const char* kFullscreen = "Window Fullscreen";

}  // namespace

void RecallWindow(const engine::Preferences& prefs, const WindowProgramOptions& asked,
                  engine::sdl::WindowOptions& options) {
    // A size on the command line counts only as a pair: a width of 800 with no height still gives
    // way to a stored size.
    if (asked.width <= 0 || asked.height <= 0) {
        const int width = prefs.getInt(kWidth, 0);
        const int height = prefs.getInt(kHeight, 0);
        // What the store holds came from a file: only a size a window can have.
        if (width >= 135 && height >= 216 && width <= 16384 && height <= 16384) {
            // Both numbers are taken or neither: a stored 1000 by 100 fails on its height, and the
            // options keep the size they came with.
            options.width = width;
            options.height = height;
        }
    }
    if (prefs.getInt(kPlaced, 0) == 1) {
        const int x = prefs.getInt(kX, 0);
        const int y = prefs.getInt(kY, 0);
        options.x = x;
        options.y = y;
        options.placed = true;
    }
    if (!asked.fullscreen) options.fullscreen = prefs.getInt(kFullscreen, 0) == 1;
}

void RememberWindow(const engine::sdl::Window& window, engine::Preferences& prefs) {
    const bool fullscreen = window.fullscreen();
    prefs.setInt(kFullscreen, fullscreen ? 1 : 0);
    if (fullscreen) return;
    int width = 0, height = 0;
    window.windowSize(width, height);
    if (width > 0 && height > 0) {
        prefs.setInt(kWidth, width);
        prefs.setInt(kHeight, height);
    }
    int x = 0, y = 0;
    const bool placed = window.position(x, y);
    // Written as 0 when the place is unknown, so that RecallWindow ignores an older X and Y still
    // in the store.
    prefs.setInt(kPlaced, placed ? 1 : 0);
    if (placed) {
        prefs.setInt(kX, x);
        prefs.setInt(kY, y);
    }
}

#endif

}  // namespace astro
