// The window's frame figures (--bench-frames) as the program prints them.
#pragma once

namespace engine::sdl {
struct BenchFigures;
}

namespace astro {

/// Prints the figures on stdout; `leftPlayAt` is the first counted frame not in play (-1: none).
void PrintBenchFigures(const engine::sdl::BenchFigures& figures, double firstFrameMs, int leftPlayAt);

}  // namespace astro
