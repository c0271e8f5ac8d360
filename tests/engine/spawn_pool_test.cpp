// Spawn pool: preload, reuse by deactivation, doubling growth, unregistered templates, scene loads.
#include <gtest/gtest.h>

#include <set>

#include "engine/game_object.hpp"
#include "engine/spawn_pool.hpp"
#include "engine/world.hpp"

namespace {

using engine::GameObject;
using engine::Template;
using engine::World;

// Counts activations, which lets a test tell an instance that was spawned from one that was only
// built.
struct Ball : engine::Component {
    int enables = 0;
    void onEnable() override { ++enables; }
};

Template ballTemplate() {
    return {"Ball", [](World& w) -> GameObject& {
                GameObject& o = w.createObject("Ball");
                // Deactivated before the component is added, so building an instance does not call
                // onEnable. The first call then comes from the spawn, which the test below relies
                // on when it expects exactly one.
                o.setActive(false);
                o.addComponent<Ball>();
                return o;
            }};
}

TEST(SpawnPool, PreloadsInactiveInstancesAndHandsOutDistinctLiveOnes) {
    World world;
    const Template ball = ballTemplate();
    world.pool().registerTemplate(ball, 3);
    world.pool().preloadAll();
    EXPECT_EQ(world.pool().instanceCount(ball), 3u);
    // The world holds nothing but the preloaded instances, so its roots are exactly the pool's
    // objects.
    for (GameObject* root : world.roots()) EXPECT_FALSE(root->activeSelf());

    // A set drops duplicates, so a size of 3 after three spawns proves that no instance was handed
    // out twice.
    std::set<GameObject*> handedOut;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = world.pool().spawn(ball);
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->activeInHierarchy());
        const Ball* component = o->getComponent<Ball>();
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->enables, 1);
        handedOut.insert(o);
    }
    EXPECT_EQ(handedOut.size(), 3u);
    EXPECT_EQ(world.pool().instanceCount(ball), 3u);  // no growth yet
}

TEST(SpawnPool, DeactivationReturnsAnInstanceAndGrowthDoubles) {
    World world;
    const Template ball = ballTemplate();
    world.pool().registerTemplate(ball, 2);
    world.pool().preloadAll();
    GameObject* a = world.pool().spawn(ball);
    GameObject* b = world.pool().spawn(ball);
    // Switching an instance off is the whole way of giving it back; there is no separate release
    // call.
    a->setActive(false);
    EXPECT_EQ(world.pool().spawn(ball), a);  // the only free one
    EXPECT_EQ(world.pool().instanceCount(ball), 2u);

    GameObject* c = world.pool().spawn(ball);  // all in play: grows 2 -> 4
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(world.pool().instanceCount(ball), 4u);
    // This takes the last free one of the four. The next spawn finds all four in play and doubles
    // the pool to 8.
    world.pool().spawn(ball);
    world.pool().spawn(ball);  // 4 in play -> 8
    EXPECT_EQ(world.pool().instanceCount(ball), 8u);
}

TEST(SpawnPool, UnregisteredTemplateYieldsNothingAndUnpreloadedOneGrowsFromZero) {
    World world;
    const Template ball = ballTemplate();
    const Template stranger = ballTemplate();
    // Nothing has been registered at this point, so the pool returns null and creates no object.
    EXPECT_EQ(world.pool().spawn(stranger), nullptr);
    // With no preload the pool holds zero instances. Doubling zero would stay at zero, so the
    // first growth has to make one.
    world.pool().registerTemplate(ball, 0);
    EXPECT_NE(world.pool().spawn(ball), nullptr);
    EXPECT_EQ(world.pool().instanceCount(ball), 1u);
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST(SpawnPool, InstanceLeftUnderARecycledParentIsTakenBackOut) {
    // An effect parented to a ball that went back to the pool is free again.
    World world;
    const Template flash = ballTemplate();
    world.pool().registerTemplate(flash, 1);
    world.pool().preloadAll();
    GameObject& ball = world.createObject("ball");
    ball.setPosition({3.f, 4.f});
    GameObject* fx = world.pool().spawn(flash);
    // The instance sits at its parent's origin, so its world position becomes (3, 4). The checks
    // below expect it to keep that place when it is taken out again.
    fx->setParent(&ball, false);
    // Only the parent is switched off. The instance is still active itself but not in the
    // hierarchy, so the pool cannot judge by activeSelf() alone which instances are free.
    ball.setActive(false);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(world.pool().spawn(flash), fx);
    EXPECT_EQ(fx->parent(), nullptr);
    EXPECT_TRUE(fx->activeInHierarchy());
    EXPECT_EQ(fx->position(), (engine::Vec2{3.f, 4.f}));
    EXPECT_EQ(world.pool().instanceCount(flash), 1u);
}

TEST(SpawnPool, SteadySpawnAndRecycleDoesNotCreateObjects) {
    World world;
    const Template ball = ballTemplate();
    world.pool().registerTemplate(ball, 4);
    world.pool().preloadAll();
    // Taken after the preload, so the four instances are part of the baseline. At most two are in
    // play in a round, so the pool has no cause to grow.
    const size_t objects = world.objectCount();
    for (int round = 0; round < 100; ++round) {
        GameObject* x = world.pool().spawn(ball);
        GameObject* y = world.pool().spawn(ball);
        x->setActive(false);
        y->setActive(false);
    }
    EXPECT_EQ(world.objectCount(), objects);
}

}  // namespace
