// Picture copies: on SDL's software renderer, each picture is drawn from a texture of its own per size and
// kind of tint, made once, so that drawing it is a plain copy that allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace engine::sdl {

/// SDL's software renderer stretches a tinted or blended picture through temporary surfaces that it makes
/// and frees on every draw (four heap allocations each), and it maps a texture anew (one allocation) each
/// time the texture is drawn with another kind of tint than the time before (tinted or white, see-through or
/// not, another blend mode). This keeps each picture, stretched by the same stretch, as a texture per size
/// and kind of tint, and draws that 1:1 with the picture's tint and blending: the same pixels without the
/// allocations. A size is drawn as SDL draws it in the first frame it is drawn in, and copied only when a
/// later frame draws it again, so that pictures whose size changes every frame (sparks, a pop-up while it
/// grows) are not copied at every size they pass through. Other renderers scale on the GPU; there copy() is
/// SDL_RenderCopyF.
class PictureCopies {
  public:
    /// Holds at most `maxPixels` pixels; the least recently drawn go first, and a picture that does not fit
    /// beside those drawn this frame is drawn as SDL draws it.
    explicit PictureCopies(SDL_Renderer* renderer, size_t maxPixels = size_t{4} << 20);
    ~PictureCopies();
    PictureCopies(const PictureCopies&) = delete;
    PictureCopies& operator=(const PictureCopies&) = delete;

    /// Draws `src` of `texture` into `dst` as SDL_RenderCopyF would, with the texture's current tint, alpha
    /// and blend mode.
    void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst);
    /// Holds at most `maxPixels` pixels from now on, dropping the least recently drawn now if need be.
    void setLimit(size_t maxPixels);
    /// Marks the start of a frame (drives eviction).
    void beginFrame() { ++frame_; }
    /// Pictures held now.
    [[nodiscard]] size_t size() const { return entries_.size(); }
    /// Pictures made so far.
    [[nodiscard]] uint64_t made() const { return made_; }
    /// Pixels of the pictures held now.
    [[nodiscard]] size_t pixels() const { return pixels_; }
    /// True when copies are made here (the software renderer).
    [[nodiscard]] bool active() const { return software_; }

  private:
    struct Key {
        uintptr_t source = 0;  // the picture's tag (see tag())
        int x = 0, y = 0, w = 0, h = 0;
        int outW = 0, outH = 0;
        int kind = 0;  // tinted or not, see-through or not, and the blend mode
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUse = 0;
    };
    uintptr_t tag(SDL_Texture* texture);
    bool seenInAnEarlierFrame(const Key& key);
    SDL_Texture* make(SDL_Texture* texture, const SDL_Rect& src, int w, int h);
    void evictFor(size_t pixels);

    SDL_Renderer* renderer_;
    size_t maxPixels_;
    bool software_ = false;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    // Sizes drawn in one frame only, by hash: a fixed table, so noting them allocates nothing; a clash only
    // costs a copy made early or late.
    struct Seen {
        size_t hash = 0;
        uint64_t frame = 0;
    };
    std::array<Seen, 1024> seen_{};
    size_t pixels_ = 0;
    uintptr_t nextTag_ = 1;
    uint64_t frame_ = 0;
    uint64_t made_ = 0;
};

}  // namespace engine::sdl
