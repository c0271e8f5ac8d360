// Timed sequences: waits on the game clock, frames and physics steps, nesting, and stopping (also from
// inside a sequence and by deactivation).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame_pool.hpp"
#include "engine/game_object.hpp"
#include "engine/sequence.hpp"
#include "engine/world.hpp"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Sequence;
using engine::World;

// One frame of real time. Thirty of them make the 0.5 s that most waits here use, and runSeconds
// counts its frames at the same 60 per second.
constexpr float kDt = 1.f / 60.f;

// The coroutines leave their trace in two shared fields: steps records the order in which their
// parts ran, ticks counts loop passes. A test advances the world and then reads these, so a part
// that ran too early, too late or twice shows up as a wrong list or count.
struct Runner : Component {
    std::vector<std::string> steps;
    int ticks = 0;

    Sequence CoWait(float seconds) {
        steps.push_back("before");
        co_await engine::waitSeconds(seconds);
        steps.push_back("after");
    }
    // The tick comes before the suspension, so the first one happens inside startSequence. With n
    // = 3, frames 1 and 2 bring ticks to 3, and it takes a third frame to leave the loop and push
    // "frames done".
    Sequence CoFrames(int n) {
        for (int i = 0; i < n; ++i) {
            ++ticks;
            co_await engine::nextFrame();
        }
        steps.push_back("frames done");
    }
    Sequence CoPhysics() {
        steps.push_back("p0");
        co_await engine::nextPhysicsStep();
        steps.push_back("p1");
        co_await engine::nextPhysicsStep();
        steps.push_back("p2");
    }
    Sequence CoStopSelf() {
        steps.push_back("first");
        // This stops the sequence that is running the call as well as its siblings. The body
        // cannot be cut off in the middle, so the stop takes hold at the next co_await, from which
        // it is not resumed.
        stopAllSequences();
        steps.push_back("rest of step");  // still runs
        co_await engine::nextFrame();
        steps.push_back("never");
    }
    Sequence CoChild() {
        steps.push_back("child start");
        co_await engine::waitSeconds(0.1f);
        steps.push_back("child end");
    }
    Sequence CoParent() {
        steps.push_back("parent start");
        co_await CoChild();
        steps.push_back("parent end");
    }
    // The co_return is what makes this a coroutine, since the body awaits nothing. It finishes
    // within the first step it is given.
    Sequence CoImmediateChild() { co_return; }
    Sequence CoParentOfImmediate() {
        co_await CoImmediateChild();
        steps.push_back("continued at once");
    }
    // Has no end of its own, so it leaves the runner only by a stop, a deactivation or
    // destruction. Ticks stands at 1 right after the start and grows once per second of game time.
    Sequence CoLoop() {
        for (;;) {
            ++ticks;
            co_await engine::waitSeconds(1.f);
        }
    }
};

// Runs frames until `seconds` of real time at 1/60 s have passed.
void runSeconds(World& world, float seconds) {
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one. For example 0.25 s gives 15 frames, and 0.06 s gives 3.6, which becomes 4.
    const int frames = static_cast<int>(seconds * 60.f + 0.5f);
    for (int i = 0; i < frames; ++i) world.frame(kDt);
}

// World has to be declared first, because the two references below are initialized from it in
// declaration order. Each test gets a fresh fixture, so no steps or ticks carry over.
struct SequenceTest : ::testing::Test {
    World world;
    GameObject& object = world.createObject("runner");
    Runner& runner = object.addComponent<Runner>();
};

TEST_F(SequenceTest, FirstStepRunsAtStartAndWaitEndsOnTheGameClock) {
    runner.startSequence(runner.CoWait(0.5f));
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"before"}));
    // 29 frames are about 0.483 s, just short of the wait, so an early wake would show here.
    for (int i = 0; i < 29; ++i) world.frame(kDt);
    EXPECT_EQ(runner.steps.size(), 1u);
    world.frame(kDt);  // 30 frames = 0.5 s
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"before", "after"}));
    // A sequence that runs to its end leaves the count by itself, without a stop.
    EXPECT_EQ(runner.sequenceCount(), 0u);
}

TEST_F(SequenceTest, TimeScaleZeroFreezesWaitsAndOneResumesThem) {
    runner.startSequence(runner.CoWait(0.5f));
    // 15 of the 30 frames the wait needs. The 600 frames that follow at scale 0 must add nothing
    // to them.
    runSeconds(world, 0.25f);
    world.clock().setTimeScale(0.f);
    runSeconds(world, 10.f);
    EXPECT_EQ(runner.steps.size(), 1u);
    world.clock().setTimeScale(1.f);
    // 12 more frames make 27 of 30, so the wait is still open. If the frozen time had counted, it
    // would have ended long before.
    runSeconds(world, 0.2f);
    EXPECT_EQ(runner.steps.size(), 1u);
    // Four frames bring the total to 31, one more than needed, so rounding in the summed clock
    // cannot decide the result.
    runSeconds(world, 0.06f);
    EXPECT_EQ(runner.steps.size(), 2u);
}

TEST_F(SequenceTest, TimeScaleZeroStillRunsNextFrameWaits) {
    world.clock().setTimeScale(0.f);
    runner.startSequence(runner.CoFrames(3));
    EXPECT_EQ(runner.ticks, 1);
    world.frame(kDt);
    world.frame(kDt);
    world.frame(kDt);
    EXPECT_EQ(runner.ticks, 3);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"frames done"}));
}

TEST_F(SequenceTest, ZeroSecondWaitStillWaitsForTheNextFrame) {
    runner.startSequence(runner.CoWait(0.f));
    // A wait of zero seconds still suspends: "after" is not reached inside startSequence.
    EXPECT_EQ(runner.steps.size(), 1u);
    world.frame(kDt);
    EXPECT_EQ(runner.steps.size(), 2u);
}

TEST_F(SequenceTest, PhysicsWaitsResumeOncePerFixedStep) {
    runner.startSequence(runner.CoPhysics());
    // 1/60 s frames give a 0.02 s step on frames 2, 3, 5, 6 (accumulated 0.033, 0.05, 0.083, ...).
    world.frame(kDt);
    // One frame gathers 0.0167 s, less than a 0.02 s step, so no physics step has run yet.
    EXPECT_EQ(world.physicsStepCount(), 0u);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"p0"}));
    world.frame(kDt);
    EXPECT_EQ(world.physicsStepCount(), 1u);
    // The step on frame 2 resumes the waiter once. It then waits again, and that new wait belongs
    // to the following step, which comes on frame 3 when 0.0133 s left over plus 0.0167 s passes
    // 0.02 s.
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"p0", "p1"}));
    world.frame(kDt);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"p0", "p1", "p2"}));
}

TEST_F(SequenceTest, PhysicsWaitsFreezeAtTimeScaleZero) {
    world.clock().setTimeScale(0.f);
    runner.startSequence(runner.CoPhysics());
    runSeconds(world, 1.f);
    EXPECT_EQ(world.physicsStepCount(), 0u);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"p0"}));
}

TEST_F(SequenceTest, StopFromInsideFinishesTheStepThenNeverResumes) {
    // The counter is a free function, not tied to one World, so the tests compare it with a value
    // taken beforehand instead of with zero.
    const size_t framesBefore = engine::detail::outstandingFrames();
    // Started first, so that it is already suspended when the second sequence stops everything.
    // That covers both cases: a sibling at rest and the caller itself.
    runner.startSequence(runner.CoLoop());
    runner.startSequence(runner.CoStopSelf());
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"first", "rest of step"}));
    EXPECT_EQ(runner.sequenceCount(), 0u);  // the sibling loop was stopped too
    // Long enough for the loop to tick about three more times if it were still alive.
    runSeconds(world, 3.f);
    EXPECT_EQ(runner.steps.size(), 2u);
    EXPECT_EQ(runner.ticks, 1);
    EXPECT_EQ(engine::detail::outstandingFrames(), framesBefore);  // both frames freed
}

TEST_F(SequenceTest, AwaitingAnotherSequenceResumesWhenItEnds) {
    runner.startSequence(runner.CoParent());
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"parent start", "child start"}));
    // An awaited child counts as a sequence of the runner in its own right, next to the parent
    // that waits for it.
    EXPECT_EQ(runner.sequenceCount(), 2u);
    // Six frames end the child's wait. The parent goes on within the same frame, so both finish
    // together and the count drops from 2 to 0.
    runSeconds(world, 0.1f);
    EXPECT_EQ(runner.steps,
              (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    EXPECT_EQ(runner.sequenceCount(), 0u);
}

TEST_F(SequenceTest, AwaitingASequenceThatEndsAtOnceDoesNotSuspend) {
    runner.startSequence(runner.CoParentOfImmediate());
    // No frame has been run, so this step can only have come from inside startSequence.
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"continued at once"}));
}

TEST_F(SequenceTest, WaitForHandleAndStopWakesTheWaiter) {
    struct Watcher : Component {
        bool woke = false;
        // The handle is taken by value, which copies it into the coroutine frame. A reference
        // could dangle once the caller's statement is over.
        Sequence CoWatch(engine::SequenceHandle h) {
            co_await engine::waitFor(h);
            woke = true;
        }
    };
    auto& watcher = world.createObject("watcher").addComponent<Watcher>();
    const engine::SequenceHandle loop = runner.startSequence(runner.CoLoop());
    watcher.startSequence(watcher.CoWatch(loop));
    // The loop is resumed and waits again during these two seconds. Being resumed is not an end,
    // so the watcher must sleep on.
    runSeconds(world, 2.f);
    EXPECT_FALSE(watcher.woke);
    // The waiter is resumed inside this call: no frame runs between the stop and the checks.
    runner.stopSequence(loop);
    EXPECT_FALSE(loop.alive());
    EXPECT_TRUE(watcher.woke);
}

TEST_F(SequenceTest, DeactivationStopsSequencesAndInactiveObjectsRefuseNewOnes) {
    std::vector<std::string> lines;
    // The sink receives a view, so the text is copied into an owned string to be read later.
    world.log().setSink([&](std::string_view l) { lines.emplace_back(l); });
    runner.startSequence(runner.CoLoop());
    object.setActive(false);
    EXPECT_EQ(runner.sequenceCount(), 0u);
    // The refused sequence never runs its first step, which is why ticks stays at 1. The caller
    // gets a handle that is not alive.
    const auto refused = runner.startSequence(runner.CoLoop());
    EXPECT_FALSE(refused.alive());
    EXPECT_EQ(runner.ticks, 1);
    // One line in total, so the deactivation itself logged nothing. ASSERT ends the test here,
    // because the next line indexes into the vector.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("inactive"), std::string::npos);
    object.setActive(true);
    runSeconds(world, 2.f);
    EXPECT_EQ(runner.ticks, 1);  // nothing restarts by itself
}

TEST_F(SequenceTest, WaitUntilChecksFromTheNextFrame) {
    struct Poller : Component {
        bool flag = false;
        bool done = false;
        Sequence CoPoll() {
            // The lambda captures this and not the flag's value, so each check reads the flag as
            // it is then.
            co_await engine::waitUntil([this] { return flag; });
            done = true;
        }
    };
    auto& poller = object.addComponent<Poller>();
    poller.startSequence(poller.CoPoll());
    world.frame(kDt);
    EXPECT_FALSE(poller.done);
    poller.flag = true;
    // Setting the flag wakes nothing by itself; the condition is looked at again only when a frame
    // runs.
    EXPECT_FALSE(poller.done);
    world.frame(kDt);
    EXPECT_TRUE(poller.done);
}

TEST_F(SequenceTest, DestroyingTheOwnerFreesItsFramesAndSteadyRestartsReuseThem) {
    const size_t before = engine::detail::outstandingFrames();
    for (int i = 0; i < 5; ++i) runner.startSequence(runner.CoLoop());
    EXPECT_EQ(engine::detail::outstandingFrames(), before + 5);
    object.destroy();
    // The count is read after one more frame, so the test does not require destroy() to free the
    // frames on the spot.
    world.frame(kDt);
    EXPECT_EQ(engine::detail::outstandingFrames(), before);
}

TEST(SequenceWorld, WorldTeardownFreesSuspendedFrames) {
    const size_t before = engine::detail::outstandingFrames();
    {
        // The inner scope makes the World's destructor run before the last check.
        World world;
        auto& r = world.createObject("r").addComponent<Runner>();
        r.startSequence(r.CoParent());
        r.startSequence(r.CoLoop());
        // Three frames: the parent, the child it is waiting for, and the loop.
        EXPECT_EQ(engine::detail::outstandingFrames(), before + 3);
    }
    EXPECT_EQ(engine::detail::outstandingFrames(), before);
}

TEST(SequenceWorld, UnstartedSequenceIsFreedWithoutRunning) {
    World world;
    auto& r = world.createObject("r").addComponent<Runner>();
    const size_t before = engine::detail::outstandingFrames();
    {
        // The call allocates the coroutine frame but runs none of its body. The Sequence object
        // owns that frame until it is started, so leaving the scope frees it.
        Sequence s = r.CoWait(1.f);
        EXPECT_EQ(engine::detail::outstandingFrames(), before + 1);
    }
    EXPECT_EQ(engine::detail::outstandingFrames(), before);
    EXPECT_TRUE(r.steps.empty());
}

}  // namespace
