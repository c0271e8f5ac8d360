// Blending with pixman.
#include "engine/sdl/pixman_blender.hpp"

#include <SDL.h>

#include <algorithm>
#include <utility>

#if ASTRO_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace engine::sdl {

#if ASTRO_HAVE_PIXMAN

namespace {

// Both alpha formats map to the same pixman format because premultiply() has already put the
// channels of an ABGR8888 surface in that order; wrapped before that step, its red and blue would
// come out exchanged. Zero stands for an unsupported format, on which wrap() gives up.
pixman_format_code_t pixmanFormat(uint32_t format) {
    switch (format) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_ABGR8888:
            return PIXMAN_a8r8g8b8;  // as premultiply() leaves it
        case SDL_PIXELFORMAT_RGB888:
            return PIXMAN_x8r8g8b8;
        case SDL_PIXELFORMAT_BGR888:
            return PIXMAN_x8b8g8r8;
        default:
            return static_cast<pixman_format_code_t>(0);
    }
}

// Divides by 255 without a division, for factors from 0 to 255: 200 by 128 gives 25600 + 128 =
// 25728, then (25728 + 100) >> 8 = 100.
uint32_t times(uint32_t channel, uint32_t by) {
    const uint32_t t = channel * by + 128;
    return (t + (t >> 8)) >> 8;  // channel * by / 255, rounded
}

}  // namespace

PixmanBlender::PixmanBlender() {
    images_.reserve(256);
    // Each mask is a one-pixel view of a member, so draw() changes it just by storing to alpha_ or
    // tint_. The images keep those addresses, so the members must stay where they are.
    alphaMask_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &alpha_, 4);
    tintMask_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &tint_, 4);
    for (pixman_image_t* mask : {alphaMask_, tintMask_}) {
        // Repeating stretches the single pixel over the whole drawn area; without it the mask
        // would be transparent beyond its first pixel.
        if (mask) pixman_image_set_repeat(mask, PIXMAN_REPEAT_NORMAL);
    }
    // Lets each channel of the tint scale its own colour channel; otherwise pixman would use only
    // the mask's alpha.
    if (tintMask_) pixman_image_set_component_alpha(tintMask_, 1);
}

PixmanBlender::~PixmanBlender() {
    for (auto& [surface, wrapped] : images_) pixman_image_unref(wrapped.image);
    if (alphaMask_) pixman_image_unref(alphaMask_);
    if (tintMask_) pixman_image_unref(tintMask_);
}

// To be asked before draw(), which treats every mode other than ADD as ordinary blending.
bool PixmanBlender::blends(uint32_t from, uint32_t onto, int blend) {
    const bool source = from == SDL_PIXELFORMAT_ARGB8888 || from == SDL_PIXELFORMAT_ABGR8888;
    const bool target = onto == SDL_PIXELFORMAT_RGB888 || onto == SDL_PIXELFORMAT_BGR888;
    return source && target && (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD);
}

// Works in place and must run once per fill: at alpha 128 a channel of 200 becomes 100, and a
// second pass would make it 50. `part` must lie inside the surface, as nothing is clipped here.
void PixmanBlender::premultiply(SDL_Surface* surface, const SDL_Rect& part) {
    // Red and blue change places in RGBA32 pictures: pixman's SIMD paths take a8r8g8b8, and its general path
    // for a8b8g8r8 costs three times as much.
    const bool swap = surface->format->format == SDL_PIXELFORMAT_ABGR8888;
    for (int y = part.y; y < part.y + part.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = part.x; x < part.x + part.w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t hi = p >> 16 & 255, lo = p & 255;
            if (swap) std::swap(hi, lo);
            row[x] = a == 255 ? (p & 0xff00ff00u) | hi << 16 | lo
                              : a << 24 | times(hi, a) << 16 | times(p >> 8 & 255, a) << 8 | times(lo, a);
        }
    }
}

// Views are cached by surface address, so the pixels, size and pitch are compared too: a changed
// surface gets a new view instead of one onto old memory.
bool PixmanBlender::wrap(SDL_Surface* surface) {
    const pixman_format_code_t format = pixmanFormat(surface->format->format);
    if (format == 0) return false;
    auto it = images_.find(surface);
    if (it != images_.end()) {
        const Wrapped& w = it->second;
        if (w.pixels == surface->pixels && w.w == surface->w && w.h == surface->h &&
            w.pitch == surface->pitch)
            return true;
        pixman_image_unref(w.image);
        images_.erase(it);
    }
    // The image shares the surface's pixels and does not own them, so later writes show through,
    // and forget() has to come before the surface is freed.
    pixman_image_t* image = pixman_image_create_bits_no_clear(
        format, surface->w, surface->h, static_cast<uint32_t*>(surface->pixels), surface->pitch);
    if (!image) return false;
    images_.emplace(surface, Wrapped{image, surface->pixels, surface->w, surface->h, surface->pitch});
    return true;
}

void PixmanBlender::forget(SDL_Surface* surface) {
    if (auto it = images_.find(surface); it != images_.end()) {
        pixman_image_unref(it->second.image);
        images_.erase(it);
    }
}

pixman_image* PixmanBlender::imageOf(SDL_Surface* surface) {
    if (!wrap(surface)) return nullptr;
    return images_.find(surface)->second.image;
}

void PixmanBlender::draw(SDL_Surface* from, const SDL_Rect& part, SDL_Surface* onto, int x, int y,
                         const SDL_Rect& clip, uint8_t r, uint8_t g, uint8_t b, uint8_t a, int blend) {
    pixman_image_t* source = imageOf(from);
    pixman_image_t* target = imageOf(onto);
    if (!source || !target || !alphaMask_ || !tintMask_) return;
    // Clips to the target and `clip`, then moves the source start by what was cut: a part at 32,
    // 64 wide, drawn at x = -10 starts at 42 and is 54 wide.
    const int left = std::max({x, clip.x, 0});
    const int top = std::max({y, clip.y, 0});
    const int right = std::min({x + part.w, clip.x + clip.w, onto->w});
    const int bottom = std::min({y + part.h, clip.y + clip.h, onto->h});
    if (right <= left || bottom <= top) return;
    const int sx = part.x + left - x;
    const int sy = part.y + top - y;
    const auto w = static_cast<uint16_t>(right - left);
    const auto h = static_cast<uint16_t>(bottom - top);
    const bool white = (r & g & b) == 255;
    alpha_ = uint32_t{a} << 24;
    // The tint is premultiplied like the picture: 255, 128, 0 at alpha 128 gives 0x80804000.
    tint_ = uint32_t{a} << 24 | times(r, a) << 16 | times(g, a) << 8 | times(b, a);
    if (blend == SDL_BLENDMODE_ADD) {
        // Added light: the picture times its tint and alpha, per channel, on top of what is there.
        pixman_image_composite32(PIXMAN_OP_ADD, source, white && a == 255 ? nullptr : tintMask_, target, sx,
                                 sy, 0, 0, left, top, w, h);
    } else if (white) {
        pixman_image_composite32(PIXMAN_OP_OVER, source, a == 255 ? nullptr : alphaMask_, target, sx, sy, 0,
                                 0, left, top, w, h);
    } else {
        // Over, with the tint on the picture's colours but not on how much of what is there shows through:
        // what is there first dimmed by the picture's alpha, then the tinted picture added.
        pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, source, alphaMask_, target, sx, sy, 0, 0, left, top,
                                 w, h);
        // Must follow the dimming, which would otherwise darken the added picture too. An opaque
        // red of 200 with tint 128 and alpha 128 over 100 leaves about 50, then adds about 50.
        pixman_image_composite32(PIXMAN_OP_ADD, source, tintMask_, target, sx, sy, 0, 0, left, top, w, h);
    }
}

#else

// Without pixman, blends() refuses every pairing and the drawing methods do nothing, so callers
// need no conditional code of their own.
PixmanBlender::PixmanBlender() = default;
PixmanBlender::~PixmanBlender() = default;
bool PixmanBlender::blends(uint32_t, uint32_t, int) {
    return false;
}
void PixmanBlender::premultiply(SDL_Surface*, const SDL_Rect&) {}
bool PixmanBlender::wrap(SDL_Surface*) {
    return false;
}
void PixmanBlender::forget(SDL_Surface*) {}
pixman_image* PixmanBlender::imageOf(SDL_Surface*) {
    return nullptr;
}
void PixmanBlender::draw(SDL_Surface*, const SDL_Rect&, SDL_Surface*, int, int, const SDL_Rect&, uint8_t,
                         uint8_t, uint8_t, uint8_t, int) {}

#endif

}  // namespace engine::sdl
