// Tinted and see-through pictures blended onto the window's surface by pixman, whose SIMD loops take a fifth
// to a third of the time of SDL's per-pixel ones for the same pixels.
#pragma once

#include <cstdint>
#include <unordered_map>

struct SDL_Surface;
struct SDL_Rect;
union pixman_image;

namespace engine::sdl {

/// Draws a part of a premultiplied 32-bit surface onto a 32-bit surface without alpha (the window's), tinted
/// and see-through, blended or added, giving SDL's software renderer's pixels to within rounding. Surfaces
/// are wrapped once (wrap()), since pixman allocates for every image it makes; then a draw allocates nothing.
/// Built without pixman (the browser build), blends() is false and nothing is drawn here.
class PixmanBlender {
  public:
    PixmanBlender();
    ~PixmanBlender();
    PixmanBlender(const PixmanBlender&) = delete;
    PixmanBlender& operator=(const PixmanBlender&) = delete;

    /// True when pictures of SDL pixel format `from` are drawn here onto a surface of format `onto` with SDL
    /// blend mode `blend`.
    [[nodiscard]] static bool blends(uint32_t from, uint32_t onto, int blend);
    /// Premultiplies `part` of `surface` (a format blends() takes as `from`) in place, its channels then in
    /// the order of SDL's ARGB8888 whatever its format: how draw() takes a picture.
    static void premultiply(SDL_Surface* surface, const SDL_Rect& part);

    /// Makes `surface` ready to be drawn from or onto (again when its pixels moved); false when it cannot be.
    bool wrap(SDL_Surface* surface);
    /// Drops what wrap() made for `surface`, which is about to be freed.
    void forget(SDL_Surface* surface);
    /// Draws `part` of `from` (premultiplied) with its top left corner at (x, y) of `onto`, only inside
    /// `clip`, its colours multiplied by r, g, b and its alpha by a, with SDL blend mode `blend`. Both
    /// surfaces are wrapped first (`onto` here, if it has not been or its pixels moved).
    void draw(SDL_Surface* from, const SDL_Rect& part, SDL_Surface* onto, int x, int y, const SDL_Rect& clip,
              uint8_t r, uint8_t g, uint8_t b, uint8_t a, int blend);

  private:
    struct Wrapped {
        pixman_image* image = nullptr;
        void* pixels = nullptr;
        int w = 0, h = 0, pitch = 0;
    };
    pixman_image* imageOf(SDL_Surface* surface);

    std::unordered_map<const SDL_Surface*, Wrapped> images_;
    // One-pixel masks, repeated, that pixman takes as a solid colour: the alpha, and the tint times the alpha
    // per channel. (Unused where pixman is not built in.)
    [[maybe_unused]] uint32_t alpha_ = 0;
    [[maybe_unused]] uint32_t tint_ = 0;
    [[maybe_unused]] pixman_image* alphaMask_ = nullptr;
    [[maybe_unused]] pixman_image* tintMask_ = nullptr;
};

}  // namespace engine::sdl
