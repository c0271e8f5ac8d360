// Reading back what an X server shows in a window, to check that it is what was drawn.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace engine::sdl {

/// How many of the window's pixels the X server holds otherwise than `rgba` (width x height pixels, bytes
/// R, G, B, A, as readPixels gives them), each channel compared at the precision of the window's visual
/// (5 or 6 bits at depth 16, 10 at depth 30): the colours as the server holds them, whoever sent them (our
/// own present, SDL's, GL). Waits for the server and allocates: a check for tests and soaks. -1 when the
/// window is not on X11 or cannot be read (not mapped, partly off the screen).
long x11DifferingPixels(SDL_Window* window, const std::vector<uint32_t>& rgba, int width, int height);

}  // namespace engine::sdl
