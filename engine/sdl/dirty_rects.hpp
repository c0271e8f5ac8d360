// Dirty rectangles: the parts of a picture to draw again, merged as they come in.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/letterbox.hpp"

namespace engine::sdl {

/// True when the two rectangles share a pixel.
inline bool overlaps(const PixelBox& a, const PixelBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// Disjoint rectangles inside a bounding box; a rectangle that overlaps or touches one already held is
/// merged with it, and past a limit on their number with the one it grows least. Allocates nothing once
/// reserved.
class DirtyRects {
  public:
    explicit DirtyRects(size_t maxRects) : max_(maxRects) { rects_.reserve(maxRects + 1); }

    /// Empties the set; rectangles added later are cut to `bounds`.
    void reset(PixelBox bounds) {
        bounds_ = bounds;
        rects_.clear();
        whole_ = false;
    }
    /// Adds a rectangle; returns true when the set grew.
    bool add(PixelBox r);
    /// Counts the whole box as dirty.
    void setWhole() {
        whole_ = true;
        rects_.clear();
    }
    [[nodiscard]] bool whole() const { return whole_; }
    /// The rectangles (empty when whole() or nothing is dirty).
    [[nodiscard]] const std::vector<PixelBox>& rects() const { return rects_; }
    /// True when `r` shares a pixel with one of the rectangles (always when whole()).
    [[nodiscard]] bool touches(const PixelBox& r) const;
    /// True when every pixel of `r` lies inside one rectangle.
    [[nodiscard]] bool holds(const PixelBox& r) const;
    /// Pixels covered.
    [[nodiscard]] long area() const;

  private:
    std::vector<PixelBox> rects_;
    PixelBox bounds_{};
    size_t max_;
    bool whole_ = false;
};

}  // namespace engine::sdl
