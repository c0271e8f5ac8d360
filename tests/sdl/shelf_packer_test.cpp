// Shelf packer: rectangles taken never overlap nor leave the page, room given back is taken again, a full
// page says so, and rows keep to about their height.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/sdl/shelf_packer.hpp"

namespace {

using engine::sdl::ShelfPacker;

struct Held {
    ShelfPacker::Place at;
    int w = 0;
    int h = 0;
};

// Marks a rectangle on a grid of the page; false when it leaves the page or covers a marked pixel.
bool Mark(std::vector<int>& grid, int side, const Held& r, int value) {
    if (r.at.x < 0 || r.at.y < 0 || r.at.x + r.w > side || r.at.y + r.h > side) return false;
    for (int y = r.at.y; y < r.at.y + r.h; ++y) {
        for (int x = r.at.x; x < r.at.x + r.w; ++x) {
            int& cell = grid[static_cast<size_t>(y * side + x)];
            if (value != 0 && cell != 0) return false;
            cell = value;
        }
    }
    return true;
}

TEST(ShelfPacker, RectanglesTakenAndGivenBackInAnyOrderNeverOverlapNorLeaveThePage) {
    constexpr int kSide = 128;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        ShelfPacker packer(kSide, kSide);
        std::vector<int> grid(kSide * kSide, 0);
        std::vector<Held> held;
        int refused = 0;
        for (int step = 0; step < 2000; ++step) {
            if (!held.empty() && random() % 3 == 0) {
                const size_t i = random() % held.size();
                packer.give(held[i].at, held[i].w);
                Mark(grid, kSide, held[i], 0);
                held[i] = held.back();
                held.pop_back();
                continue;
            }
            Held r;
            r.w = 4 + static_cast<int>(random() % 40);
            r.h = 4 + static_cast<int>(random() % 24);
            if (!packer.take(r.w, r.h, r.at)) {
                ++refused;
                continue;
            }
            ASSERT_TRUE(Mark(grid, kSide, r, 1)) << "seed " << seed << " step " << step << ": " << r.w << "x"
                                                 << r.h << " at " << r.at.x << "," << r.at.y;
            held.push_back(r);
            ASSERT_EQ(packer.held(), static_cast<int>(held.size()));
        }
        EXPECT_GT(refused, 0) << "seed " << seed << ": the page never filled, so fullness was not tried";
        for (const Held& r : held) packer.give(r.at, r.w);
        EXPECT_EQ(packer.held(), 0);
        // All given back, the whole page is one room again.
        ShelfPacker::Place at;
        EXPECT_TRUE(packer.take(kSide, kSide, at)) << "seed " << seed;
    }
}

TEST(ShelfPacker, AFullPageRefusesAndRoomGivenBackIsTakenAgain) {
    ShelfPacker packer(64, 64);
    std::vector<ShelfPacker::Place> cells;
    ShelfPacker::Place at;
    while (packer.take(16, 16, at)) cells.push_back(at);
    EXPECT_EQ(cells.size(), 16u);
    EXPECT_FALSE(packer.take(4, 4, at));
    packer.give(cells[5], 16);
    ASSERT_TRUE(packer.take(12, 14, at));  // a little smaller: the same row
    EXPECT_EQ(at.x, cells[5].x);
    EXPECT_EQ(at.y, cells[5].y);
    EXPECT_FALSE(packer.take(16, 16, at)) << "only 4 pixels of that room are left";
}

TEST(ShelfPacker, RowsKeepToAboutTheirHeight) {
    ShelfPacker packer(64, 64);
    ShelfPacker::Place tall;
    ASSERT_TRUE(packer.take(8, 32, tall));
    // A much lower rectangle starts a row of its own rather than wasting the tall row's height.
    ShelfPacker::Place low;
    ASSERT_TRUE(packer.take(8, 8, low));
    EXPECT_EQ(low.y, 32);
    // One a little lower than the tall row shares it.
    ShelfPacker::Place near;
    ASSERT_TRUE(packer.take(8, 28, near));
    EXPECT_EQ(near.y, tall.y);
    EXPECT_EQ(near.x, 8);
    // Rows of no use give their height back once empty, for rows of another height.
    packer.give(low, 8);
    ShelfPacker::Place other;
    ASSERT_TRUE(packer.take(50, 32, other));  // too wide for what the tall row has left
    EXPECT_EQ(other.y, 32);
}

}  // namespace
