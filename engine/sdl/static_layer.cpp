// Static layer.
#include "engine/sdl/static_layer.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::sdl {

namespace {

// std::less orders unrelated pointers consistently, which a plain < does not promise; sorting and
// searching by id both rest on it.
bool byId(const void* a, const void* b) {
    return std::less<const void*>()(a, b);
}

}  // namespace

bool SpriteDraw::exact() const {
    return flip == 0 && w == static_cast<float>(src.w) && h == static_cast<float>(src.h) &&
           x == std::floor(x) && y == std::floor(y);
}

// A negative width or height is handled by taking the smaller and larger edge. For x = 10.5 and w
// = 4 the edges 10.5 and 14.5 become 9 and 16, so the box is 7 wide.
PixelBox SpriteDraw::cover() const {
    const float x0 = std::floor(std::fmin(x, x + w)) - 1.f;
    const float y0 = std::floor(std::fmin(y, y + h)) - 1.f;
    const float x1 = std::ceil(std::fmax(x, x + w)) + 1.f;
    const float y1 = std::ceil(std::fmax(y, y + h)) + 1.f;
    // Far outside any drawable: clamp before converting so nothing overflows.
    constexpr float kLimit = 1 << 24;
    const auto i = [](float v) { return static_cast<int>(std::fmax(-kLimit, std::fmin(kLimit, v))); };
    // Written as negations so that a NaN position, which fails every comparison, also gives the
    // empty box.
    if (!(x1 > x0) || !(y1 > y0)) return {};
    return {i(x0), i(y0), i(x1) - i(x0), i(y1) - i(y0)};
}

StaticLayer::StaticLayer() : dirty_(kMaxRects) {
    seen_.reserve(1024);
    next_.reserve(1024);
    blockers_.reserve(256);
    // Nothing has been drawn yet, so the first plan asks for the whole layer.
    dirty_.setWhole();
}

void StaticLayer::plan(std::vector<SpriteDraw>& draws, PixelBox box) {
    const bool moved = box.x != box_.x || box.y != box_.y || box.w != box_.w || box.h != box_.h;
    box_ = box;
    if (moved) dirty_.setWhole();
    if (!dirty_.whole()) dirty_.reset(box);
    blockers_.clear();
    next_.clear();
    // Highest former rank among the kept sprites so far.
    int lastRank = -1;
    for (size_t i = 0; i < draws.size(); ++i) {
        SpriteDraw& d = draws[i];
        const auto it = std::lower_bound(seen_.begin(), seen_.end(), d.id,
                                         [](const Seen& s, const void* id) { return byId(s.id, id); });
        const Seen* before = it != seen_.end() && it->id == d.id ? &*it : nullptr;
        const bool same = before && before->draw.looksLike(d);
        // A new or changed sprite starts at 0, so with kSettleFrames at 2 it can join on its
        // second unchanged frame. The cap keeps the count from overflowing.
        const int still = same ? std::min(before->still + 1, 1 << 20) : 0;
        const PixelBox r = d.cover();
        bool layered = still >= kSettleFrames;
        if (layered) {
            for (const PixelBox& b : blockers_) {
                if (overlaps(r, b)) {
                    layered = false;
                    break;
                }
            }
        }
        // Blocking passes upwards: a still sprite held out by a moving one in turn holds out the
        // still sprites drawn over it.
        if (!layered) blockers_.push_back(r);
        d.layered = layered;
        if (layered) {
            // Already in the layer as it is, and still after the layer's sprites drawn before it.
            const bool kept = same && before->layered && before->rank > lastRank;
            // Former ranks must keep rising. If sprites ranked 0, 1, 2 now come as 1, 0, 2, the
            // one ranked 0 is drawn again and the others are kept.
            if (kept) lastRank = before->rank;
            if (!kept) dirty_.add(r);
        }
        next_.push_back({d.id, d, still, static_cast<int>(i), layered});
    }
    // The walk below and the next frame's binary search both need id order.
    std::sort(next_.begin(), next_.end(), [](const Seen& a, const Seen& b) { return byId(a.id, b.id); });
    // Where a sprite left the layer (gone, changed or now drawn over it), the layer shows it no longer.
    auto now = next_.begin();
    // Both lists are sorted by id, so one forward pass pairs them.
    for (const Seen& old : seen_) {
        if (!old.layered) continue;
        while (now != next_.end() && byId(now->id, old.id)) ++now;
        const bool stays = now != next_.end() && now->id == old.id && now->layered && now->still > 0;
        // The old cover is used, since that is where the layer still shows the sprite.
        if (!stays) dirty_.add(old.draw.cover());
    }
    // Swapping keeps the capacity of both lists for the next frame.
    seen_.swap(next_);
}

}  // namespace engine::sdl
