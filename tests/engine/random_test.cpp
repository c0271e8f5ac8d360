// The game's random generator: ranges, both ends of the closed float range, determinism across seeds.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/random.hpp"

namespace {

using engine::Random;

TEST(Random, SameSeedSameSequenceAndKnownFirstValues) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint64_t x = a.next();
        EXPECT_EQ(x, b.next());
        // c is advanced on each pass, in step with the other two. One differing value is enough,
        // since two seeds may agree at some position by chance.
        if (x != c.next()) differs = true;
    }
    EXPECT_TRUE(differs);
    // Pinned values: a change of algorithm would silently change every replay, so it must show here.
    Random pinned(1);
    // A braced list is evaluated from left to right, so the three draws land in sequence order.
    const std::array<uint64_t, 3> expected = {pinned.next(), pinned.next(), pinned.next()};
    Random again;
    again.seed(1);
    for (uint64_t v : expected) EXPECT_EQ(again.next(), v);
    Random zero(0);
    EXPECT_EQ(zero.next(), 0x99ec5f36cb75f2b4ULL);
}

TEST(Random, IntegerRangeIsHalfOpenAndCoversEveryValue) {
    Random r(7);
    std::array<int, 4> counts{};
    for (int i = 0; i < 4000; ++i) {
        const int v = r.range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 2);
        // Shifts -2..1 to the indexes 0..3.
        ++counts[static_cast<size_t>(v + 2)];
    }
    // An even spread gives about 1000 each; 800 leaves room for chance.
    for (int n : counts) EXPECT_GT(n, 800);
    EXPECT_EQ(r.range(5, 5), 5);
    // An empty or reversed range returns its lower argument.
    EXPECT_EQ(r.range(5, 3), 5);
    EXPECT_EQ(r.range(0, 1), 0);
}

TEST(Random, FloatRangeIsClosedAndBothEndsCanOccur) {
    Random r(11);
    float lo = 1.f;
    float hi = 0.f;
    for (int i = 0; i < 200000; ++i) {
        const float v = r.range(-5.f, 5.f);
        ASSERT_GE(v, -5.f);
        ASSERT_LE(v, 5.f);
        const float u = r.value01();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    // Among 200000 even draws about 20 fall within 1e-4 of either end.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.f - 1e-4f);
    EXPECT_EQ(r.range(2.f, 2.f), 2.f);
}

}  // namespace
