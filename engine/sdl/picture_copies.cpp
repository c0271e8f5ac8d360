// Picture copies.
#include "engine/sdl/picture_copies.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine::sdl {

size_t PictureCopies::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uintptr_t>{}(k.source);
    for (int v : {k.x, k.y, k.w, k.h, k.outW, k.outH, k.kind}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

PictureCopies::PictureCopies(SDL_Renderer* renderer, size_t maxPixels)
    : renderer_(renderer), maxPixels_(maxPixels) {
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                std::strcmp(info.name, "software") == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    entries_.reserve(512);
}

PictureCopies::~PictureCopies() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

uintptr_t PictureCopies::tag(SDL_Texture* texture) {
    // Textures are known by a tag of ours rather than their address: a texture made after another was
    // destroyed (art repainted for a new window size) may get the old one's address.
    auto t = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    if (t == 0) {
        t = nextTag_++;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(t));
    }
    return t;
}

void PictureCopies::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst) {
    // The software renderer keeps whole pixels, truncating position and size.
    const SDL_Rect out{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                       static_cast<int>(dst.h)};
    if (!software_ || out.w <= 0 || out.h <= 0 || src.w <= 0 || src.h <= 0) {
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    const int kind = ((r & g & b) != 255 ? 1 : 0) | (a != 255 ? 2 : 0) | static_cast<int>(blend) << 2;
    const Key key{tag(texture), src.x, src.y, src.w, src.h, out.w, out.h, kind};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        const size_t need = static_cast<size_t>(out.w) * static_cast<size_t>(out.h);
        if (!seenInAnEarlierFrame(key) || need > maxPixels_) {
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
            return;
        }
        evictFor(need);
        SDL_Texture* made = pixels_ + need <= maxPixels_ ? make(texture, src, out.w, out.h) : nullptr;
        if (!made) {
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
            return;
        }
        it = entries_.emplace(key, Entry{made, frame_}).first;
    }
    it->second.lastUse = frame_;
    SDL_SetTextureColorMod(it->second.texture, r, g, b);
    SDL_SetTextureAlphaMod(it->second.texture, a);
    SDL_SetTextureBlendMode(it->second.texture, blend);
    SDL_RenderCopy(renderer_, it->second.texture, nullptr, &out);
}

void PictureCopies::setLimit(size_t maxPixels) {
    maxPixels_ = maxPixels;
    ++frame_;  // nothing is being drawn: every copy may go
    evictFor(0);
}

bool PictureCopies::seenInAnEarlierFrame(const Key& key) {
    const size_t h = KeyHash{}(key) | 1u;  // 0 marks an empty slot
    Seen& slot = seen_[h % seen_.size()];
    if (slot.hash == h) return slot.frame < frame_;
    slot = {h, frame_};
    return false;
}

SDL_Texture* PictureCopies::make(SDL_Texture* texture, const SDL_Rect& src, int w, int h) {
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) return nullptr;
    SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);  // only ever drawn 1:1
    // The plain copy or stretch the software renderer itself makes on the way to a tinted draw: no tint, no
    // blend.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, made) == 0;
    if (ok) {
        const SDL_Rect whole{0, 0, w, h};
        ok = SDL_RenderCopy(renderer_, texture, &src, &whole) == 0;
        // Switching back restores the view, clip and scale SDL kept when the target was set.
        ok = SDL_SetRenderTarget(renderer_, previous) == 0 && ok;
    }
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, blend);
    if (!ok) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    pixels_ += static_cast<size_t>(w) * static_cast<size_t>(h);
    ++made_;
    return made;
}

void PictureCopies::evictFor(size_t pixels) {
    if (pixels_ + pixels <= maxPixels_) return;
    // The least recently drawn go until a quarter of the room is free, so this is rare; what this frame
    // has drawn always stays.
    const size_t keep = maxPixels_ - std::min(maxPixels_, pixels) - maxPixels_ / 4;
    std::vector<std::unordered_map<Key, Entry, KeyHash>::iterator> order;
    order.reserve(entries_.size());
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second.lastUse < frame_) order.push_back(it);
    }
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a->second.lastUse < b->second.lastUse; });
    for (auto it : order) {
        if (pixels_ <= keep) break;
        int w = 0, h = 0;
        SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
        pixels_ -= std::min(pixels_, static_cast<size_t>(w) * static_cast<size_t>(h));
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
}

}  // namespace engine::sdl
