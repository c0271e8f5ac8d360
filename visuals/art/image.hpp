// Image: an RGBA8 pixel buffer with straight alpha, and the float colour used to paint it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

// ---- Colour ---------------------------------------------------------------------------------------------

/// A straight-alpha colour with float channels 0..1.
struct Colour {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

/// Colour from 8-bit channels and a float alpha.
constexpr Colour Rgb(int r, int g, int b, float a = 1.0f) {
    return Colour{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                  static_cast<float>(b) / 255.0f, a};
}

/// Linear interpolation of all four channels, t = 0 gives a, t = 1 gives b.
constexpr Colour Mix(Colour a, Colour b, float t) {
    return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// The same colour with its red, green and blue multiplied by k (alpha kept), clamped to 0..1.
Colour Shade(Colour c, float k);

/// The same colour with a different alpha.
constexpr Colour WithAlpha(Colour c, float a) {
    return Colour{c.r, c.g, c.b, a};
}

// ---- Pixels ---------------------------------------------------------------------------------------------

namespace detail {
/// A channel 0..1 to 0..255, rounded and clamped (NaN gives 0).
inline uint32_t ToByte(float v) {
    const float c = (v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f) * 255.0f + 0.5f;
    return static_cast<uint32_t>(static_cast<int>(c));
}
}  // namespace detail

/// Packs a colour: R in bits 0-7, G in 8-15, B in 16-23, A in 24-31, so that the bytes in memory on a
/// little-endian machine read R, G, B, A (SDL_PIXELFORMAT_RGBA32). Channels are rounded and clamped.
inline uint32_t Pack(Colour c) {
    return detail::ToByte(c.r) | (detail::ToByte(c.g) << 8) | (detail::ToByte(c.b) << 16) |
           (detail::ToByte(c.a) << 24);
}

/// Channel accessors of a packed pixel.
constexpr int RedOf(uint32_t p) {
    return static_cast<int>(p & 0xFFu);
}
constexpr int GreenOf(uint32_t p) {
    return static_cast<int>((p >> 8) & 0xFFu);
}
constexpr int BlueOf(uint32_t p) {
    return static_cast<int>((p >> 16) & 0xFFu);
}
constexpr int AlphaOf(uint32_t p) {
    return static_cast<int>(p >> 24);
}

/// Unpacks a pixel written by Pack.
inline Colour Unpack(uint32_t p) {
    constexpr float k = 1.0f / 255.0f;
    return Colour{static_cast<float>(RedOf(p)) * k, static_cast<float>(GreenOf(p)) * k,
                  static_cast<float>(BlueOf(p)) * k, static_cast<float>(AlphaOf(p)) * k};
}

// ---- Image ----------------------------------------------------------------------------------------------

/// Row-major RGBA8 pixels (see Pack for the byte order), straight (not premultiplied) alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgba;

    Image() = default;
    /// A transparent image of the given size (negative sizes become 0).
    Image(int w, int h);

    /// Pixel at (x, y); no bounds check.
    uint32_t& at(int x, int y) { return rgba[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
    uint32_t at(int x, int y) const { return rgba[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

/// A w x h copy of the region of src at (x, y), clipped to src (outside pixels transparent).
Image Crop(const Image& src, int x, int y, int w, int h);

}  // namespace art
