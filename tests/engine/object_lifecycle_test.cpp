// Lifecycle order of components and what activation, deactivation and destruction do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/world.hpp"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Records every callback with its object's name, so order across objects is visible.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    explicit Recorder(std::vector<std::string>* out) : log(out) {}
    void note(const char* what) { log->push_back(gameObject().name() + "." + what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDestroy() override { note("destroy"); }
};

constexpr float kDt = 1.f / 60.f;

TEST(ObjectLifecycle, AwakeEnableAtAddThenStartBeforeFirstUpdate) {
    std::vector<std::string> log;  // outlives the world: its teardown still reports
    World world;
    GameObject& a = world.createObject("a");
    a.addComponent<Recorder>(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable"}));
    log.clear();
    world.frame(kDt);
    world.frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.update", "a.update"}));
}

TEST(ObjectLifecycle, InactiveObjectAwakesButWaitsForActivationToEnableAndStart) {
    std::vector<std::string> log;  // outlives the world: its teardown still reports
    World world;
    GameObject& a = world.createObject("a");
    a.setActive(false);
    a.addComponent<Recorder>(&log);
    world.frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake"}));
    log.clear();
    a.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enable"}));
    world.frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enable", "a.start", "a.update"}));
}

TEST(ObjectLifecycle, InitRunsBeforeAwake) {
    World world;
    struct Wired : Component {
        int value = 0;
        int seenInAwake = -1;
        void awake() override { seenInAwake = value; }
    };
    GameObject& a = world.createObject("a");
    auto& w = a.addComponentWith<Wired>([](Wired& c) { c.value = 7; });
    EXPECT_EQ(w.seenInAwake, 7);
}

TEST(ObjectLifecycle, DeactivatingParentDisablesDescendantsPreOrderAndStopsUpdates) {
    std::vector<std::string> log;  // outlives the world: its teardown still reports
    World world;
    GameObject& root = world.createObject("root");
    GameObject& child = world.createObject("child", &root);
    GameObject& grandchild = world.createObject("grandchild", &child);
    GameObject& sibling = world.createObject("sibling", &root);
    for (GameObject* o : {&root, &child, &grandchild, &sibling}) o->addComponent<Recorder>(&log);
    sibling.setActive(false);
    world.frame(kDt);
    log.clear();

    root.setActive(false);
    // The already inactive sibling gets no second disable.
    EXPECT_EQ(log, (std::vector<std::string>{"root.disable", "child.disable", "grandchild.disable"}));
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    log.clear();
    world.frame(kDt);
    EXPECT_TRUE(log.empty());

    root.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"root.enable", "child.enable", "grandchild.enable"}));
    EXPECT_FALSE(sibling.activeInHierarchy());
}

TEST(ObjectLifecycle, DisabledComponentNeitherStartsNorUpdatesUntilEnabled) {
    std::vector<std::string> log;  // outlives the world: its teardown still reports
    World world;
    GameObject& a = world.createObject("a");
    auto& r = a.addComponent<Recorder>(&log);
    r.setEnabled(false);
    world.frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable", "a.disable"}));
    log.clear();
    r.setEnabled(true);
    world.frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enable", "a.start", "a.update"}));
}

// A scene that has been still for a while looks for nothing to start; each way of becoming active and
// enabled must still start the component at the next frame, and one that a start() wakes must not be missed.
TEST(ObjectLifecycle, AComponentWokenAfterStillFramesStartsAtTheNextFrameWhateverWokeIt) {
    std::vector<std::string> log;  // outlives the world: its teardown still reports
    World world;
    GameObject& early = world.createObject("early");  // created first, woken by a later one's start()
    early.setActive(false);
    early.addComponent<Recorder>(&log);
    GameObject& shown = world.createObject("shown");
    shown.setActive(false);
    shown.addComponent<Recorder>(&log);
    GameObject& hidden = world.createObject("hidden");
    hidden.setActive(false);
    GameObject& moved = world.createObject("moved", &hidden);
    moved.addComponent<Recorder>(&log);
    GameObject& switched = world.createObject("switched");
    auto& off = switched.addComponent<Recorder>(&log);
    off.setEnabled(false);
    struct Waker : Component {
        GameObject* target = nullptr;
        void start() override { target->setActive(true); }
    };
    GameObject& waker = world.createObject("waker");
    waker.setActive(false);
    waker.addComponentWith<Waker>([&](Waker& w) { w.target = &early; });
    for (int i = 0; i < 5; ++i) world.frame(kDt);
    log.clear();

    shown.setActive(true);
    moved.setParent(nullptr);
    off.setEnabled(true);
    waker.setActive(true);
    log.clear();
    world.frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"shown.start", "moved.start", "switched.start", "early.enable",
                                             "shown.update", "moved.update", "switched.update"}));
    log.clear();
    world.frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"early.start", "early.update", "shown.update", "moved.update",
                                             "switched.update"}));
}

TEST(ObjectLifecycle, DestroyIsDeferredHandlesDieAtOnceAndCallbacksRunAtFrameEnd) {
    std::vector<std::string> log;  // outlives the world: its teardown still reports
    World world;
    GameObject& parent = world.createObject("p");
    GameObject& child = world.createObject("c", &parent);
    parent.addComponent<Recorder>(&log);
    auto& childRecorder = child.addComponent<Recorder>(&log);
    engine::ObjectHandle handle = child.handle();
    engine::Ref<Recorder> ref(&childRecorder);
    world.frame(kDt);
    log.clear();

    parent.destroy();
    EXPECT_FALSE(handle.alive());
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.objectCount(), 2u);
    world.frame(kDt);
    // The frame still updates them; then disable and destroy run for the whole tree.
    EXPECT_EQ(log, (std::vector<std::string>{"p.update", "c.update", "p.disable", "c.disable", "p.destroy",
                                             "c.destroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_TRUE(world.roots().empty());
}

TEST(ObjectLifecycle, HandlesOfAGoneWorldReadDead) {
    engine::ObjectHandle handle;
    {
        World world;
        handle = world.createObject("a").handle();
        EXPECT_TRUE(handle.alive());
    }
    EXPECT_EQ(handle.get(), nullptr);
    World other;  // may reuse the registry slot: the serial must still differ
    other.createObject("b");
    EXPECT_EQ(handle.get(), nullptr);
}

TEST(ObjectLifecycle, ReusedSlotDoesNotReviveOldHandle) {
    World world;
    GameObject& a = world.createObject("a");
    engine::ObjectHandle old = a.handle();
    a.destroy();
    world.frame(kDt);
    GameObject& b = world.createObject("b");
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(b.handle().get(), &b);
}

}  // namespace
