// Off-screen drawing.
#include "engine/sdl/offscreen_target.hpp"

#include <SDL.h>

namespace engine::sdl {

// The software renderer draws into the surface, so it goes first. Either may be null when create()
// gave up halfway.
OffscreenTarget::~OffscreenTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height, std::string& error,
                                                         uint32_t format) {
    // The header spells the value out to avoid including SDL; where SDL's RGBA32 differs, as on a
    // big-endian machine, the build stops here.
    static_assert(kRgba32 == SDL_PIXELFORMAT_RGBA32);
    // Held by the unique_ptr from the start, so each early return below frees what was already
    // made.
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
    target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (!target->surface_) {
        error = std::string("cannot create a surface: ") + SDL_GetError();
        return nullptr;
    }
    target->renderer_ = SDL_CreateSoftwareRenderer(target->surface_);
    if (!target->renderer_) {
        error = std::string("cannot create a software renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(target->renderer_, SDL_BLENDMODE_BLEND);
    target->width_ = width;
    target->height_ = height;
    return target;
}

uint32_t OffscreenTarget::format() const {
    return surface_->format->format;
}

uint32_t OffscreenTarget::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows are `pitch` bytes apart, which may be more than width * 4.
    const auto* row =
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    uint32_t value = 0;
    SDL_memcpy(&value, row + static_cast<ptrdiff_t>(x) * 4, 4);
    return value;
}

std::vector<uint32_t> readPixels(SDL_Renderer* renderer, int& width, int& height) {
    width = 0;
    height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // If this read fails the result is empty but width and height keep the output size, so callers
    // must test the vector.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0)
        return {};
    // On a little-endian machine alpha is the top byte: 0x00332211 becomes 0xFF332211.
    for (uint32_t& p : pixels) p |= 0xFF000000u;
    return pixels;
}

}  // namespace engine::sdl
