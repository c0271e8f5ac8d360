// The window as the player left it: its size, its place where the desktop tells it, and fullscreen.
#pragma once

namespace engine {
class Preferences;
}
namespace engine::sdl {
class Window;
struct WindowOptions;
}  // namespace engine::sdl

namespace astro {

struct WindowProgramOptions;

/// Fills in what the command line left open from the store: the size (unless --width and --height gave
/// one), the place (the window opens centred when it is no longer on a display) and fullscreen (unless
/// --fullscreen asked).
void RecallWindow(const engine::Preferences& prefs, const WindowProgramOptions& asked,
                  engine::sdl::WindowOptions& options);

/// Stores the window's state for the next run: a fullscreen window keeps the size and place it had before.
void RememberWindow(const engine::sdl::Window& window, engine::Preferences& prefs);

}  // namespace astro
