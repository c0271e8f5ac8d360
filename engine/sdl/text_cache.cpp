// Text cache.
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/line_breaks.hpp"
#include "engine/sdl/picture_copies.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace engine::sdl {

// Turns strings into white textures and keeps them for reuse. get() builds a key from the text and
// its layout, returns the stored entry on a hit, and otherwise opens a face through font(),
// renders, uploads and stores the result. Both get() and glyphLine() draw on the same lazily
// opened faces, so setFonts() has to succeed before either has a font to use. The frame counter
// stamps entries on use, and evict() compares those stamps to choose what to drop.
TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) destroy(entry.text.texture);
    for (auto& [size, f] : regular_) TTF_CloseFont(f);
    for (auto& [size, f] : bold_) TTF_CloseFont(f);
}

// The copies are told first, while the pointer still names a live texture.
void TextCache::destroy(SDL_Texture* texture) {
    if (texture && pictureCopies_) pictureCopies_->forget(texture);
    SDL_DestroyTexture(texture);
}

// Only the regular face is probed; a bold face that will not open is replaced by the regular one
// in font(). On failure the earlier paths stay.
bool TextCache::setFonts(std::string regularPath, std::string boldPath, std::string& error) {
    TTF_Font* probe = TTF_OpenFont(regularPath.c_str(), 16);
    if (!probe) {
        error = "cannot open the font " + regularPath + ": " + TTF_GetError();
        return false;
    }
    TTF_CloseFont(probe);
    regularPath_ = std::move(regularPath);
    boldPath_ = std::move(boldPath);
    return true;
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    auto& faces = bold ? bold_ : regular_;
    if (auto it = faces.find(pixelSize); it != faces.end()) return it->second;
    const std::string& path = bold && !boldPath_.empty() ? boldPath_ : regularPath_;
    // Nothing is remembered here, so a call made before the paths are set does not block later
    // ones.
    if (path.empty()) return nullptr;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f && bold) f = TTF_OpenFont(regularPath_.c_str(), pixelSize);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    faces[pixelSize] = f;  // a failure is remembered too, so it is not retried every frame
    return f;
}

bool TextCache::glyphLine(std::string_view text, int pixelSize, bool bold, GlyphLine& out) {
    if (!GlyphCache::covers(text)) return false;
    pixelSize = std::clamp(pixelSize, 4, 400);
    // Size and weight share one number: 24 regular gives 48, 24 bold gives 49, so no two faces
    // collide.
    return glyphs_.layout(font(pixelSize, bold), pixelSize * 2 + (bold ? 1 : 0), text, out);
}

const TextTexture* TextCache::get(std::string_view text, int pixelSize, bool bold, int wrapWidth, int align) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 400);
    wrapWidth = std::max(wrapWidth, 0);
    align = std::clamp(align, -1, 1);
    const bool multiline = wrapWidth > 0 || text.find('\n') != std::string_view::npos;
    // Bold "Hi" at 24, wrapped at 300 and centred, gives "B124w300", the separator, then "Hi". The
    // separator keeps digits that begin the text from running into the width.
    key_.clear();
    key_.push_back(bold ? 'B' : 'R');
    key_.push_back(static_cast<char>('1' + align));
    key_.append(std::to_string(pixelSize));
    key_.push_back('w');
    key_.append(std::to_string(multiline ? wrapWidth : 0));
    key_.push_back('\x1f');
    key_.append(text);
    if (auto it = entries_.find(key_); it != entries_.end()) {
        it->second.lastUse = frame_;
        return &it->second.text;
    }
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    std::string copy(text);
    SDL_Surface* surface = nullptr;
    if (multiline) {
        // Our own breaks, balanced, so that no line is left with a lone word; SDL_ttf then breaks at
        // newlines only.
        if (wrapWidth > 0)
            copy = BalanceLines(text, wrapWidth, [f](std::string_view piece) {
                int w = 0;
                // A piece is a view without a terminating null, which SDL_ttf needs.
                const std::string s(piece);
                return TTF_SizeUTF8(f, s.c_str(), &w, nullptr) == 0 ? w : 0;
            });
        // Alignment is state of the shared face, so it is set before each wrapped render.
        TTF_SetFontWrappedAlign(f, align < 0
                                       ? TTF_WRAPPED_ALIGN_LEFT
                                       : (align > 0 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER));
        surface = TTF_RenderUTF8_Blended_Wrapped(f, copy.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(f, copy.c_str(), SDL_Color{255, 255, 255, 255});
    }
    // Failed renders are not stored; the next call tries again.
    if (!surface) return nullptr;
    SDL_Texture* texture = pictureCopies_ ? pictureCopies_->textureOf(surface)
                                          : SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w;
    const int h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++renders_;
    // Evicting before the insert keeps the new entry out of the count.
    if (entries_.size() >= capacity_) evict();
    auto [it, inserted] = entries_.emplace(key_, Entry{{texture, w, h}, frame_});
    (void)inserted;
    return &it->second.text;
}

void TextCache::evict() {
    // Drop the older half by last use; strings drawn this frame stay.
    std::vector<uint64_t> uses;
    uses.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) uses.push_back(entry.lastUse);
    std::nth_element(uses.begin(), uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2), uses.end());
    // With uses 3, 5, 5, 9 in frame 9 the cut is 5: three entries go and 9 stays. If the cut
    // equals the current frame, only older entries go, so the cache may exceed its capacity.
    const uint64_t cut = std::min(uses[uses.size() / 2], frame_);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUse < cut || (it->second.lastUse == cut && cut < frame_)) {
            destroy(it->second.text.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
