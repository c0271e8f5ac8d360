// Texture store.
#include "engine/sdl/texture_store.hpp"

#include <SDL.h>

namespace engine::sdl {

// Keeps renderer textures in a vector indexed by atlas number, and replaces, looks up and frees
// them. An upload checks its input and the renderer's size limit, then makes and fills the new
// texture before it gives up the old one, so a failed upload leaves the earlier picture in place.
// Lookups hand out references into the vector, which an upload with a higher number may move. The
// picture copies are told to forget a texture while its pointer is still valid, here and on
// replacement.
TextureStore::~TextureStore() {
    for (StoredTexture& t : textures_) {
        if (!t.texture) continue;
        copies_.forget(t.texture);
        SDL_DestroyTexture(t.texture);
    }
}

bool TextureStore::upload(int id, const uint32_t* rgba, int width, int height, std::string& error) {
    if (id < 0 || width <= 0 || height <= 0 || !rgba) {
        error = "empty or unnamed texture";
        return false;
    }
    const int limit = maxTextureSize();
    if (limit > 0 && (width > limit || height > limit)) {
        error = "texture " + std::to_string(width) + "x" + std::to_string(height) +
                " is larger than the renderer's " + std::to_string(limit);
        return false;
    }
    // Streaming where the picture copies stretch from the pixels themselves (the software renderer).
    SDL_Texture* texture = SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_RGBA32,
        copies_.active() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        error = std::string("cannot create a texture: ") + SDL_GetError();
        return false;
    }
    if (SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
        error = std::string("cannot fill a texture: ") + SDL_GetError();
        SDL_DestroyTexture(texture);
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Most sprites are painted at the window's density and copied; those drawn scaled (growing pop-ups,
    // particles, stretched panels) keep smooth bevels with linear filtering.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const auto index = static_cast<size_t>(id);
    // Numbers may come in any order: id 5 in an empty store makes six entries, with 0 to 4 left
    // empty.
    if (index >= textures_.size()) textures_.resize(index + 1);
    if (textures_[index].texture) {
        copies_.forget(textures_[index].texture);
        SDL_DestroyTexture(textures_[index].texture);
    }
    bool opaque = true;
    for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n && opaque; ++i) {
        // On a little-endian machine the A byte is the top one of the word: 0xFF203040 passes,
        // 0x80203040 ends the scan.
        opaque = (rgba[i] >> 24) == 0xFFu;
    }
    if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    textures_[index] = {texture, width, height, opaque};
    ++generation_;
    return true;
}

const StoredTexture& TextureStore::get(int id) const {
    static const StoredTexture kNone{};
    if (id < 0 || static_cast<size_t>(id) >= textures_.size()) return kNone;
    return textures_[static_cast<size_t>(id)];
}

int TextureStore::maxTextureSize() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return 0;
    // One number serves both sides, so the smaller limit counts: 8192 by 4096 gives 4096.
    const int side =
        info.max_texture_width < info.max_texture_height ? info.max_texture_width : info.max_texture_height;
    return side;
}

void TextureStore::prepareCopies() const {
    // Pictures blend or add light; text blends. Opaque blended pictures come in the most sizes at once
    // (pop-ups growing, sparks), which leave gaps in a page's rows, so they have more pages ready: white
    // ones, the most, took a third in a busy moment of level 38. Added light is always coloured.
    copies_.prepare(SDL_PIXELFORMAT_RGBA32, SDL_BLENDMODE_BLEND, PictureCopies::kWhite, 3);
    copies_.prepare(SDL_PIXELFORMAT_RGBA32, SDL_BLENDMODE_BLEND, PictureCopies::kTinted, 2);
    copies_.prepare(SDL_PIXELFORMAT_RGBA32, SDL_BLENDMODE_BLEND,
                    PictureCopies::kSeeThrough | PictureCopies::kTintedSeeThrough);
    copies_.prepare(SDL_PIXELFORMAT_RGBA32, SDL_BLENDMODE_ADD,
                    PictureCopies::kTinted | PictureCopies::kTintedSeeThrough);
    copies_.prepare(PictureCopies::kTextFormat, SDL_BLENDMODE_BLEND);
}

}  // namespace engine::sdl
