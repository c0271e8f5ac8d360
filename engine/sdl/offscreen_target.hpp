// Off-screen drawing: a software renderer on a memory surface, and reading back what a renderer drew.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

/// A software renderer drawing into a memory surface; no display needed (tests, screenshots).
class OffscreenTarget {
  public:
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    /// A `width` x `height` target of SDL pixel format `format` (RGBA32 unless told); nullptr with `error`
    /// set on failure.
    static std::unique_ptr<OffscreenTarget> create(int width, int height, std::string& error,
                                                   uint32_t format = kRgba32);
    static constexpr uint32_t kRgba32 = 0x16762004u;  // SDL_PIXELFORMAT_RGBA32 on a little-endian machine
    /// The renderer that draws into it.
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
    /// Width in pixels.
    [[nodiscard]] int width() const { return width_; }
    /// Height in pixels.
    [[nodiscard]] int height() const { return height_; }
    /// Its SDL pixel format.
    [[nodiscard]] uint32_t format() const;
    /// The surface drawn into.
    [[nodiscard]] SDL_Surface* surface() const { return surface_; }
    /// The pixel at (x, y) as its four bytes in memory (R, G, B, A for RGBA32; 0 outside).
    [[nodiscard]] uint32_t pixel(int x, int y) const;

  private:
    OffscreenTarget() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

/// Reads the renderer's whole output as rows of RGBA32 pixels (bytes R, G, B, A; alpha forced to 255);
/// empty on failure.
std::vector<uint32_t> readPixels(SDL_Renderer* renderer, int& width, int& height);

}  // namespace engine::sdl
