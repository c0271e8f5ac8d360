// Tests of bodies and colliders in motion: teleports, kinematic bodies, activation, bounces, shape changes.
#include "tests/engine/physics_test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

using namespace physics_test;

TEST(PhysicsMotion, DynamicBodyMovesItsObjectAndHasNoGravity) {
    World world;
    GameObject& box = makeBox(world, "box", {1.f, 2.f}, {0.64f, 0.64f}, {.velocity = {3.f, -4.f}});
    // Fifty steps of 0.02 make one second, so the object moves by exactly its velocity: x from 1
    // to 4, y from 2 to -2.
    stepPhysics(world, 50);
    EXPECT_NEAR(box.position().x, 1.f + 3.f, 1e-4f);
    EXPECT_NEAR(box.position().y, 2.f - 4.f, 1e-4f);
    EXPECT_FLOAT_EQ(bodyOf(box).velocity().x, 3.f);
    EXPECT_FLOAT_EQ(bodyOf(box).velocity().y, -4.f);

    GameObject& still = makeBox(world, "still", {-5.f, -5.f}, {0.64f, 0.64f}, {});
    stepPhysics(world, 50);
    // Compared exactly: with no gravity and no velocity, not even a rounding error may creep into
    // the position.
    EXPECT_EQ(still.position(), (Vec2{-5.f, -5.f}));
}

TEST(PhysicsMotion, PositionSetByGameCodeTeleportsTheBody) {
    World world;
    GameObject& box = makeBox(world, "box", {0.f, 0.f}, {0.64f, 0.64f}, {.velocity = {5.f, 0.f}});
    stepPhysics(world, 10);
    box.setPosition({-3.f, 4.f});
    stepPhysics(world, 1);
    // The single step starts from the new place and the velocity survives the teleport: -3 + 5 *
    // 0.02 = -2.9.
    EXPECT_NEAR(box.position().x, -3.f + 5.f * kStep, 1e-5f);
    EXPECT_NEAR(box.position().y, 4.f, 1e-5f);
    EXPECT_FLOAT_EQ(bodyOf(box).velocity().x, 5.f);
}

TEST(PhysicsMotion, TeleportIntoAWallIsSeenAsAContact) {
    World world;
    GameObject& wall = makeWall(world, "wall", {0.f, 0.f}, {1.f, 1.f});
    GameObject& box = makeBox(world, "box", {5.f, 0.f}, {0.64f, 0.64f}, {});
    stepPhysics(world, 2);
    // The half widths add up to 0.5 + 0.32 = 0.82, so at a distance of 0.7 the boxes overlap. The
    // box has no velocity, so only the teleport can cause the contact.
    box.setPosition({0.7f, 0.f});
    stepPhysics(world, 1);
    EXPECT_EQ(logOf(wall).count(Event::Enter), 1);
}

TEST(PhysicsMotion, StaticColliderFollowsItsObject) {
    // A brick without a rigid body, placed again when the pool hands it out.
    World world;
    GameObject& brick = makeWall(world, "brick", {0.f, 0.f}, {0.64f, 0.64f});
    GameObject& box = makeBox(world, "box", {5.f, 0.f}, {0.64f, 0.64f}, {.velocity = {-5.f, 0.f}});
    stepPhysics(world, 1);
    // The box is at 4.9 by now and meets the moved brick at 3.64, after about 13 steps. Had the
    // collider stayed at the origin, 30 steps would bring the box only to 1.9, still short of it.
    brick.setPosition({3.f, 0.f});
    stepPhysics(world, 30);
    EXPECT_EQ(logOf(brick).count(Event::Enter), 1);
    EXPECT_GT(box.position().x, 3.f);
    EXPECT_GT(bodyOf(box).velocity().x, 0.f);
}

TEST(PhysicsMotion, KinematicBodyWithZeroVelocityStaysExactlyWherePlaced) {
    World world;
    GameObject& held = makeBox(world, "held", {0.3f, -5.93f}, {0.64f, 0.64f}, {.kinematic = true});
    makeBox(world, "bat", {0.3f, -6.6f}, {2.56f, 0.64f}, {.kinematic = true});
    for (int i = 0; i < 100; ++i) {
        const Vec2 placed{0.3f + 0.01f * static_cast<float>(i), -5.93f};
        held.setPosition(placed);
        stepPhysics(world, 1);
        // Exact equality: the position must come back from the step bit for bit, since a tiny
        // error on each step would add up to drift in an object that game code places every frame.
        // The assert stops at the first index that differs.
        ASSERT_EQ(held.position(), placed) << i;
    }
    EXPECT_TRUE(logOf(held).seen.empty());
}

TEST(PhysicsMotion, KinematicBodyMovesByItsVelocityAndIsNotPushed) {
    World world;
    GameObject& bat =
        makeBox(world, "bat", {0.f, 0.f}, {2.56f, 0.64f}, {.velocity = {0.f, 1.f}, .kinematic = true});
    GameObject& ball = makeBox(world, "ball", {0.f, 3.f}, {0.64f, 0.64f}, {.velocity = {0.f, -10.f}});
    // Half a second: the bat rises to 0.5, and the ball covers the gap of 2.36 at a closing speed
    // of 11 within about 11 steps, which leaves time for just one bounce.
    stepPhysics(world, 25);
    EXPECT_NEAR(bat.position().y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(bat.position().x, 0.f);
    EXPECT_EQ(logOf(bat).count(Event::Enter), 1);
    // An elastic bounce off a wall moving up at 1: 10 + 2 * 1.
    EXPECT_NEAR(bodyOf(ball).velocity().y, 12.f, 1e-3f);
}

TEST(PhysicsMotion, KinematicFlagSwitchesAtTheNextStep) {
    World world;
    GameObject& ball = makeBox(world, "ball", {0.f, 0.f}, {0.64f, 0.64f}, {.kinematic = true});
    GameObject& pusher =
        makeBox(world, "pusher", {-3.f, 0.f}, {0.64f, 0.64f}, {.velocity = {5.f, 0.f}, .kinematic = true});
    // In 0.8 seconds the pusher travels 4 units, from -3 to 1, right across the ball at the
    // origin.
    stepPhysics(world, 40);
    // Two kinematic bodies pass through each other.
    EXPECT_TRUE(logOf(ball).seen.empty());
    EXPECT_GT(pusher.position().x, 0.64f);
    EXPECT_FLOAT_EQ(ball.position().x, 0.f);

    // Released: now dynamic, launched by its velocity.
    RigidBody2D& body = bodyOf(ball);
    // The flag reads back at once, while the body itself changes at the next step; the velocity
    // set in between must still launch it.
    body.setKinematic(false);
    body.setVelocity({0.f, 10.f});
    EXPECT_FALSE(body.isKinematic());
    stepPhysics(world, 10);
    EXPECT_NEAR(ball.position().y, 2.f, 1e-4f);

    // Caught again: kinematic keeps its velocity, and a wall in the way no longer stops it.
    GameObject& wall = makeWall(world, "wall", {0.f, 4.f}, {4.f, 0.64f});
    body.setKinematic(true);
    // Another 0.6 seconds at the kept speed of 10 takes the ball from 2 to 8, straight through the
    // wall at 4.
    stepPhysics(world, 30);
    EXPECT_TRUE(logOf(wall).seen.empty());
    EXPECT_NEAR(ball.position().y, 8.f, 1e-3f);
}

TEST(PhysicsMotion, DeactivatedBodyLeavesTheSimulationAndComesBackWhereItsObjectIs) {
    World world;
    GameObject& ship = makeBox(world, "ship", {0.f, 0.f}, {1.28f, 1.1f}, {.velocity = {2.f, 0.f}});
    GameObject& ball = makeBox(world, "ball", {0.f, 3.f}, {0.64f, 0.64f}, {.velocity = {0.f, -10.f}});
    stepPhysics(world, 1);
    ship.setActive(false);
    // The ball passes the ship's place and ends near 3 - 41 * 0.2 = -5.2. An active ship would
    // have bounced it back up.
    stepPhysics(world, 40);
    EXPECT_NEAR(ship.position().x, 2.f * kStep, 1e-5f);  // did not move while inactive
    EXPECT_TRUE(logOf(ball).seen.empty());               // the ball fell through its place
    EXPECT_LT(ball.position().y, -4.f);

    // Moved while inactive: on return the body must start from this position, not from where it
    // left the simulation, and still have its old velocity of 2.
    ship.setPosition({5.f, 5.f});
    ship.setActive(true);
    stepPhysics(world, 1);
    EXPECT_NEAR(ship.position().x, 5.f + 2.f * kStep, 1e-5f);
    EXPECT_NEAR(ship.position().y, 5.f, 1e-5f);
}

TEST(PhysicsMotion, RestitutionOneReflectsAnAngledHitWithItsSpeed) {
    for (const float degrees : {10.f, 30.f, 45.f, 60.f, 80.f}) {
        World world;
        makeWall(world, "right", {7.32f, 0.f}, {0.64f, 40.f});
        const float a = degrees * std::numbers::pi_v<float> / 180.f;
        const Vec2 v{26.f * std::sin(a), -26.f * std::cos(a) * 0.25f};
        GameObject& ball =
            makeBox(world, "ball", {5.f, 0.f}, {0.64f, 0.64f}, {.velocity = v, .bullet = true});
        // The gap to the wall is 7 - 5.32 = 1.68. Even the slowest case, 10 degrees with about 4.5
        // along x, closes it in 0.37 of the 0.5 seconds, so each angle gets its hit.
        stepPhysics(world, 25);
        const Vec2 after = bodyOf(ball).velocity();
        EXPECT_EQ(logOf(ball).count(Event::Enter), 1) << degrees;
        EXPECT_NEAR(after.x, -v.x, 1e-2f) << degrees;
        // The speed along the wall must be unchanged, so any friction between the two would fail
        // here.
        EXPECT_NEAR(after.y, v.y, 1e-2f) << degrees;
        EXPECT_NEAR(after.length(), v.length(), 1e-2f) << degrees;
    }
}

TEST(PhysicsMotion, SlowBallsBounceToo) {
    World world;
    makeWall(world, "wall", {1.f, 0.f}, {0.64f, 4.f});
    // By default Box2D drops the bounce of impacts slower than 1 unit per second, so at 0.5 the
    // ball would stop at the wall unless that threshold is lowered.
    GameObject& ball = makeBox(world, "ball", {0.f, 0.f}, {0.64f, 0.64f}, {.velocity = {0.5f, 0.f}});
    stepPhysics(world, 100);
    EXPECT_NEAR(bodyOf(ball).velocity().x, -0.5f, 1e-3f);
}

TEST(PhysicsMotion, ColliderSizeIsInWorldUnitsAndChangesKeepTheContact) {
    World world;
    GameObject& bat = makeBox(world, "bat", {0.f, 0.f}, {1.28f, 0.64f}, {.kinematic = true});
    // Scaled by 4, the bat would reach x = 2.56 and catch the ball, whose left edge is at 1.18;
    // unscaled it ends at 0.64 and the ball falls past.
    bat.setLocalScale({4.f, 4.f});  // not applied to the collider
    GameObject& ball = makeBox(world, "ball", {1.5f, 3.f}, {0.64f, 0.64f}, {.velocity = {0.f, -10.f}});
    stepPhysics(world, 50);
    EXPECT_TRUE(logOf(ball).seen.empty()) << "a 1.28 bat does not reach x = 1.5 - 0.32";
    EXPECT_FLOAT_EQ(colliderOf(bat).size().x, 1.28f);

    // Grown while a resting box touches it: the contact carries on, no second begin.
    ball.setPosition({1.5f, 3.f});
    bodyOf(ball).setVelocity({0.f, -10.f});
    // Now the bat reaches 2.56, under the ball. With restitution 0 on both sides the ball comes to
    // rest on it, at a height of 0.32 + 0.32 = 0.64.
    colliderOf(bat).setSize({5.12f, 0.64f});
    colliderOf(ball).setRestitution(0.f);
    colliderOf(bat).setRestitution(0.f);
    stepPhysics(world, 40);
    ASSERT_EQ(logOf(ball).count(Event::Enter), 1);
    EXPECT_NEAR(ball.position().y, 0.64f, 0.02f);
    // The edge moves in to 2.5, still well under the ball, so the touch is never broken. The log
    // must gain neither an end nor a second begin.
    colliderOf(bat).setSize({5.f, 0.64f});
    stepPhysics(world, 5);
    EXPECT_EQ(logOf(ball).seen.size(), 1u);
}

TEST(PhysicsMotion, OffsetMovesTheBoxRelativeToItsObject) {
    World world;
    GameObject& walls = world.createObject("walls");
    // Two colliders on one object share its position, so only the offsets keep them apart. Their
    // inner faces are at -2.68 and 2.68, which leaves the ball's centre the range from -2.36 to
    // 2.36.
    walls.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {0.64f, 10.f}, .offset = {-3.f, 0.f}});
    walls.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {0.64f, 10.f}, .offset = {3.f, 0.f}});
    walls.addComponent<ContactLog>();
    GameObject& ball = makeBox(world, "ball", {0.f, 0.f}, {0.64f, 0.64f}, {.velocity = {10.f, 0.f}});
    stepPhysics(world, 100);
    // In two seconds the ball covers 20 units. It hits after 2.36 and then every 4.72, at 7.08,
    // 11.8 and 16.52; the fifth hit would need 21.24.
    EXPECT_EQ(logOf(ball).count(Event::Enter), 4);
    EXPECT_LT(std::abs(ball.position().x), 2.4f);
}

TEST(PhysicsMotion, DegenerateSizesAreRaisedToTheMinimum) {
    World world;
    GameObject& box = makeBox(world, "box", {0.f, 0.f}, {0.f, -1.f}, {.velocity = {1.f, 1.f}});
    BoxCollider2D& collider = colliderOf(box);
    EXPECT_EQ(collider.size(), (Vec2{kMinColliderSide, kMinColliderSide}));
    // Infinity also falls back to the minimum, not to some largest size.
    collider.setSize({NAN, INFINITY});
    EXPECT_EQ(collider.size(), (Vec2{kMinColliderSide, kMinColliderSide}));
    // Offsets are checked per component: the NaN becomes 0 and the valid 1 is kept.
    collider.setOffset({NAN, 1.f});
    EXPECT_EQ(collider.offset(), (Vec2{0.f, 1.f}));
    stepPhysics(world, 10);
    EXPECT_TRUE(std::isfinite(box.position().x) && std::isfinite(box.position().y));
    EXPECT_NEAR(box.position().x, 0.2f, 1e-4f);
}

TEST(PhysicsMotion, MassSetByHandDecidesWhoYields) {
    World world;
    GameObject& heavy =
        makeBox(world, "heavy", {0.f, 0.f}, {0.64f, 0.64f}, {.velocity = {5.f, 0.f}, .mass = 1000.f});
    GameObject& light = makeBox(world, "light", {2.f, 0.f}, {0.64f, 0.64f}, {.mass = 0.001f});
    stepPhysics(world, 40);
    // In an elastic hit the light box leaves at almost twice the heavy one's speed, 2 * 5 = 10.
    // The boxes are equal in size, so masses taken from their area would make them swap speeds
    // instead: 0 and 5.
    EXPECT_NEAR(bodyOf(heavy).velocity().x, 5.f, 0.05f);
    EXPECT_NEAR(bodyOf(light).velocity().x, 10.f, 0.05f);
    EXPECT_FLOAT_EQ(bodyOf(heavy).mass(), 1000.f);
}

TEST(PhysicsMotion, BodyUnderAScaledParentKeepsItsWorldPath) {
    World world;
    GameObject& field = world.createObject("field");
    field.setPosition({1.f, 1.f});
    field.setLocalScale({2.f, 2.f});
    GameObject& ball = world.createObject("ball", &field);
    // This is a world position, so the local one starts at (0 - 1) / 2 = -0.5. One second at world
    // speed 1 brings the ball to world x = 1, which is local 0; a velocity scaled by the parent
    // would carry it to 2.
    ball.setPosition({0.f, 0.f});
    ball.addComponent<RigidBody2D>(RigidBody2DDef{.velocity = {1.f, 0.f}});
    ball.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {0.64f, 0.64f}});
    stepPhysics(world, 50);
    EXPECT_NEAR(ball.position().x, 1.f, 1e-4f);
    EXPECT_NEAR(ball.position().y, 0.f, 1e-4f);
    EXPECT_NEAR(ball.localPosition().x, 0.f, 1e-4f);
}

TEST(PhysicsMotion, RigidBodyAddedAfterItsColliderCarriesIt) {
    World world;
    GameObject& box = world.createObject("box");
    box.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {0.64f, 0.64f}});
    box.addComponent<ContactLog>();
    GameObject& wall = makeWall(world, "wall", {3.f, 0.f}, {0.64f, 4.f});
    // Stepping first gives the lone collider a body of its own, so the rigid body has to take over
    // one that is already simulated.
    stepPhysics(world, 2);
    const int bodies = world.physics().bodyCount();

    box.addComponent<RigidBody2D>(RigidBody2DDef{.velocity = {10.f, 0.f}});
    // The wall is met after 2.36 of the 8 units travelled, so the box ends near -3.3. A collider
    // still tied to its static body would never reach the wall.
    stepPhysics(world, 40);
    EXPECT_EQ(world.physics().bodyCount(), bodies);  // the collider's own static body gave way
    EXPECT_EQ(logOf(wall).count(Event::Enter), 1);
    EXPECT_LT(box.position().x, 0.f);
}

TEST(PhysicsMotion, NonFiniteInputsAreRefused) {
    World world;
    GameObject& box = makeBox(world, "box", {0.f, 0.f}, {0.64f, 0.64f}, {.velocity = {1.f, 0.f}});
    GameObject& other = makeBox(world, "other", {0.f, 3.f}, {0.64f, 0.64f}, {.velocity = {1.f, 0.f}});
    stepPhysics(world, 1);
    const std::uint64_t steps = world.physics().stepCount();
    for (const float dt : {0.f, -0.02f, NAN, INFINITY}) world.physics().step(dt);
    EXPECT_EQ(world.physics().stepCount(), steps);

    bodyOf(box).setVelocity({NAN, 2.f});
    // One bad component zeroes the whole velocity, so the valid 2 is dropped too. This differs
    // from the collider offset, which keeps its good component.
    EXPECT_EQ(bodyOf(box).velocity(), (Vec2{0.f, 0.f}));
    other.setPosition({NAN, 0.f});
    stepPhysics(world, 10);
    EXPECT_NEAR(box.position().x, kStep, 1e-5f);
    EXPECT_TRUE(std::isfinite(other.position().x));  // the body stayed finite and moved the object back
    // The bad position is refused as a whole: y goes back to 3 and does not take the finite 0 that
    // came with the NaN.
    EXPECT_NEAR(other.position().y, 3.f, 1e-5f);
}

TEST(PhysicsMotion, DestroyedComponentsAndObjectsFreeTheirBodies) {
    World world;
    GameObject& a = makeBox(world, "a", {0.f, 0.f}, {0.64f, 0.64f}, {});
    GameObject& b = makeWall(world, "b", {3.f, 0.f}, {0.64f, 0.64f});
    stepPhysics(world, 1);
    // A rigid body and the collider on the same object share one body, so the two objects make
    // two.
    EXPECT_EQ(world.physics().bodyCount(), 2);
    a.destroy();
    b.destroy();
    // Destroyed objects are freed by the world's frame, so it has to run before the bodies are
    // counted again.
    world.frame(1.f / 60.f);
    stepPhysics(world, 1);
    EXPECT_EQ(world.physics().bodyCount(), 0);
}

TEST(PhysicsMotion, ComponentsOutlivingThePhysicsSystemAreHarmless) {
    // The world tears down its services in its own order; either order must be clean (checked under ASan).
    auto world = std::make_unique<World>();
    GameObject& box = makeBox(*world, "box", {0.f, 0.f}, {0.64f, 0.64f}, {.velocity = {1.f, 0.f}});
    makeWall(*world, "wall", {3.f, 0.f}, {0.64f, 0.64f});
    stepPhysics(*world, 5);
    EXPECT_GT(box.position().x, 0.f);
    // No check follows, because the teardown itself is the test: it runs with live components and
    // a body still in motion.
    world.reset();
}

}  // namespace
}  // namespace engine
