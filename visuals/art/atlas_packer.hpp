// Atlas packer: a skyline bottom-left packer that places rectangles in a strip of fixed width.
#pragma once

#include <cstddef>
#include <vector>

namespace art {

/// A rectangle to place; Pack fills in x and y.
struct PackItem {
    int w = 0, h = 0;
    int x = -1, y = -1;
};

/// Places rectangles left to right on the lowest skyline segment that fits; the strip grows downwards.
class SkylinePacker {
  public:
    /// A packer for a strip `width` pixels wide.
    explicit SkylinePacker(int width);

    /// Places a w x h rectangle; false (nothing placed) when it is wider than the strip or not positive.
    bool Insert(int w, int h, int& x, int& y);

    /// Height used so far.
    int Height() const { return height_; }

  private:
    struct Node {
        int x, y, w;
    };
    int Fit(std::size_t index,
            int w) const;  ///< top y for a rectangle of width w at node index, -1 if it overflows

    int width_;
    int height_ = 0;
    std::vector<Node> skyline_;
};

/// Packs the items (tallest first, stable order among equals) into a strip `width` wide; returns the height
/// used or -1 when an item does not fit the width.
int PackAll(std::vector<PackItem>& items, int width);

}  // namespace art
