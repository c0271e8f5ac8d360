// Tests that fast bodies never pass through thin walls, bricks or the bat, and that fast bullets still
// see trigger bricks.
#include "tests/engine/physics_test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace physics_test;

Vec2 atDegrees(float speed, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.f;
    return {speed * std::sin(a), speed * std::cos(a)};
}

struct Target {
    const char* name;
    Vec2 size;
    bool kinematicHost;  // a brick or bat carried by a kinematic rigid body instead of a bare collider
};

class PhysicsTunnelling : public ::testing::TestWithParam<Target> {};

TEST_P(PhysicsTunnelling, BallAtTopSpeedBouncesOffAndNeverPasses) {
    const Target target = GetParam();
    const Vec2 half = target.size * 0.5f + Vec2{0.32f, 0.32f};  // ball centre must stay outside this box
    for (const bool bullet : {true, false}) {
        for (float degrees = -60.f; degrees <= 60.f; degrees += 7.5f) {
            World world;
            GameObject& obstacle =
                target.kinematicHost
                    ? makeBox(world, "obstacle", {0.f, 0.f}, target.size, {.kinematic = true})
                    : makeWall(world, "obstacle", {0.f, 0.f}, target.size);
            // Start below the obstacle, aimed so that the path crosses its centre.
            const Vec2 v = atDegrees(26.f, degrees);
            const float start = half.y + 3.f;
            GameObject& ball = makeBox(world, "ball", {-v.x / v.y * start, -start}, {0.64f, 0.64f},
                                       {.velocity = v, .bullet = bullet});
            float deepest = -1e9f;
            for (int i = 0; i < 60; ++i) {
                stepPhysics(world, 1);
                // A pass between two steps would show as a deep overlap: the sum of the boxes (1.28 high
                // or more) is longer than one step's travel (0.52).
                const Vec2 p = ball.position() - obstacle.position();
                deepest = std::max(deepest, std::min(half.x - std::abs(p.x), half.y - std::abs(p.y)));
            }
            const std::string where =
                std::string(target.name) + " at " + std::to_string(degrees) + (bullet ? " (bullet)" : "");
            EXPECT_LT(deepest, 0.03f) << where;
            EXPECT_EQ(logOf(obstacle).count(Event::Enter), 1) << where;
            EXPECT_NEAR(bodyOf(ball).velocity().length(), 26.f, 0.05f) << where;
            // Wide obstacles are met on their lower face: the ball must come back down.
            if (target.size.x >= 14.f) {
                EXPECT_LT(bodyOf(ball).velocity().y, 0.f) << where;
                EXPECT_LT(ball.position().y, 0.f) << where;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, PhysicsTunnelling,
                         ::testing::Values(Target{"wall", {14.f, 0.64f}, false},
                                           Target{"brick", {0.64f, 0.64f}, false},
                                           Target{"bigBrick", {1.28f, 0.64f}, false},
                                           Target{"kinematicBrick", {0.64f, 0.64f}, true},
                                           Target{"bat", {1.28f, 0.64f}, true}));

TEST(PhysicsTunnelling, BallInAClosedFieldStaysInsideForAMinute) {
    World world;
    // A 14 x 22.4 field framed by 0.64 thick walls, with a row of bricks to hit.
    makeWall(world, "left", {-7.32f, 0.f}, {0.64f, 24.f});
    makeWall(world, "right", {7.32f, 0.f}, {0.64f, 24.f});
    makeWall(world, "top", {0.f, 11.52f}, {16.f, 0.64f});
    makeWall(world, "ground", {0.f, -11.52f}, {16.f, 0.64f});
    for (int i = 0; i < 10; ++i) {
        makeWall(world, "brick", {-6.f + 1.32f * static_cast<float>(i), 6.f}, {0.64f, 0.64f});
    }
    std::vector<GameObject*> balls;
    for (int i = 0; i < 4; ++i) {
        balls.push_back(
            &makeBox(world, "ball", {-3.f + 2.f * static_cast<float>(i), -5.f}, {0.64f, 0.64f},
                     {.velocity = atDegrees(26.f, 17.f + 23.f * static_cast<float>(i)), .bullet = true}));
    }
    for (int i = 0; i < 3000; ++i) {
        stepPhysics(world, 1);
        for (GameObject* ball : balls) {
            const Vec2 p = ball->position();
            ASSERT_LE(std::abs(p.x), 7.f - 0.32f + 0.02f) << "step " << i;
            ASSERT_LE(std::abs(p.y), 11.2f - 0.32f + 0.02f) << "step " << i;
        }
    }
}

TEST(PhysicsTunnelling, ThinFastBulletsSeeATriggerBrick) {
    World world;
    GameObject& brick = makeWall(world, "brick", {0.f, 3.f}, {0.64f, 0.64f}, true);
    int seen = 0;
    for (const float x : {-0.4f, 0.f, 0.4f}) {
        GameObject& bullet =
            makeBox(world, "bullet", {x, -1.f}, {0.32f, 0.74f}, {.velocity = {0.f, 8.f}, .bullet = true});
        stepPhysics(world, 100);
        EXPECT_EQ(logOf(bullet).count(Event::Trigger), 1) << x;
        seen += logOf(bullet).count(Event::Trigger);
        bullet.setActive(false);
    }
    EXPECT_EQ(logOf(brick).count(Event::Trigger), seen);
}

TEST(PhysicsTunnelling, BallAtTopSpeedSeesATriggerBrickEvenWhenGrazingIt) {
    for (float offset = -0.9f; offset <= 0.9f; offset += 0.15f) {
        World world;
        GameObject& brick = makeWall(world, "ice", {0.f, 0.f}, {0.64f, 0.64f}, true);
        GameObject& ball =
            makeBox(world, "ball", {offset, -4.f}, {0.64f, 0.64f}, {.velocity = {0.f, 26.f}, .bullet = true});
        stepPhysics(world, 40);
        EXPECT_EQ(logOf(brick).count(Event::Trigger), std::abs(offset) < 0.63f ? 1 : 0) << offset;
        EXPECT_GT(ball.position().y, 5.f);  // passes through
    }
}

}  // namespace
}  // namespace engine
