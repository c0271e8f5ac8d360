// The order of one frame, the fixed physics step with its cap, and what time scale 0 stops.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Sequence;
using engine::World;

// Drives whole engine frames by hand and judges them by a shared log of strings. Probe appends a
// word from its callbacks and sequences, FrameTest owns the world, the log and one Probe, and the
// tests compare the log or the physics step count after a chosen number of frames. Frames last
// 1/60 s against a physics step of 0.02 s, so the first frame makes no step and the second makes
// step 1. The last test boils each seeded world's run down to one number and compares replays, on
// parallel threads too.
constexpr float kDt = 1.f / 60.f;

struct Probe : Component {
    std::vector<std::string>* log = nullptr;
    bool pointerSeen = false;
    void start() override { log->push_back("start"); }
    void update() override {
        log->push_back("update");
        pointerSeen = world().input().pointerHeld;
    }
    void Call() { log->push_back("delayed call"); }
    static constexpr engine::MessageHandler<Probe> kMessages[] = {{"Call", &Probe::Call}};
    ENGINE_MESSAGES(kMessages)

    Sequence CoPhysics() {
        for (;;) {
            co_await engine::nextPhysicsStep();
            // The count already includes the step just delivered, so the first entry reads 1.
            log->push_back("physics step " + std::to_string(world().physicsStepCount()));
        }
    }
    Sequence CoFrame() {
        co_await engine::nextFrame();
        log->push_back("sequence");
    }
    Sequence CoNested() {
        co_await engine::nextPhysicsStep();
        log->push_back("outer after step " + std::to_string(world().physicsStepCount()));
        // Runs while step k is still being delivered, so CoInner begins its wait before that
        // delivery is over.
        startSequence(CoInner());
    }
    Sequence CoInner() {
        // Started while step k is being delivered: resumes after step k + 1, not k.
        co_await engine::nextPhysicsStep();
        log->push_back("inner after step " + std::to_string(world().physicsStepCount()));
    }
};

struct FrameTest : ::testing::Test {
    // Declared before the world and so destroyed after it: the probe's pointer to it holds for the
    // world's whole life.
    std::vector<std::string> log;
    World world;
    GameObject& object = world.createObject("probe");
    Probe& probe = object.addComponentWith<Probe>([this](Probe& p) { p.log = &log; });
};

TEST_F(FrameTest, OneFrameRunsPhysicsStartsUpdatesSequencesCallsTweensInThatOrder) {
    world.frame(kDt);  // start runs; accumulator at 1/60 s
    log.clear();
    probe.startSequence(probe.CoPhysics());
    probe.startSequence(probe.CoFrame());
    probe.invoke("Call", 0.f);
    world.tweens().value(object, 0.f, 1.f, 1.f).onUpdate([this](float) {
        // Repeated tween callbacks collapse into one entry, so the test checks their place in the
        // frame and not their number.
        if (log.empty() || log.back() != "tween") log.emplace_back("tween");
    });
    world.frame(kDt);
    EXPECT_EQ(log,
              (std::vector<std::string>{"physics step 1", "update", "sequence", "delayed call", "tween"}));
}

TEST_F(FrameTest, FixedStepsFollowGameTimeAndACapBoundsASlowFrame) {
    probe.startSequence(probe.CoPhysics());
    for (int i = 0; i < 60; ++i) world.frame(kDt);
    EXPECT_EQ(world.physicsStepCount(), 50u);  // one second of 0.02 s steps
    world.frame(1.f);                          // a one-second hitch
    EXPECT_EQ(world.physicsStepCount(), 50u + static_cast<unsigned>(engine::kMaxStepsPerFrame));
    // Two frames add 0.033 s to a remainder below 0.02 s, which is two steps at most.
    world.frame(kDt);
    world.frame(kDt);
    // The backlog was dropped: afterwards steps run at the normal rate again, not 45 at once.
    EXPECT_LE(world.physicsStepCount(), 57u);
    world.clock().setTimeScale(0.5f);
    const uint64_t before = world.physicsStepCount();
    for (int i = 0; i < 60; ++i) world.frame(kDt);
    // Sixty frames at half speed are 0.5 s of game time, or 25 steps; the remainder carried in can
    // shift that by one.
    EXPECT_NEAR(static_cast<double>(world.physicsStepCount() - before), 25.0, 1.0);
}

TEST_F(FrameTest, TimeScaleZeroKeepsUpdatesAndInputButStopsTheClockAndPhysics) {
    world.frame(kDt);
    world.clock().setTimeScale(0.f);
    const double time = world.clock().time();
    log.clear();
    world.input().pointerHeld = true;
    for (int i = 0; i < 10; ++i) world.frame(kDt);
    EXPECT_EQ(log.size(), 10u);
    EXPECT_TRUE(probe.pointerSeen);
    EXPECT_EQ(world.clock().time(), time);
    EXPECT_EQ(world.clock().deltaTime(), 0.f);
    EXPECT_FLOAT_EQ(world.clock().unscaledDeltaTime(), kDt);
    // The one frame at normal speed left only 1/60 s in the accumulator, less than a step.
    EXPECT_EQ(world.physicsStepCount(), 0u);
}

TEST_F(FrameTest, ASequenceStartedDuringAStepWaitsForTheFollowingStep) {
    probe.startSequence(probe.CoNested());
    for (int i = 0; i < 6; ++i) world.frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "outer after step 1", "update",
                                             "inner after step 2", "update", "update", "update", "update"}));
}

// One world per thread: each has its own current world, singletons, frame pool and effects.
struct Spinner : Component {
    uint64_t sum = 0;
    void start() override { startSequence(CoSpin()); }
    Sequence CoSpin() {
        for (;;) {
            co_await engine::waitSeconds(world().random().range(0.f, 0.1f));
            // Multiplying first makes the order of draws count: 5 then 7 gives 5 * 31 + 7 = 162, 7
            // then 5 gives 222. Overflow just wraps, as the type is unsigned.
            sum = sum * 31 + static_cast<uint64_t>(world().random().range(0, 1000));
            // Waits last up to 0.1 s and the tween 0.05 s, so this increment may land before or
            // after the next draw. Before it, the 1 is multiplied by 31, so a shift in timing
            // changes the sum as well.
            world().tweens().value(gameObject(), 0.f, 1.f, 0.05f).onComplete([this] { ++sum; });
        }
    }
};

uint64_t runSeeded(uint64_t seed) {
    World world;
    world.random().seed(seed);
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 20; ++i) spinners.push_back(&world.createObject("s").addComponent<Spinner>());
    for (int i = 0; i < 600; ++i) world.frame(kDt);
    uint64_t total = 0;
    for (const Spinner* s : spinners) total = total * 17 + s->sum;
    return total;
}

TEST(WorldThreads, SeededWorldsReplayExactlyAlsoOnParallelThreads) {
    const uint64_t expected = runSeeded(99);
    EXPECT_EQ(runSeeded(99), expected);
    EXPECT_NE(runSeeded(100), expected);
    // Sized before the threads start, so the vector never reallocates and each thread writes only
    // its own element.
    std::vector<uint64_t> results(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&results, i] { results[i] = runSeeded(99); });
    for (auto& t : threads) t.join();
    for (uint64_t r : results) EXPECT_EQ(r, expected);
}

}  // namespace
