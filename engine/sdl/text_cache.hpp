// Text cache: strings rendered once per pixel size and weight with SDL_ttf, kept as white textures.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/sdl/glyph_cache.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class PictureCopies;

/// The DejaVu Sans faces in Debian's fonts-dejavu-core, for tests; the game looks for its fonts with
/// findFonts (font_files.hpp), which tries this folder first.
inline constexpr const char* kDefaultRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// A rendered string: white glyphs on transparency, tinted when drawn.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

/// Renders and caches text textures keyed by string, pixel size and weight. Strings unused for a while are
/// dropped once the cache is full, so a counter that changes every frame does not grow it without bound.
class TextCache {
  public:
    explicit TextCache(SDL_Renderer* renderer, size_t capacity = 256)
        : renderer_(renderer), capacity_(capacity), glyphs_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Textures made from now on are drawn through `copies` (which outlives this cache), and made for it.
    void setCopies(PictureCopies* copies) {
        pictureCopies_ = copies;
        glyphs_.setCopies(copies);
    }

    // ---- Fonts ----

    /// Sets the font files; false with `error` set when the regular face cannot be opened.
    bool setFonts(std::string regularPath, std::string boldPath, std::string& error);

    // ---- Text ----

    /// The texture of `text` at `pixelSize` (clamped to 4 ... 400), broken into lines no wider than
    /// `wrapWidth` pixels (0: only at newlines) and aligned within them (-1 left, 0 centre, 1 right);
    /// nullptr for an empty string or when no font is usable. Valid until the next beginFrame().
    const TextTexture* get(std::string_view text, int pixelSize, bool bold, int wrapWidth = 0, int align = 0);
    /// One line of digits and number signs (GlyphCache::kCharacters) at `pixelSize` as copies of cached
    /// glyphs, the same pixels as get() would give it; false for any other text, which get() renders.
    bool glyphLine(std::string_view text, int pixelSize, bool bold, GlyphLine& out);
    /// Marks the start of a frame (drives eviction).
    void beginFrame() { ++frame_; }
    /// Strings held now.
    [[nodiscard]] size_t size() const { return entries_.size(); }
    /// Strings rendered so far (cache misses).
    [[nodiscard]] uint64_t renders() const { return renders_; }

  private:
    struct Entry {
        TextTexture text;
        uint64_t lastUse = 0;
    };
    TTF_Font* font(int pixelSize, bool bold);
    void evict();
    void destroy(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    PictureCopies* pictureCopies_ = nullptr;
    size_t capacity_;
    std::string regularPath_;
    std::string boldPath_;
    std::map<int, TTF_Font*> regular_;
    std::map<int, TTF_Font*> bold_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;  // reused so that a hit does not allocate
    GlyphCache glyphs_;
    uint64_t frame_ = 0;
    uint64_t renders_ = 0;
};

}  // namespace engine::sdl
