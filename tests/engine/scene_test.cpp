// Scene loads (deferred, survivors kept, pool reset) and the lazy singleton's lookup and cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/lazy_singleton.hpp"
#include "engine/world.hpp"

namespace {

using engine::GameObject;
using engine::World;

constexpr float kDt = 1.f / 60.f;

// Each struct passes itself as the template argument, so CData and CGame have separate Instance()
// functions.
struct CData : engine::CLazySingleton<CData> {};
struct CGame : engine::CLazySingleton<CGame> {
    int id = 0;
};

TEST(Scene, LoadIsDeferredToFrameEndAndKeepsOnlySurvivors) {
    World world;
    int builds = 0;
    world.registerScene("Game", [&](World& w) {
        ++builds;
        w.createObject("board").addComponent<CGame>();
    });
    GameObject& data = world.createObject("data");
    data.addComponent<CData>();
    data.setSurvivesSceneLoad(true);
    // The child never sets the survival flag itself; it is kept because its parent is.
    world.createObject("child of data", &data);
    GameObject& splash = world.createObject("splash");
    // A handle can still be asked after the object is gone, when the reference would dangle.
    const engine::ObjectHandle splashHandle = splash.handle();

    world.loadScene("Game");
    // loadScene just records the request. The builder has not run and the old objects are alive
    // until the frame ends.
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(splashHandle.alive());
    world.frame(kDt);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(world.activeSceneName(), "Game");
    EXPECT_FALSE(splashHandle.alive());
    ASSERT_NE(world.find("data"), nullptr);
    EXPECT_NE(world.find("child of data"), nullptr);
    EXPECT_NE(world.find("board"), nullptr);
    // The survivors data and its child, plus the new board.
    EXPECT_EQ(world.objectCount(), 3u);
}

TEST(Scene, UnknownSceneIsReportedAndNothingChanges) {
    World world;
    std::vector<std::string> lines;
    // Captures the world's log, since a failed load is reported there and not through a return
    // value.
    world.log().setSink([&](std::string_view l) { lines.emplace_back(l); });
    world.createObject("keep");
    world.loadScene("Nowhere");
    world.frame(kDt);
    EXPECT_EQ(world.objectCount(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Nowhere"), std::string::npos);
}

TEST(Scene, LoadForgetsThePoolTemplatesOfThePreviousScene) {
    World world;
    engine::Template old{"Old", [](World& w) -> GameObject& { return w.createObject("old"); }};
    world.pool().registerTemplate(old, 2);
    // Creates pooled objects from the template; the count of 0 at the end shows that they went
    // with the old scene.
    world.pool().preloadAll();
    world.registerScene("Next", [](World&) {});
    world.loadScene("Next");
    world.frame(kDt);
    EXPECT_FALSE(world.pool().isRegistered(old));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(LazySingleton, FindsActiveInstanceCachesItAndSearchesAgainWhenDestroyed) {
    World world;
    EXPECT_EQ(CGame::Instance(), nullptr);  // nothing yet: the empty result is cached too

    GameObject& inactive = world.createObject("inactive");
    inactive.setActive(false);
    inactive.addComponent<CGame>().id = 1;
    GameObject& first = world.createObject("first");
    auto& one = first.addComponent<CGame>();
    one.id = 2;
    // The null found earlier must not hide a component added since.
    EXPECT_EQ(CGame::Instance(), &one);  // the inactive one is skipped

    GameObject& second = world.createObject("second");
    second.addComponent<CGame>().id = 3;
    first.setActive(false);
    EXPECT_EQ(CGame::Instance(), &one);  // cached and still existing: no new search

    // Destroying the cached instance forces a new search, without a frame in between. It passes
    // over the inactive id 1 and finds id 3.
    first.destroy();
    ASSERT_NE(CGame::Instance(), nullptr);
    EXPECT_EQ(CGame::Instance()->id, 3);
}

TEST(LazySingleton, CacheFromAPreviousWorldReadsDead) {
    {
        World world;
        world.createObject("data").addComponent<CData>();
        EXPECT_NE(CData::Instance(), nullptr);
    }
    EXPECT_EQ(CData::Instance(), nullptr);  // no current world
    World next;
    // A new world must not revive the pointer cached in the destroyed one.
    EXPECT_EQ(CData::Instance(), nullptr);
    auto& fresh = next.createObject("data").addComponent<CData>();
    EXPECT_EQ(CData::Instance(), &fresh);
}

TEST(LazySingleton, FollowsTheCurrentWorld) {
    World a;
    auto& inA = a.createObject("g").addComponent<CGame>();
    World b;  // constructed last: current
    auto& inB = b.createObject("g").addComponent<CGame>();
    EXPECT_EQ(CGame::Instance(), &inB);
    // Going back to the first world must also drop the instance cached from b, though that one is
    // still alive.
    a.frame(kDt);  // stepping a world makes it current
    EXPECT_EQ(CGame::Instance(), &inA);
}

}  // namespace
