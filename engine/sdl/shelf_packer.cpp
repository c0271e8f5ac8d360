// Shelf packer.
#include "engine/sdl/shelf_packer.hpp"

#include <algorithm>

namespace engine::sdl {

ShelfPacker::ShelfPacker(int width, int height, int smallest)
    : width_(std::max(1, width)), height_(std::max(1, height)), smallest_(std::max(1, smallest)) {
    // Used spans are at least `smallest` wide and free ones lie between them, never two side by side.
    maxSpans_ = 2 * (width_ / smallest_) + 1;
    const int rows = height_ / smallest_ + 1;
    shelves_.reserve(static_cast<size_t>(rows));
    freeBlocks_.reserve(static_cast<size_t>(rows));
    for (int b = rows - 1; b >= 0; --b) freeBlocks_.push_back(b);
    spans_.resize(static_cast<size_t>(rows) * static_cast<size_t>(maxSpans_));
}

bool ShelfPacker::addShelf(size_t index, int y, int h) {
    if (freeBlocks_.empty()) return false;
    Shelf shelf{y, h, 1, freeBlocks_.back()};
    freeBlocks_.pop_back();
    shelves_.insert(shelves_.begin() + static_cast<std::ptrdiff_t>(index), shelf);
    spans(index)[0] = Span{0, width_, false};
    return true;
}

void ShelfPacker::removeShelf(size_t index) {
    freeBlocks_.push_back(shelves_[index].block);
    shelves_.erase(shelves_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ShelfPacker::split(size_t shelf, int span, int w) {
    Shelf& s = shelves_[shelf];
    Span* row = spans(shelf);
    Span& taken = row[span];
    if (taken.w > w) {
        std::copy_backward(row + span + 1, row + s.count, row + s.count + 1);
        row[span + 1] = Span{taken.x + w, taken.w - w, false};
        ++s.count;
    }
    taken.w = w;
    taken.used = true;
    ++held_;
}

bool ShelfPacker::take(int w, int h, Place& out) {
    w = std::max(w, smallest_);
    h = std::max(h, smallest_);
    if (w > width_ || h > height_) return false;
    // The narrowest free span of a row of about this height: least room lost beside and below.
    const int tallest = h + std::max(smallest_, h / 4);
    int bestShelf = -1, bestSpan = -1, bestWaste = 0;
    for (size_t i = 0; i < shelves_.size(); ++i) {
        const Shelf& s = shelves_[i];
        if (s.h < h || s.h > tallest) continue;
        const Span* row = spans(i);
        for (int k = 0; k < s.count; ++k) {
            if (row[k].used || row[k].w < w) continue;
            const int waste = (row[k].w - w) * h + (s.h - h) * w;
            if (bestShelf < 0 || waste < bestWaste) {
                bestShelf = static_cast<int>(i);
                bestSpan = k;
                bestWaste = waste;
            }
        }
    }
    if (bestShelf < 0) {
        // An empty row high enough, cut to this height (the rest a row of its own); else a new row.
        int emptyRow = -1;
        for (size_t i = 0; i < shelves_.size(); ++i) {
            if (shelves_[i].h >= h && empty(i) &&
                (emptyRow < 0 || shelves_[i].h < shelves_[static_cast<size_t>(emptyRow)].h))
                emptyRow = static_cast<int>(i);
        }
        if (emptyRow >= 0) {
            const auto i = static_cast<size_t>(emptyRow);
            const int rest = shelves_[i].h - h;
            if (rest >= smallest_ && addShelf(i + 1, shelves_[i].y + h, rest)) shelves_[i].h = h;
            bestShelf = emptyRow;
        } else {
            if (top_ + h > height_ || !addShelf(shelves_.size(), top_, h)) return false;
            top_ += h;
            bestShelf = static_cast<int>(shelves_.size() - 1);
        }
        bestSpan = 0;
    }
    const auto shelf = static_cast<size_t>(bestShelf);
    out = Place{spans(shelf)[bestSpan].x, shelves_[shelf].y};
    split(shelf, bestSpan, w);
    return true;
}

void ShelfPacker::give(const Place& at, int w) {
    w = std::max(w, smallest_);
    for (size_t i = 0; i < shelves_.size(); ++i) {
        Shelf& s = shelves_[i];
        if (s.y != at.y) continue;
        Span* row = spans(i);
        int k = 0;
        while (k < s.count && !(row[k].used && row[k].x == at.x && row[k].w == w)) ++k;
        if (k == s.count) return;  // not one of ours
        row[k].used = false;
        --held_;
        // Free neighbours become one span.
        if (k + 1 < s.count && !row[k + 1].used) {
            row[k].w += row[k + 1].w;
            std::copy(row + k + 2, row + s.count, row + k + 1);
            --s.count;
        }
        if (k > 0 && !row[k - 1].used) {
            row[k - 1].w += row[k].w;
            std::copy(row + k + 1, row + s.count, row + k);
            --s.count;
        }
        if (!empty(i)) return;
        // An empty row joins empty rows beside it, so that taller rows can be cut from them.
        if (i + 1 < shelves_.size() && empty(i + 1)) {
            shelves_[i].h += shelves_[i + 1].h;
            removeShelf(i + 1);
        }
        if (i > 0 && empty(i - 1)) {
            shelves_[i - 1].h += shelves_[i].h;
            removeShelf(i);
        }
        // An empty row at the bottom gives its height back.
        if (!shelves_.empty() && empty(shelves_.size() - 1)) {
            top_ = shelves_.back().y;
            removeShelf(shelves_.size() - 1);
        }
        return;
    }
}

}  // namespace engine::sdl
