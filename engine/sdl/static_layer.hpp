// Static layer: which sprites have stood still long enough to be drawn once into a cached picture, and
// which parts of that picture must be drawn again this frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/letterbox.hpp"
#include "engine/math.hpp"
#include "engine/sdl/dirty_rects.hpp"
#include "engine/sprite.hpp"

namespace engine::sdl {

/// One sprite as the scene renderer draws it this frame, in drawable pixels.
struct SpriteDraw {
    const void* id = nullptr;  ///< the renderer component: the same sprite from frame to frame
    const Sprite* sprite = nullptr;
    int atlas = 0;
    PixelRect src{};
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;  ///< destination
    Color color{};
    int flip = 0;  ///< 1 horizontal, 2 vertical
    int order = 0;
    uint32_t sequence = 0;
    bool layered = false;  ///< set by StaticLayer::plan: drawn from the cached layer this frame

    /// Draws the same pixels as `o` (identity aside).
    [[nodiscard]] bool looksLike(const SpriteDraw& o) const {
        return sprite == o.sprite && atlas == o.atlas && src.x == o.src.x && src.y == o.src.y &&
               src.w == o.src.w && src.h == o.src.h && x == o.x && y == o.y && w == o.w && h == o.h &&
               color == o.color && flip == o.flip && order == o.order;
    }
    /// A plain copy: whole pixels, the picture's own size, unflipped. Clipping such a copy cuts it
    /// exactly; a scaled one would be resampled differently.
    [[nodiscard]] bool exact() const;
    /// Every pixel the draw may touch (a pixel of margin for the renderer's rounding).
    [[nodiscard]] PixelBox cover() const;
};

/// Keeps the last frame's sprites and decides, by comparing each one's draw with last frame's, which are
/// still and may come from the cached layer, and where the layer changed. Holds no per-frame allocations
/// once its lists have grown to the scene's size.
class StaticLayer {
  public:
    /// Frames a sprite must be unchanged before it joins the layer, so a sprite that changes every other
    /// frame does not enter and leave it over and over.
    static constexpr int kSettleFrames = 2;
    /// At most this many separate rectangles are redrawn (more are merged).
    static constexpr size_t kMaxRects = 24;

    StaticLayer();

    /// Forgets the layer's picture: the next plan redraws all of it.
    void invalidate() { dirty_.setWhole(); }
    /// Marks which of `draws` (in drawing order) come from the layer this frame and gathers where the
    /// layer must be redrawn inside `box`. A still sprite stays out of the layer while a sprite drawn
    /// before it that is not in the layer overlaps it, so the drawing order holds.
    void plan(std::vector<SpriteDraw>& draws, PixelBox box);
    /// Call once the redraw the last plan asked for is done.
    void redrawn() { dirty_.reset(box_); }
    /// The whole layer must be redrawn.
    [[nodiscard]] bool whole() const { return dirty_.whole(); }
    /// Otherwise these rectangles of it (disjoint, inside the box).
    [[nodiscard]] const std::vector<PixelBox>& dirty() const { return dirty_.rects(); }

  private:
    struct Seen {
        const void* id;
        SpriteDraw draw;
        int still;  // frames unchanged
        int rank;   // place in the drawing order
        bool layered;
    };
    std::vector<Seen> seen_;  // last frame's sprites, by id
    std::vector<Seen> next_;
    std::vector<PixelBox> blockers_;  // this frame's sprites outside the layer so far
    DirtyRects dirty_;
    PixelBox box_{};
};

}  // namespace engine::sdl
