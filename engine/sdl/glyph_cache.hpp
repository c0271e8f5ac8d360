// Glyph cache: the glyphs of numbers rendered once per face, and a number laid out as copies of them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class PictureCopies;

/// One glyph of a line: its white texture and where it sits in the line's box.
struct GlyphCopy {
    SDL_Texture* texture = nullptr;
    int x = 0;
    int width = 0;
    int height = 0;
};

/// A line drawn as glyph copies: the same box and pixels as the line rendered whole.
struct GlyphLine {
    int width = 0;
    int height = 0;
    const GlyphCopy* glyphs = nullptr;  ///< valid until the next layout
    int count = 0;
};

/// Digits and the signs that go with numbers, rendered once per face (size and weight), so that a score or
/// a counter that changes every frame needs no new texture and no text shaping.
class GlyphCache {
  public:
    /// The characters it holds: digits, + - : . , / % and s for seconds ("9s").
    static constexpr std::string_view kCharacters = "0123456789+-:.,/%s";

    explicit GlyphCache(SDL_Renderer* renderer);
    /// Glyph textures made from now on are drawn through `copies` (which outlives this), and made for it.
    void setCopies(PictureCopies* copies) { pictureCopies_ = copies; }
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    /// True when every character of a non-empty `text` is one of kCharacters.
    [[nodiscard]] static bool covers(std::string_view text);
    /// Lays `text` out in `font`, whose face is known by `faceKey` (one key, one font); false when the text
    /// is not covered or a glyph cannot be rendered.
    bool layout(TTF_Font* font, int faceKey, std::string_view text, GlyphLine& out);
    /// Faces rendered so far.
    [[nodiscard]] size_t faces() const { return faces_.size(); }

  private:
    static constexpr size_t kCount = kCharacters.size();
    struct Glyph {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int minX = 0;     // ink's left edge from the pen
        int maxX = 0;     // ink's right edge from the pen
        int advance = 0;  // pen step to the next glyph, in 1/64 pixel
        int inkLeft = 0;  // columns with any ink, from the pen: [inkLeft, inkRight)
        int inkRight = 0;
    };
    struct Face {
        bool ok = false;
        std::array<Glyph, kCount> glyphs{};
        std::array<uint32_t, kCount> touching{};  // [left] bit right: their ink may share a pixel
    };
    Face makeFace(TTF_Font* font);
    /// The box of `text` laid out from `face`; fills copies_.
    GlyphLine place(const Face& face, std::string_view text);
    static int index(char c);

    SDL_Renderer* renderer_;
    PictureCopies* pictureCopies_ = nullptr;
    std::map<int, Face> faces_;
    std::vector<GlyphCopy> copies_;  // the last layout's, reused
};

}  // namespace engine::sdl
