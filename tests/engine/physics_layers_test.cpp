// Tests of the collision layer table: symmetric pairs, Box2D bits, out-of-range layers.
#include "engine/physics/collision_layers.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CollisionLayers, FreshTableLetsEveryLayerMeetEveryOther) {
    CollisionLayers layers;
    for (int a = 0; a < kCollisionLayerCount; ++a) {
        // b also takes the value of a, so this covers a layer meeting itself.
        for (int b = 0; b < kCollisionLayerCount; ++b) EXPECT_TRUE(layers.collides(a, b)) << a << "," << b;
    }
}

TEST(CollisionLayers, SwitchingOnePairOffLeavesTheOthersAndIsSymmetric) {
    CollisionLayers layers;
    layers.setCollision(3, 7, false);
    EXPECT_FALSE(layers.collides(3, 7));
    EXPECT_FALSE(layers.collides(7, 3));
    EXPECT_TRUE(layers.collides(3, 3));
    EXPECT_TRUE(layers.collides(7, 7));
    EXPECT_TRUE(layers.collides(3, 8));
    // The pair is switched off as (3, 7) and back on as (7, 3), so writes as well as reads must
    // ignore the order of the arguments.
    layers.setCollision(7, 3, true);
    EXPECT_TRUE(layers.collides(3, 7));
}

TEST(CollisionLayers, BitsMatchBox2DFilterRule) {
    // A game-like table: ball 1, bat 2, brick 3, bullet 4.
    CollisionLayers layers;
    // A fresh table has every pair on, so without this clearing the three pairs set below would
    // change nothing.
    for (int l = 0; l < kCollisionLayerCount; ++l) layers.clearLayer(l);
    layers.setCollision(1, 2, true);
    layers.setCollision(1, 3, true);
    layers.setCollision(4, 3, true);
    for (int a = 0; a < kCollisionLayerCount; ++a) {
        for (int b = 0; b < kCollisionLayerCount; ++b) {
            // Both sides must accept each other. For layers 1 and 3, mask 12 holds category 8 and
            // mask 18 holds category 2, so they meet; for 4 and 2, mask 8 lacks category 4.
            const bool box2d =
                (layers.mask(a) & layers.category(b)) != 0 && (layers.mask(b) & layers.category(a)) != 0;
            EXPECT_EQ(box2d, layers.collides(a, b)) << a << "," << b;
        }
    }
    EXPECT_TRUE(layers.collides(3, 4));
    EXPECT_FALSE(layers.collides(4, 2));
    // Clearing a layer also removes its pair with itself, which was not set again.
    EXPECT_FALSE(layers.collides(1, 1));
    EXPECT_EQ(layers.category(3), 1u << 3);
}

TEST(CollisionLayers, OutOfRangeLayersMeetNothingAndCannotBeSet) {
    CollisionLayers layers;
    const auto before = layers.version();
    layers.setCollision(-1, 2, true);
    layers.setCollision(2, kCollisionLayerCount, true);
    layers.clearLayer(99);
    // A refused call must leave the version alone, so that it does not look like a change to the
    // table.
    EXPECT_EQ(layers.version(), before);
    EXPECT_EQ(layers.category(kCollisionLayerCount), 0u);
    EXPECT_EQ(layers.mask(-5), 0u);
    EXPECT_FALSE(layers.collides(31, 0));
    EXPECT_FALSE(layers.collides(0, -1));
}

}  // namespace
}  // namespace engine
