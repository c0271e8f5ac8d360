// Texture store: RGBA pixel buffers uploaded as renderer textures (again when the art is repainted for a
// new window size), looked up by atlas number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/picture_copies.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

/// One uploaded texture and its pixel size.
struct StoredTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    /// Every pixel is fully opaque: it can be copied without blending while drawn at full alpha.
    bool opaque = false;
};

/// Owns the textures that sprites name by their atlas number. Not copyable; frees them on destruction.
class TextureStore {
  public:
    explicit TextureStore(SDL_Renderer* renderer) : renderer_(renderer), copies_(renderer) {}
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    /// Uploads `width` x `height` straight-alpha pixels (bytes R, G, B, A in memory) as atlas `id`,
    /// replacing an earlier one; false with `error` set when the renderer refuses (too large, no memory).
    bool upload(int id, const uint32_t* rgba, int width, int height, std::string& error);
    /// The texture of atlas `id`, or an empty entry.
    [[nodiscard]] const StoredTexture& get(int id) const;
    /// Counts uploads, so a frame drawn from replaced pixels is known to look different.
    [[nodiscard]] uint64_t generation() const { return generation_; }
    /// Largest texture side the renderer takes (0 when it sets no limit).
    [[nodiscard]] int maxTextureSize() const;
    /// Draws the store's pictures at other sizes without the software renderer's per-draw surfaces.
    [[nodiscard]] PictureCopies& copies() const { return copies_; }
    /// Makes the copies ready for every kind of tint that sprites, sparks and text are drawn with, onto the
    /// surface drawn onto now (see PictureCopies::prepare): after the window's surface is made or changed.
    void prepareCopies() const;

  private:
    SDL_Renderer* renderer_;
    std::vector<StoredTexture> textures_;
    uint64_t generation_ = 0;
    mutable PictureCopies copies_;  // a cache of what is drawn, not part of what is stored
};

}  // namespace engine::sdl
