// Sprite: a named rectangle of an atlas texture with its size in world units.
#pragma once

#include <string>

#include "engine/math.hpp"

namespace engine {

/// Pixel rectangle inside an atlas texture.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// An image to draw. The pivot is the centre; `size` is the drawn size in world units at scale 1.
struct Sprite {
    std::string name;
    Vec2 size{1.f, 1.f};
    int atlas = 0;
    PixelRect rect{};
};

}  // namespace engine
