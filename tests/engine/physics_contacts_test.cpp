// Tests of contact delivery: begin/end/trigger to both sides, the disable rules, and callbacks that change
// the world while contacts are being delivered.
#include "tests/engine/physics_test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using namespace physics_test;

TEST(PhysicsContacts, BoxBouncingOffWallTellsBothSidesBeginThenEnd) {
    World world;
    GameObject& wall = makeWall(world, "wall", {3.f, 0.f}, {0.64f, 4.f});
    GameObject& box = makeBox(world, "box", {0.f, 0.f}, {0.64f, 0.64f}, {.velocity = {10.f, 0.f}});
    // A disabled component on the box must not hear anything.
    ContactLog& muted = box.addComponent<ContactLog>();
    muted.setEnabled(false);

    Vec2 velocityAtEnter{};
    logOf(box).hook = [&](Event e, GameObject&) {
        if (e == Event::Enter) velocityAtEnter = bodyOf(box).velocity();
    };
    stepPhysics(world, 60);

    const std::vector<Seen> boxSaw{{Event::Enter, "wall", true}, {Event::Exit, "wall", true}};
    const std::vector<Seen> wallSaw{{Event::Enter, "box", true}, {Event::Exit, "box", true}};
    EXPECT_EQ(logOf(box).seen, boxSaw);
    EXPECT_EQ(logOf(wall).seen, wallSaw);
    EXPECT_TRUE(muted.seen.empty());
    // Contacts come after the step that solved them: the bounce is already in the velocity the game reads.
    EXPECT_LT(velocityAtEnter.x, 0.f);
    EXPECT_NEAR(bodyOf(box).velocity().x, -10.f, 1e-3f);
    EXPECT_NEAR(bodyOf(box).velocity().y, 0.f, 1e-4f);
    EXPECT_LT(box.position().x, 0.f);
}

struct TriggerCase {
    bool boxIsTrigger;
    bool wallIsTrigger;
};

class PhysicsTriggers : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(PhysicsTriggers, OverlapStartIsReportedOnceToBothAndNothingElse) {
    World world;
    GameObject& area = makeWall(world, "area", {3.f, 0.f}, {0.64f, 0.64f}, GetParam().wallIsTrigger);
    GameObject& box =
        makeBox(world, "box", {0.f, 0.f}, {0.64f, 0.64f}, {.velocity = {10.f, 0.f}}, GetParam().boxIsTrigger);
    stepPhysics(world, 60);

    EXPECT_EQ(logOf(box).seen, (std::vector<Seen>{{Event::Trigger, "area", true}}));
    EXPECT_EQ(logOf(area).seen, (std::vector<Seen>{{Event::Trigger, "box", true}}));
    // A trigger does not stop anything.
    EXPECT_FLOAT_EQ(bodyOf(box).velocity().x, 10.f);
    EXPECT_GT(box.position().x, 5.f);
}

INSTANTIATE_TEST_SUITE_P(EitherSide, PhysicsTriggers,
                         ::testing::Values(TriggerCase{false, true}, TriggerCase{true, false},
                                           TriggerCase{true, true}));

// A box resting against a wall (no bounce), so that the contact stays touching.
struct RestingPair {
    World world;
    GameObject& wall = makeWall(world, "wall", {1.f, 0.f}, {0.64f, 4.f});
    GameObject& box = makeBox(world, "box", {0.f, 0.f}, {0.64f, 0.64f}, {.velocity = {2.f, 0.f}});

    RestingPair() {
        colliderOf(wall).setRestitution(0.f);
        colliderOf(box).setRestitution(0.f);
        stepPhysics(world, 30);
    }
};

enum class SwitchOff { BoxCollider, BoxObject, BoxBody, WallCollider, WallObject };

class PhysicsSwitchOff : public ::testing::TestWithParam<SwitchOff> {};

TEST_P(PhysicsSwitchOff, WhileTouchingReportsNoEndAndComingBackBeginsAfresh) {
    RestingPair pair;
    ASSERT_EQ(logOf(pair.box).seen, (std::vector<Seen>{{Event::Enter, "wall", true}}));
    ASSERT_EQ(logOf(pair.wall).seen, (std::vector<Seen>{{Event::Enter, "box", true}}));
    logOf(pair.box).seen.clear();
    logOf(pair.wall).seen.clear();

    auto set = [&](bool on) {
        switch (GetParam()) {
            case SwitchOff::BoxCollider:
                colliderOf(pair.box).setEnabled(on);
                break;
            case SwitchOff::BoxObject:
                pair.box.setActive(on);
                break;
            case SwitchOff::BoxBody:
                bodyOf(pair.box).setEnabled(on);
                break;
            case SwitchOff::WallCollider:
                colliderOf(pair.wall).setEnabled(on);
                break;
            case SwitchOff::WallObject:
                pair.wall.setActive(on);
                break;
        }
    };
    set(false);
    stepPhysics(pair.world, 10);
    EXPECT_TRUE(logOf(pair.box).seen.empty());
    EXPECT_TRUE(logOf(pair.wall).seen.empty());

    // Still overlapping or touching when it comes back: a new contact.
    set(true);
    stepPhysics(pair.world, 2);
    EXPECT_EQ(logOf(pair.box).seen, (std::vector<Seen>{{Event::Enter, "wall", true}}));
    EXPECT_EQ(logOf(pair.wall).seen, (std::vector<Seen>{{Event::Enter, "box", true}}));
}

INSTANTIATE_TEST_SUITE_P(EachWay, PhysicsSwitchOff,
                         ::testing::Values(SwitchOff::BoxCollider, SwitchOff::BoxObject, SwitchOff::BoxBody,
                                           SwitchOff::WallCollider, SwitchOff::WallObject));

TEST(PhysicsContacts, DestroyedWhileTouchingReportsNothingMore) {
    RestingPair pair;
    logOf(pair.wall).seen.clear();
    pair.box.destroy();
    stepPhysics(pair.world, 5);
    pair.world.frame(1.f / 60.f);  // frees the box
    stepPhysics(pair.world, 5);
    EXPECT_TRUE(logOf(pair.wall).seen.empty());
}

TEST(PhysicsContacts, SwitchedOffAndOnBetweenStepsRestartsTheContact) {
    // A pooled object recycled and reused before the next step must not inherit the old contact's end.
    RestingPair pair;
    logOf(pair.wall).seen.clear();
    pair.box.setActive(false);
    pair.box.setActive(true);
    pair.box.setPosition({-3.f, 0.f});
    bodyOf(pair.box).setVelocity({0.f, 0.f});
    stepPhysics(pair.world, 5);
    EXPECT_TRUE(logOf(pair.wall).seen.empty());

    // And the reused box meets things again as a new contact.
    bodyOf(pair.box).setVelocity({5.f, 0.f});
    stepPhysics(pair.world, 50);
    EXPECT_EQ(logOf(pair.wall).seen, (std::vector<Seen>{{Event::Enter, "box", true}}));
}

// Several balls landing on the ground in the same step.
struct Landing {
    World world;
    GameObject& ground = makeWall(world, "ground", {0.f, -1.f}, {14.f, 0.64f});
    std::vector<GameObject*> balls;

    Landing() {
        for (int i = 0; i < 5; ++i) {
            balls.push_back(&makeBox(world, "ball" + std::to_string(i),
                                     {-4.f + 2.f * static_cast<float>(i), 0.f}, {0.64f, 0.64f},
                                     {.velocity = {0.f, -10.f}}));
        }
    }
    void expectEveryCallbackSawLiveObjects() {
        for (GameObject* object : balls) {
            for (const Seen& s : logOf(*object).seen) EXPECT_TRUE(s.bothLive) << object->name();
        }
        for (const Seen& s : logOf(ground).seen) EXPECT_TRUE(s.bothLive);
    }
};

TEST(PhysicsContacts, DeactivatingTheOtherObjectInACallbackIsSafe) {
    Landing landing;
    logOf(landing.ground).hook = [](Event, GameObject& other) { other.setActive(false); };
    // A second component on the ground comes after the one that removed the ball: it must not hear of it.
    ContactLog& after = landing.ground.addComponent<ContactLog>();
    stepPhysics(landing.world, 20);
    EXPECT_TRUE(after.seen.empty());

    EXPECT_EQ(logOf(landing.ground).count(Event::Enter), 5);
    EXPECT_EQ(logOf(landing.ground).count(Event::Exit), 0);
    for (GameObject* ball : landing.balls) {
        EXPECT_FALSE(ball->activeInHierarchy());
        EXPECT_EQ(logOf(*ball).count(Event::Exit), 0);
    }
    landing.expectEveryCallbackSawLiveObjects();
}

TEST(PhysicsContacts, DeactivatingItselfInACallbackStopsItsOtherContacts) {
    Landing landing;
    logOf(landing.ground).hook = [&](Event, GameObject&) { landing.ground.setActive(false); };
    stepPhysics(landing.world, 20);

    EXPECT_EQ(logOf(landing.ground).seen.size(), 1u);
    int ballsThatSawTheGround = 0;
    for (GameObject* ball : landing.balls) {
        ballsThatSawTheGround += logOf(*ball).count(Event::Enter);
        EXPECT_TRUE(ball->activeInHierarchy());
    }
    // Only a ball whose side came before the ground's can have heard of it.
    EXPECT_LE(ballsThatSawTheGround, 1);
    landing.expectEveryCallbackSawLiveObjects();
    // The step had bounced them all already; sent down again, they fall through where the ground was.
    for (GameObject* ball : landing.balls) bodyOf(*ball).setVelocity({0.f, -10.f});
    stepPhysics(landing.world, 40);
    for (GameObject* ball : landing.balls) EXPECT_LT(ball->position().y, -2.f);
    EXPECT_EQ(logOf(landing.ground).seen.size(), 1u);
}

TEST(PhysicsContacts, ObjectRecycledInsideACallbackDropsItsOtherContactsOfThatStep) {
    World world;
    GameObject& left = makeWall(world, "left", {-0.4f, 0.f}, {0.64f, 0.64f});
    GameObject& right = makeWall(world, "right", {0.4f, 0.f}, {0.64f, 0.64f});
    GameObject& ball = makeBox(world, "ball", {0.f, 0.f}, {0.64f, 0.64f}, {});
    int recycled = 0;
    auto recycle = [&](Event, GameObject& other) {
        other.setActive(false);
        other.setActive(true);
        other.setPosition({0.f, 5.f});
        bodyOf(other).setVelocity({0.f, 0.f});
        ++recycled;
    };
    logOf(left).hook = recycle;
    logOf(right).hook = recycle;
    stepPhysics(world, 1);
    EXPECT_EQ(recycled, 1);
    // The recycled ball starts clean where it was put.
    stepPhysics(world, 3);
    EXPECT_EQ(recycled, 1);
    EXPECT_FLOAT_EQ(ball.position().y, 5.f);
}

TEST(PhysicsContacts, CallbacksMayChangeSpawnAndDestroyWhileDelivering) {
    World world;
    GameObject& wall = makeWall(world, "wall", {3.f, 0.f}, {0.64f, 4.f});
    GameObject& box = makeBox(world, "box", {0.f, 0.f}, {0.64f, 0.64f}, {.velocity = {10.f, 0.f}});
    GameObject& victim = makeWall(world, "victim", {0.f, 5.f}, {1.f, 1.f});
    std::vector<GameObject*> spawned;
    logOf(wall).hook = [&](Event e, GameObject& other) {
        if (e != Event::Enter) return;
        // Enough new colliders to move the physics system's storage, and a component added to this object.
        for (int i = 0; i < 600; ++i) {
            spawned.push_back(
                &makeWall(world, "spawned", {20.f + static_cast<float>(i), 20.f}, {0.5f, 0.5f}));
        }
        wall.addComponent<ContactLog>();
        colliderOf(wall).setSize({0.64f, 8.f});
        colliderOf(wall).setTrigger(true);
        bodyOf(other).setVelocity({0.f, 3.f});
        victim.destroy();
    };
    stepPhysics(world, 1);
    const int bodiesBefore = world.physics().bodyCount();
    stepPhysics(world, 30);

    EXPECT_EQ(logOf(wall).count(Event::Enter), 1);
    // The collider became a trigger mid-contact: the pair restarts as a trigger, so no end is reported.
    EXPECT_EQ(logOf(wall).count(Event::Exit), 0);
    EXPECT_NEAR(bodyOf(box).velocity().y, 3.f, 1e-4f);
    EXPECT_EQ(world.physics().bodyCount(), bodiesBefore + 600);
    EXPECT_EQ(colliderOf(victim).fixture(), nullptr);
    EXPECT_NE(colliderOf(*spawned.back()).fixture(), nullptr);
    EXPECT_FLOAT_EQ(colliderOf(wall).size().y, 8.f);
}

TEST(PhysicsContacts, SteppingFromInsideACallbackIsIgnored) {
    World world;
    GameObject& wall = makeWall(world, "wall", {3.f, 0.f}, {0.64f, 4.f});
    makeBox(world, "box", {0.f, 0.f}, {0.64f, 0.64f}, {.velocity = {10.f, 0.f}});
    std::uint64_t stepsSeen = 0;
    logOf(wall).hook = [&](Event, GameObject&) {
        const std::uint64_t before = world.physics().stepCount();
        world.physics().step(kStep);
        stepsSeen = world.physics().stepCount() - before;
    };
    stepPhysics(world, 60);
    EXPECT_EQ(logOf(wall).count(Event::Enter), 1);
    EXPECT_EQ(stepsSeen, 0u);
}

TEST(PhysicsContacts, TriggerMadeSolidWhileOverlappingPushesTheBodyOutAndReportsAFreshContact) {
    // A one-way brick: a ball falling into the trigger turns it solid.
    World world;
    GameObject& brick = makeWall(world, "brick", {0.f, 0.f}, {1.28f, 0.64f}, true);
    GameObject& ball =
        makeBox(world, "ball", {0.f, 1.5f}, {0.64f, 0.64f}, {.velocity = {0.f, -10.f}, .bullet = true});
    logOf(brick).hook = [&](Event e, GameObject&) {
        if (e == Event::Trigger) colliderOf(brick).setTrigger(false);
    };
    stepPhysics(world, 40);

    const std::vector<Seen> brickSaw{
        {Event::Trigger, "ball", true}, {Event::Enter, "ball", true}, {Event::Exit, "ball", true}};
    EXPECT_EQ(logOf(brick).seen, brickSaw);
    EXPECT_FALSE(colliderOf(brick).isTrigger());
    EXPECT_GT(ball.position().y, 0.64f);
    EXPECT_NEAR(bodyOf(ball).velocity().y, 10.f, 1e-3f);
}

TEST(PhysicsContacts, LayerTableDecidesWhoMeets) {
    for (const bool meet : {true, false}) {
        World world;
        world.physics().setLayerCollision(1, 2, meet);
        GameObject& wall = makeWall(world, "wall", {3.f, 0.f}, {0.64f, 4.f});
        wall.setLayer(2);
        GameObject& box = world.createObject("box");
        box.setLayer(1);
        box.addComponent<RigidBody2D>(RigidBody2DDef{.velocity = {10.f, 0.f}});
        box.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {0.64f, 0.64f}});
        box.addComponent<ContactLog>();
        stepPhysics(world, 60);
        EXPECT_EQ(logOf(wall).count(Event::Enter), meet ? 1 : 0) << meet;
        EXPECT_EQ(box.position().x < 3.f, meet) << meet;
    }
}

TEST(PhysicsContacts, LayerChangesApplyAtTheNextStepAndRestartContacts) {
    RestingPair pair;
    logOf(pair.box).seen.clear();
    pair.world.physics().setLayerCollision(0, 3, false);
    pair.box.setLayer(3);
    bodyOf(pair.box).setVelocity({2.f, 0.f});
    stepPhysics(pair.world, 30);
    EXPECT_TRUE(logOf(pair.box).seen.empty());
    EXPECT_GT(pair.box.position().x, 1.f);  // walked into the wall it no longer meets

    // Changing the table itself is seen too.
    pair.box.setPosition({0.f, 0.f});
    bodyOf(pair.box).setVelocity({2.f, 0.f});
    pair.world.physics().setLayerCollision(0, 3, true);
    stepPhysics(pair.world, 30);
    EXPECT_EQ(logOf(pair.box).count(Event::Enter), 1);
    EXPECT_LT(pair.box.position().x, 1.f);
}

TEST(PhysicsContacts, KinematicBodiesMeetOnlyDynamicOnes) {
    World world;
    // Kinematic box sweeping through a static wall, a kinematic box and a resting dynamic box.
    GameObject& mover =
        makeBox(world, "mover", {0.f, 0.f}, {0.64f, 0.64f}, {.velocity = {10.f, 0.f}, .kinematic = true});
    GameObject& wall = makeWall(world, "wall", {2.f, 0.f}, {0.64f, 4.f});
    GameObject& other = makeBox(world, "kinematic", {4.f, 0.f}, {0.64f, 0.64f}, {.kinematic = true});
    GameObject& dynamic = makeBox(world, "dynamic", {6.f, 0.f}, {0.64f, 0.64f}, {});
    stepPhysics(world, 50);

    EXPECT_EQ(logOf(mover).seen,
              (std::vector<Seen>{{Event::Enter, "dynamic", true}, {Event::Exit, "dynamic", true}}));
    EXPECT_TRUE(logOf(wall).seen.empty());
    EXPECT_TRUE(logOf(other).seen.empty());
    // The kinematic box is not pushed back; the dynamic one is knocked away.
    EXPECT_FLOAT_EQ(bodyOf(mover).velocity().x, 10.f);
    EXPECT_FLOAT_EQ(other.position().x, 4.f);
    EXPECT_GT(bodyOf(dynamic).velocity().x, 10.f);
}

TEST(PhysicsContacts, ContactsArriveThroughTheWorldFrame) {
    World world;
    GameObject& wall = makeWall(world, "wall", {3.f, 0.f}, {0.64f, 4.f});
    makeBox(world, "box", {0.f, 0.f}, {0.64f, 0.64f}, {.velocity = {10.f, 0.f}});
    for (int i = 0; i < 60; ++i) world.frame(1.f / 60.f);
    EXPECT_EQ(logOf(wall).seen, (std::vector<Seen>{{Event::Enter, "box", true}, {Event::Exit, "box", true}}));
}

}  // namespace
}  // namespace engine
