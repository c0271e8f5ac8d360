// Picture copies: on SDL's software renderer, each picture is drawn from a copy of its own per size and kind
// of tint, so that drawing it is a plain copy that allocates nothing, and a copy of a new size is made in a
// texture kept from before.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/sdl/pixman_blender.hpp"
#include "engine/sdl/shelf_packer.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Surface;

namespace engine::sdl {

/// SDL's software renderer stretches a tinted or blended picture through temporary surfaces that it makes
/// and frees on every draw (four heap allocations each), and it maps a texture anew (one allocation) each
/// time the texture is drawn with another kind of tint than the time before (tinted or white, see-through or
/// not, another blend mode) or onto another surface. This keeps each picture, stretched by the same stretch,
/// as a copy per size and kind of tint, and draws that 1:1 with the picture's tint and blending: the same
/// pixels without the allocations. Other renderers scale on the GPU; there copy() is SDL_RenderCopyF.
///
/// Copies live in textures of a few sizes a little larger than theirs, each of one kind of tint. A picture of
/// a size not seen before (a pop-up as it grows) takes a texture of its class that has not been drawn for a
/// while. Small copies stretched from pixels share pages, a texture per kind of tint holding many: a record
/// number of sparks or a pop-up growing through sizes never seen takes room in a page rather than a texture
/// of its own, so that steady play makes none. A streaming texture (TextureStore's on this renderer) is
/// stretched straight from its pixels by SDL's own stretch, the one the renderer uses; any other is stretched
/// by the renderer into a target texture. A copy serves one surface (the window, or the cached layer's
/// texture), so no texture is drawn onto two by turns. A whole streaming picture drawn untinted at its own
/// size (a backdrop) needs no copy: it is drawn straight, onto the one surface it was first drawn onto.
class PictureCopies {
  public:
    /// The pixels held at most, by default: what the busiest screens keep, with room to spare.
    static constexpr size_t kDefaultMaxPixels = size_t{2} << 20;
    /// A copy not drawn for this many frames gives its texture to a picture of a new size: soon where it is
    /// made again from the pixels without an allocation, late where the renderer must make it (SDL then maps
    /// the picture anew, allocating, for drawing onto another surface).
    static constexpr uint64_t kIdleFrames = 2;
    static constexpr uint64_t kIdleFramesRendered = 600;
    /// A page's side; copies of up to a quarter of a page (no higher than half of it) share pages, where the
    /// bound holds at least kPagesAtLeast of them.
    static constexpr int kPageSide = 256;
    static constexpr size_t kPagesAtLeast = 8;

    /// True for SDL's software renderer, where copies are made (see active()).
    [[nodiscard]] static bool softwareRenderer(SDL_Renderer* renderer);

    /// Holds at most `maxPixels` pixels of copies; the least recently drawn go first.
    explicit PictureCopies(SDL_Renderer* renderer, size_t maxPixels = kDefaultMaxPixels);
    ~PictureCopies();
    PictureCopies(const PictureCopies&) = delete;
    PictureCopies& operator=(const PictureCopies&) = delete;

    /// Draws `src` of `texture` into `dst` as SDL_RenderCopyF would, with the texture's current tint, alpha
    /// and blend mode.
    void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst);
    /// A texture of `surface`'s pixels (rendered text) to be drawn through here: streaming where copies are
    /// made, so that they come from its pixels as a picture's do, else SDL's own. nullptr on failure.
    SDL_Texture* textureOf(SDL_Surface* surface);
    /// Kinds of tint, as a set for prepare().
    static constexpr unsigned kWhite = 1u << 0;
    static constexpr unsigned kTinted = 1u << 1;
    static constexpr unsigned kSeeThrough = 1u << 2;
    static constexpr unsigned kTintedSeeThrough = 1u << 3;
    static constexpr unsigned kEveryTint = kWhite | kTinted | kSeeThrough | kTintedSeeThrough;
    /// Makes `pages` pages, kept for good, for each of the kinds of tint `tints` drawn with `blend` from
    /// pictures of `format` onto the surface drawn onto now, and draws each once, transparent, so that SDL
    /// maps it there: a kind first drawn in the middle of play (the first tinted spark of added light, a
    /// timer in the bat's colour) then makes nothing. Again after the surface changed (a resize).
    void prepare(uint32_t format, int blend, unsigned tints = kEveryTint, int pages = 1);
    /// The format of textureOf()'s textures where copies are made.
    static constexpr uint32_t kTextFormat = 0x16362004u;  // SDL_PIXELFORMAT_ARGB8888
    /// Holds at most `maxPixels` pixels from now on, dropping the least recently drawn now if need be.
    void setLimit(size_t maxPixels);
    /// Marks the start of a frame (drives reuse and eviction).
    void beginFrame() { ++frame_; }
    /// Drops the copies of `texture`, which is about to be destroyed; their textures serve other pictures.
    void forget(SDL_Texture* texture);
    /// Pictures held now.
    [[nodiscard]] size_t size() const { return entries_.size(); }
    /// Pictures made so far (stretched into a texture, new or kept).
    [[nodiscard]] uint64_t made() const { return made_; }
    /// Textures created so far to hold them (pages among them).
    [[nodiscard]] uint64_t texturesMade() const { return texturesMade_; }
    /// Pages held now.
    [[nodiscard]] size_t pages() const;
    /// Pixels of the textures held now.
    [[nodiscard]] size_t pixels() const { return pixels_; }
    /// The most pixels held at once so far.
    [[nodiscard]] size_t peakPixels() const { return peakPixels_; }
    /// True when copies are made here (the software renderer).
    [[nodiscard]] bool active() const { return software_; }
    /// The surface a renderer made for a surface rather than a window draws into, so that copies are blended
    /// onto it by pixman where they would be onto a window's.
    void blendOnto(SDL_Surface* surface) { surface_ = surface; }
    /// Copies blended by pixman so far.
    [[nodiscard]] uint64_t blended() const { return blended_; }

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
        int slot = -1;
        uint64_t lastUse = 0;
    };
    // Room for one copy at its top left corner: a texture of its own, or a part of a page.
    struct Slot {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;  // its pixels, for a streaming slot
        int w = 0, h = 0;                // the size class
        int x = 0, y = 0;                // where in the texture
        int page = -1;                   // the page it is part of, or -1
        int kind = 0;
        uint32_t format = 0;
        bool streaming = false;
        bool owned = false;  // holds the copy of `owner`
        Key owner{};
        uint64_t lastUse = 0;
    };
    // A streaming texture whose parts hold copies of one kind of tint.
    struct Page {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        int kind = 0;
        uint32_t format = 0;
        bool kept = false;  // made by prepare(): stays, empty or not, outside the bound
        std::unique_ptr<ShelfPacker> room;
    };
    // A streaming texture drawn here: its pixels seen as a surface, for SDL's stretch.
    struct Source {
        uintptr_t tag = 0;
        SDL_Surface* surface = nullptr;
        int straightOnto = -1;  // the surface it is drawn onto straight, whole and untinted (-1: none yet)
        // False for rendered text: small, and made ahead of its first draw, which straight would map anew.
        bool straight = true;
    };
    using Map = std::unordered_map<Key, Entry, KeyHash>;

    // A kind's bit for copies held premultiplied and blended by pixman onto the window, never drawn by SDL.
    static constexpr int kPixman = 1 << 7;

    uintptr_t tag(SDL_Texture* texture);
    // The surface the renderer draws into when no texture is its target.
    SDL_Surface* windowSurface() const;
    // The kind of a copy of a picture of `format` and `access`, so tinted, drawn onto `onto` (0: the window).
    int kindOf(int tint, int blend, int onto, uint32_t format, int access) const;
    // Frees `surface` after dropping pixman's view of it.
    void freeSurface(SDL_Surface* surface);
    // The streaming texture's pixels, or nullptr for another texture.
    Source* findSource(SDL_Texture* texture, uintptr_t tag);
    // A slot for a copy of this class, kept or new; -1 when none can be had.
    int place(int w, int h, int kind, uint32_t format, bool streaming);
    // A slot in the room left in a page of this kind; -1 when none has room.
    int carve(int cw, int ch, int kind, uint32_t format);
    // A new page of this kind; -1 when it cannot be made.
    int makePage(int kind, uint32_t format);
    // Keeps `page` for good and maps it onto the surface drawn onto now, with the tint and blend of its kind.
    void ready(Page& page, int tint, int blend);
    // The bound's pixels held now: kept pages are outside it.
    [[nodiscard]] size_t bounded() const { return pixels_ - std::min(pixels_, keptPixels_); }
    int keep(const Slot& slot);
    bool fill(Slot& slot, SDL_Texture* texture, SDL_Surface* source, const SDL_Rect& src, int w, int h);
    void bind(int slot, const Key& key);
    void release(Slot& slot);
    // Frees the slot's texture, or its room in a page (and the page once empty, unless `keepPage`).
    void destroy(Slot& slot, bool keepPage = false);
    // Frees the room of the longest idle copy in a page of this kind; false when there is none.
    bool freeIdleRoom(int kind, uint32_t format);

    SDL_Renderer* renderer_;
    size_t maxPixels_;
    bool software_ = false;
    SDL_Surface* surface_ = nullptr;  // see blendOnto()
    PixmanBlender blender_;
    Map entries_;
    std::vector<Map::node_type> spare_;  // entries' nodes kept for reuse
    std::vector<Slot> slots_;
    std::vector<Page> pages_;
    std::vector<Source> sources_;
    std::unordered_map<uintptr_t, size_t> sourceAt_;  // tag to index in sources_
    size_t pixels_ = 0;
    size_t keptPixels_ = 0;
    size_t peakPixels_ = 0;
    uintptr_t nextTag_ = 1;
    uint64_t frame_ = kIdleFramesRendered;  // so that a free slot counts as long idle
    uint64_t made_ = 0;
    uint64_t texturesMade_ = 0;
    uint64_t blended_ = 0;
};

}  // namespace engine::sdl
