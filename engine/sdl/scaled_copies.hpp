// Scaled copies: on SDL's software renderer, each picture drawn at another size is stretched once into a
// texture of its own, so drawing it scaled is a plain copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace engine::sdl {

/// SDL's software renderer stretches a tinted or blended picture through temporary surfaces that it makes
/// and frees on every draw (four heap allocations each). This keeps the stretched pixels, made by the same
/// stretch, as a texture per picture and size, and draws that 1:1 with the picture's tint and blending: the
/// same pixels without the allocations. Other renderers scale on the GPU; there copy() is SDL_RenderCopyF.
class ScaledCopies {
  public:
    /// Holds at most `maxPixels` stretched pixels; the least recently drawn go first.
    explicit ScaledCopies(SDL_Renderer* renderer, size_t maxPixels = size_t{4} << 20);
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    /// Draws `src` of `texture` into `dst` as SDL_RenderCopyF would, with the texture's current tint, alpha
    /// and blend mode.
    void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst);
    /// Marks the start of a frame (drives eviction).
    void beginFrame() { ++frame_; }
    /// Stretched pictures held now.
    [[nodiscard]] size_t size() const { return entries_.size(); }
    /// Stretched pictures made so far.
    [[nodiscard]] uint64_t made() const { return made_; }
    /// True when copies are stretched here (the software renderer).
    [[nodiscard]] bool active() const { return software_; }

  private:
    struct Key {
        uintptr_t source = 0;  // the picture's tag (see tag())
        int x = 0, y = 0, w = 0, h = 0;
        int outW = 0, outH = 0;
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
    SDL_Texture* make(SDL_Texture* texture, const SDL_Rect& src, int w, int h);
    void evict();

    SDL_Renderer* renderer_;
    size_t maxPixels_;
    bool software_ = false;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    size_t pixels_ = 0;
    uintptr_t nextTag_ = 1;
    uint64_t frame_ = 0;
    uint64_t made_ = 0;
};

}  // namespace engine::sdl
