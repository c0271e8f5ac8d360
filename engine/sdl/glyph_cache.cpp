// Glyph cache.
#include "engine/sdl/glyph_cache.hpp"

#include "engine/sdl/picture_copies.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>

namespace engine::sdl {

GlyphCache::GlyphCache(SDL_Renderer* renderer) : renderer_(renderer) {
    copies_.reserve(32);
}

GlyphCache::~GlyphCache() {
    for (auto& [key, face] : faces_) {
        for (Glyph& g : face.glyphs) {
            if (g.texture && pictureCopies_) pictureCopies_->forget(g.texture);
            SDL_DestroyTexture(g.texture);
        }
    }
}

int GlyphCache::index(char c) {
    const size_t at = kCharacters.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool GlyphCache::covers(std::string_view text) {
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return index(c) >= 0; });
}

namespace {

// Width in pixels of `unit` written `times` times over, as SDL_ttf lays it out; -1 on failure.
int measure(TTF_Font* font, std::string_view unit, int times, std::string& buffer) {
    buffer.clear();
    for (int i = 0; i < times; ++i) buffer.append(unit);
    int w = 0;
    return TTF_SizeUTF8(font, buffer.c_str(), &w, nullptr) == 0 ? w : -1;
}

// The pen-relative columns [left, right) that hold any ink in a glyph's surface, whose first column is
// `origin` from the pen.
void inkColumns(SDL_Surface* surface, int origin, int& left, int& right) {
    left = INT_MAX / 2;
    right = INT_MIN / 2;
    if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) {
        left = origin;  // unknown: the whole surface counts
        right = origin + surface->w;
        return;
    }
    const Uint32 mask = surface->format->Amask;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & mask) == 0) continue;
            left = std::min(left, origin + x);
            right = std::max(right, origin + x + 1);
        }
    }
    SDL_UnlockSurface(surface);
}

}  // namespace

GlyphCache::Face GlyphCache::makeFace(TTF_Font* font) {
    Face face;
    std::string buffer;
    for (size_t i = 0; i < kCount; ++i) {
        const auto ch = static_cast<Uint32>(static_cast<unsigned char>(kCharacters[i]));
        Glyph& g = face.glyphs[i];
        int minY = 0, maxY = 0, whole = 0;
        if (TTF_GlyphMetrics32(font, ch, &g.minX, &g.maxX, &minY, &maxY, &whole) != 0) return face;
        // SDL_ttf moves the pen by fractions of a pixel and puts each glyph at the whole pixel below it. The
        // fraction is not published, but 64 more copies of a glyph make a line exactly that many 1/64 pixels
        // longer.
        const std::string_view unit = kCharacters.substr(i, 1);
        const int w64 = measure(font, unit, 64, buffer);
        const int w128 = measure(font, unit, 128, buffer);
        if (w64 < 0 || w128 < 0) return face;
        g.advance = w128 - w64;
        SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, ch, SDL_Color{255, 255, 255, 255});
        if (!surface) return face;
        inkColumns(surface, std::min(0, g.minX), g.inkLeft, g.inkRight);
        g.texture = pictureCopies_ ? pictureCopies_->textureOf(surface)
                                   : SDL_CreateTextureFromSurface(renderer_, surface);
        g.width = surface->w;
        g.height = surface->h;
        SDL_FreeSurface(surface);
        if (!g.texture) return face;
        SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
    }
    // Copies are only right where no two glyphs ink the same pixel: SDL_ttf merges such a pixel otherwise
    // than blending one copy over the other does (small sizes, where ink reaches into the next pixel).
    // A line with such a pair is rendered whole.
    for (size_t a = 0; a < kCount; ++a) {
        for (size_t b = 0; b < kCount; ++b) {
            const Glyph& left = face.glyphs[a];
            if (left.inkRight > (left.advance >> 6) + face.glyphs[b].inkLeft) face.touching[a] |= 1u << b;
        }
    }
    // Nor where the font kerns these characters (DejaVu does not). Every pair in
    // one line shows whether it does: a kerned pair moves the line's end away from the summed advances.
    std::string pairs;
    for (char a : kCharacters) {
        for (char b : kCharacters) {
            pairs.push_back(a);
            pairs.push_back(b);
        }
    }
    face.ok = true;
    const int expected = place(face, pairs).width;
    face.ok = measure(font, pairs, 1, buffer) == expected;
    return face;
}

GlyphLine GlyphCache::place(const Face& face, std::string_view text) {
    // The line's box runs from the leftmost ink (or the pen's start) to the rightmost ink (or the whole
    // pixel below the pen's end), as SDL_ttf sizes a line.
    copies_.clear();
    int pen = 0;  // 1/64 pixel
    int left = 0;
    int right = 0;
    int height = 0;
    for (char c : text) {
        const Glyph& g = face.glyphs[static_cast<size_t>(index(c))];
        const int at = pen >> 6;
        // A glyph's own texture starts at its ink when that lies left of the pen, else at the pen.
        copies_.push_back({g.texture, at + std::min(0, g.minX), g.width, g.height});
        left = std::min(left, at + g.minX);
        right = std::max(right, at + g.maxX);
        pen += g.advance;
        height = std::max(height, g.height);
    }
    right = std::max(right, pen >> 6);
    for (GlyphCopy& copy : copies_) copy.x -= left;
    return {right - left, height, copies_.data(), static_cast<int>(copies_.size())};
}

bool GlyphCache::layout(TTF_Font* font, int faceKey, std::string_view text, GlyphLine& out) {
    if (!font || !covers(text)) return false;
    auto it = faces_.find(faceKey);
    if (it == faces_.end()) it = faces_.emplace(faceKey, makeFace(font)).first;
    const Face& face = it->second;
    if (!face.ok) return false;
    for (size_t i = 1; i < text.size(); ++i) {
        if (face.touching[static_cast<size_t>(index(text[i - 1]))] & (1u << index(text[i]))) return false;
    }
    out = place(face, text);
    return true;
}

}  // namespace engine::sdl
