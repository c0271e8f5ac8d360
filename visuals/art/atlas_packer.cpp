// Atlas packer: a skyline keeps packing near-optimal for the few hundred sprites of the game, in linear time.
#include "visuals/art/atlas_packer.hpp"

#include <algorithm>
#include <numeric>

namespace art {

// Keeps a skyline: a left-to-right list of segments that tile the strip from 0 to width_, each
// holding the y where free space begins below it. Insert asks Fit for the resting height at each
// segment, takes the best place and then repairs the list. PackAll feeds it the items tallest
// first. The list starts as one segment at y 0.
SkylinePacker::SkylinePacker(int width) : width_(width) {
    skyline_.push_back(Node{0, 0, width});
}

// The rectangle's left edge sits on this segment, and it must clear the largest y among the
// segments it spans. With segments 4 wide at y 3 and 6 wide at y 0, width 6 gives 3 at index 0 and
// 0 at index 1.
int SkylinePacker::Fit(size_t index, int w) const {
    const int x = skyline_[index].x;
    if (x + w > width_) return -1;
    int top = 0;
    int left = w;
    for (size_t i = index; i < skyline_.size() && left > 0; ++i) {
        top = std::max(top, skyline_[i].y);
        left -= skyline_[i].w;
    }
    return top;
}

bool SkylinePacker::Insert(int w, int h, int& x, int& y) {
    if (w <= 0 || h <= 0 || w > width_) return false;
    size_t best = skyline_.size();
    int bestY = 0, bestWaste = 0;
    for (size_t i = 0; i < skyline_.size(); ++i) {
        const int top = Fit(i, w);
        if (top < 0) continue;
        const int bottom = top + h;
        const int waste = skyline_[i].w;  // prefer snug segments among equal heights
        // The height h is the same for each candidate, so the smallest top wins and the narrower
        // segment breaks a tie.
        if (best == skyline_.size() || bottom < bestY + h || (bottom == bestY + h && waste < bestWaste)) {
            best = i;
            bestY = top;
            bestWaste = waste;
        }
    }
    if (best == skyline_.size()) return false;
    x = skyline_[best].x;
    y = bestY;

    // The new segment covers [x, x + w); cut or drop the segments beneath it.
    skyline_.insert(skyline_.begin() + static_cast<std::ptrdiff_t>(best), Node{x, y + h, w});
    // In a strip 10 wide, a 4 x 3 rectangle at x 0 turns the old segment {0, 0, 10} into {4, 0,
    // 6}; a segment covered completely is erased.
    for (size_t i = best + 1; i < skyline_.size();) {
        const int end = skyline_[i - 1].x + skyline_[i - 1].w;
        if (skyline_[i].x >= end) break;
        const int shrink = end - skyline_[i].x;
        if (shrink >= skyline_[i].w) {
            skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        skyline_[i].x += shrink;
        skyline_[i].w -= shrink;
        break;
    }
    // Merging level neighbours keeps the list short and lets the tie-break see their full width.
    for (size_t i = 1; i < skyline_.size();) {
        if (skyline_[i - 1].y == skyline_[i].y) {
            skyline_[i - 1].w += skyline_[i].w;
            skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    height_ = std::max(height_, y + h);
    return true;
}

int PackAll(std::vector<PackItem>& items, int width) {
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&items](size_t a, size_t b) {
        if (items[a].h != items[b].h) return items[a].h > items[b].h;
        return items[a].w > items[b].w;
    });
    SkylinePacker packer(width);
    // Going through indices leaves the caller's items in their own order. A failure stops here,
    // with the items placed so far keeping their x and y.
    for (size_t i : order) {
        if (!packer.Insert(items[i].w, items[i].h, items[i].x, items[i].y)) return -1;
    }
    return packer.Height();
}

}  // namespace art
