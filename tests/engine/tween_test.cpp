// Tweens: ease curves at telling points, value/move/scale/alpha tweens, delay, cancel and lifetime rules.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ease.hpp"
#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Vec2;
using engine::World;

// The frame length behind all the counts below: 30 frames are 0.5 s and 6 frames are 0.1 s.
constexpr float kDt = 1.f / 60.f;

TEST(EaseCurves, EndpointsAndShapes) {
    for (const auto& curve : engine::easeCurves()) {
        SCOPED_TRACE(std::string(curve.name));
        // The start has a wider tolerance than the end, because an exponential curve of the form
        // 2^(10(t-1)) does not reach zero: at t = 0 it gives 2^-10, about 0.00098.
        EXPECT_NEAR(curve.fn(0.f), 0.f, 1e-3f);
        EXPECT_NEAR(curve.fn(1.f), 1.f, 1e-6f);
        // Compared exactly, since both ways must lead to the same function for a curve.
        EXPECT_EQ(engine::applyEase(curve.ease, 0.5f), curve.fn(0.5f));
    }
    struct Point {
        Ease ease;
        float t;
        float expected;
    };
    // The in and out forms mirror each other: out(t) = 1 - in(1 - t). So OutBack at 0.8 is 1 +
    // 0.0464506, from InBack at 0.2, and OutExpo at 0.5 is 1 - 0.03125.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InCirc, 0.5f, 0.1339746f},  // 1 - sqrt(0.75)
        {Ease::InBack, 0.2f, -0.0464506f},                                    // below 0 early: the wind-up
        {Ease::OutBack, 0.8f, 1.0464506f},                                    // above 1 late: the overshoot
        {Ease::InExpo, 0.5f, 0.03125f},                                       // 2^-5
        {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const Point& p : points) {
        // The number of the curve is printed on failure, as a scoped enum has no stream output of
        // its own.
        EXPECT_NEAR(engine::applyEase(p.ease, p.t), p.expected, 1e-5f) << static_cast<int>(p.ease);
    }
    // Out-back peaks near 1.1 and in-back dips near -0.1.
    float peak = 0.f;
    float dip = 0.f;
    // Samples in steps of 0.01 can miss the true extremes slightly, which the tolerance of 0.01
    // below absorbs.
    for (int i = 0; i <= 100; ++i) {
        peak = std::max(peak, engine::applyEase(Ease::OutBack, static_cast<float>(i) / 100.f));
        dip = std::min(dip, engine::applyEase(Ease::InBack, static_cast<float>(i) / 100.f));
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_NEAR(dip, -0.1f, 0.01f);
}

struct TweenTest : ::testing::Test {
    World world;
    GameObject& object = world.createObject("o");
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kDt);
    }
};

TEST_F(TweenTest, ValueTweenReportsEveryFrameAndCompletesOnceAtTheEnd) {
    std::vector<float> values;
    int completions = 0;
    // The callbacks hold references to the two locals above, so those must outlive the tween. It
    // ends within this test.
    world.tweens()
        .value(object, 1.f, 0.f, 0.5f)
        .onUpdate([&](float v) { values.push_back(v); })
        .onComplete([&] { ++completions; });
    frames(29);
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(values.size(), 30u);
    // The first report comes after one frame of progress, not at the start value: 1/60 s of 0.5 s
    // is 1/30 of the way from 1 to 0. The 15th report, values[14], is then halfway.
    EXPECT_NEAR(values.front(), 1.f - 1.f / 30.f, 1e-4f);
    EXPECT_NEAR(values[14], 0.5f, 1e-4f);
    // The last report is the exact target, so callers need not correct a remainder after
    // completion.
    EXPECT_FLOAT_EQ(values.back(), 0.f);
    frames(10);
    EXPECT_EQ(values.size(), 30u);
    EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, MoveReadsItsStartWhenTheDelayEnds) {
    object.setPosition({1.f, 1.f});
    world.tweens().moveLocal(object, {3.f, 1.f}, 0.5f).delay(0.5f).ease(Ease::OutBack);
    frames(15);
    // Had the start been read when the tween was made, the object would return to x = 1 as the
    // delay ends. The check 15 frames later expects it still at 2.
    object.setLocalPosition({2.f, 1.f});  // moved during the delay: the tween starts from here
    frames(15);
    EXPECT_NEAR(object.localPosition().x, 2.f, 1e-4f);
    // 24 of 30 frames. OutBack gives about 1.046 there, so x is near 2 + 1.046 = 3.046, beyond the
    // target of 3.
    frames(24);                                // t = 0.8 of the move
    EXPECT_GT(object.localPosition().x, 3.f);  // out-back overshoots
    frames(6);
    EXPECT_FLOAT_EQ(object.localPosition().x, 3.f);
}

TEST_F(TweenTest, WorldMoveUnderAScaledParent) {
    GameObject& parent = world.createObject("parent");
    parent.setLocalScale({2.f, 2.f});
    parent.setPosition({10.f, 0.f});
    GameObject& child = world.createObject("child", &parent);
    world.tweens().move(child, {14.f, 2.f}, 0.1f);
    frames(6);
    EXPECT_EQ(child.position(), (Vec2{14.f, 2.f}));
    // The local target follows from the parent's transform: (14 - 10) / 2 = 2 and (2 - 0) / 2 = 1.
    EXPECT_EQ(child.localPosition(), (Vec2{2.f, 1.f}));
}

TEST_F(TweenTest, ScaleAxesAndAlpha) {
    auto& renderer = object.addComponent<engine::SpriteRenderer>();
    renderer.setColor({0.2f, 0.4f, 0.6f, 1.f});
    // Both axis tweens run on one object at once, so each must write only its own axis or it would
    // undo the other. In the same way the alpha tween must leave red, green and blue as they are.
    world.tweens().scaleX(object, 1.15f, 0.1f);
    world.tweens().scaleY(object, 0.85f, 0.1f);
    world.tweens().alpha(object, 0.f, 0.1f);
    frames(6);
    EXPECT_FLOAT_EQ(object.localScale().x, 1.15f);
    EXPECT_FLOAT_EQ(object.localScale().y, 0.85f);
    EXPECT_EQ(renderer.color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.f}));
}

TEST_F(TweenTest, CancelDropsEveryTweenOfTheObjectWithoutCompletions) {
    GameObject& other = world.createObject("other");
    int completions = 0;
    world.tweens().value(object, 0.f, 1.f, 0.2f).onComplete([&] { ++completions; });
    world.tweens().scale(object, {2.f, 2.f}, 0.2f).onComplete([&] { ++completions; });
    // Adds 10 instead of 1, so the total tells whose completion ran: exactly 10 means the other
    // object's alone.
    world.tweens().value(other, 0.f, 1.f, 0.2f).onComplete([&] { completions += 10; });
    frames(3);
    world.tweens().cancel(object);
    EXPECT_EQ(world.tweens().count(object), 0u);
    // Three of twelve frames in, the scale is somewhere between start and target. A cancel leaves
    // it there, neither jumping to the end nor going back.
    const Vec2 scaleAtCancel = object.localScale();
    frames(30);
    EXPECT_EQ(completions, 10);
    EXPECT_EQ(object.localScale(), scaleAtCancel);
}

TEST_F(TweenTest, TimeScaleZeroFreezesAndDeactivationDoesNotCancel) {
    std::vector<float> values;
    world.tweens().value(object, 0.f, 1.f, 0.5f).onUpdate([&](float v) { values.push_back(v); });
    frames(3);
    world.clock().setTimeScale(0.f);
    frames(100);
    // While time stands still the update callback is not called at all, not even with an unchanged
    // value.
    EXPECT_EQ(values.size(), 3u);
    world.clock().setTimeScale(1.f);
    object.setActive(false);
    // 3 + 27 frames complete the 0.5 s, although the object is inactive for the second part.
    frames(27);
    EXPECT_FLOAT_EQ(values.back(), 1.f);
}

TEST_F(TweenTest, DestroyedObjectDropsItsTweens) {
    int updates = 0;
    world.tweens().value(object, 0.f, 1.f, 1.f).onUpdate([&](float) { ++updates; });
    frames(2);
    object.destroy();
    frames(5);
    EXPECT_EQ(updates, 2);  // its handle died with destroy(), so not even that frame's update runs
    EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayCancelThemselvesAndStartNewTweens) {
    // The bat's width animation: each update cancels all tweens of the object and starts a new one.
    int restarts = 0;
    struct Chain {
        World* world;
        GameObject* object;
        int* restarts;
        void start() {
            // The callback captures this, so the chain must stay at one address while its tweens
            // run. It also calls start() after cancelling the tween it belongs to, which requires
            // the running callback to survive that cancel.
            world->tweens().value(*object, 0.f, 1.f, 0.05f).onUpdate([this](float) {
                if (*restarts < 20) {
                    ++*restarts;
                    world->tweens().cancel(*object);
                    start();
                }
            });
        }
    } chain{&world, &object, &restarts};
    chain.start();
    // Each frame gives one update and so one restart, 20 in all. The last tween is then left alone
    // and ends after its own 3 frames, well within the 30.
    frames(30);
    EXPECT_EQ(restarts, 20);
    EXPECT_EQ(world.tweens().activeCount(), 0u);

    int second = 0;
    // With a duration of zero the tween still completes in a frame and not inside this call, so
    // there is time to attach the callback.
    world.tweens().value(object, 0.f, 1.f, 0.f).onComplete([&] {
        world.tweens().value(object, 0.f, 1.f, 0.f).onComplete([&] { ++second; });
    });
    frames(1);
    EXPECT_EQ(second, 0);  // a tween made during the pass starts moving next frame
    frames(1);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenTest, BuilderOfAFinishedTweenIsInert) {
    engine::Tween t = world.tweens().value(object, 0.f, 1.f, 0.f);
    frames(1);
    EXPECT_FALSE(t.alive());
    int calls = 0;
    world.tweens().value(object, 0.f, 1.f, 1.f);  // may reuse the record
    // The old builder must recognize that its tween is over even if the record now serves another
    // one. Otherwise these two calls would add a callback to the new tween and cancel it.
    t.onUpdate([&](float) { ++calls; });
    t.cancel();
    frames(2);
    EXPECT_EQ(calls, 0);
    // The newer tween is still running, 2 frames into its 60, so the cancel did not reach it.
    EXPECT_EQ(world.tweens().activeCount(), 1u);
}

}  // namespace
