// Dirty rectangles.
#include "engine/sdl/dirty_rects.hpp"

#include <algorithm>

namespace engine::sdl {

namespace {

// Cuts each added rectangle to the bounds, drops it if one held rectangle already covers it, and
// otherwise absorbs its neighbours until it stands apart from the rest. The queries rely on the
// held rectangles never overlapping or touching. Marking the whole box dirty empties the list, and
// further additions are then ignored until a reset.
PixelBox intersect(const PixelBox& a, const PixelBox& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelBox unite(const PixelBox& a, const PixelBox& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Touching counts: two rectangles side by side are cheaper drawn as one.
bool near(const PixelBox& a, const PixelBox& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

bool inside(const PixelBox& r, const PixelBox& outer) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w &&
           r.y + r.h <= outer.y + outer.h;
}

}  // namespace

bool DirtyRects::add(PixelBox r) {
    if (whole_) return false;
    r = intersect(r, bounds_);
    // An empty intersection has zero width and height, so testing the width is enough.
    if (r.w <= 0) return false;
    for (const PixelBox& d : rects_) {
        if (inside(r, d)) return false;
    }
    for (size_t i = 0; i < rects_.size();) {
        // True only at the last entry of a full list: each merge restarts the scan, so by then no
        // held rectangle is near.
        const bool full = rects_.size() >= max_ && i == rects_.size() - 1 && !near(r, rects_[i]);
        if (full) {
            // No room for one more: it joins the one it grows least.
            size_t best = 0;
            long bestGrowth = -1;
            for (size_t j = 0; j < rects_.size(); ++j) {
                const PixelBox u = unite(r, rects_[j]);
                // For a 10x10 box at (0,0), joining a 10x10 box at (20,0) gives 30x10, a growth of
                // 200; one at (0,50) gives 10x60, a growth of 500, so the first wins. Growth is
                // never negative, which lets -1 mean none tried yet.
                const long growth =
                    static_cast<long>(u.w) * u.h - static_cast<long>(rects_[j].w) * rects_[j].h;
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    best = j;
                }
            }
            i = best;
        }
        if (full || near(r, rects_[i])) {
            r = unite(r, rects_[i]);
            // Order does not matter, so the last entry fills the gap. Each merge shortens the
            // list, so the restarts come to an end.
            rects_[i] = rects_.back();
            rects_.pop_back();
            i = 0;  // the grown rectangle may now reach one already passed
        } else {
            ++i;
        }
    }
    rects_.push_back(r);
    // Also true when merging left fewer rectangles than before.
    return true;
}

bool DirtyRects::touches(const PixelBox& r) const {
    if (whole_) return true;
    for (const PixelBox& d : rects_) {
        if (overlaps(r, d)) return true;
    }
    return false;
}

// Checking one rectangle at a time is enough, because gaps separate them. After setWhole() the
// list is empty and this returns false, unlike touches().
bool DirtyRects::holds(const PixelBox& r) const {
    for (const PixelBox& d : rects_) {
        if (inside(r, d)) return true;
    }
    return false;
}

long DirtyRects::area() const {
    if (whole_) return static_cast<long>(bounds_.w) * bounds_.h;
    // A plain sum counts no pixel twice, as the rectangles are disjoint.
    long a = 0;
    for (const PixelBox& d : rects_) a += static_cast<long>(d.w) * d.h;
    return a;
}

}  // namespace engine::sdl
