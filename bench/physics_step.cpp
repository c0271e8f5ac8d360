// Benchmark of one physics step on a full play field: 240 bricks, the frame walls, 10 fast balls.
#include "engine/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigid_body_2d.hpp"
#include "engine/world.hpp"

#include "support/alloc_counter.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

using namespace engine;

class Counter : public Component {
  public:
    int contacts = 0;
    void onCollisionEnter(GameObject&) override { ++contacts; }
    void onCollisionExit(GameObject&) override { ++contacts; }
    void onTriggerEnter(GameObject&) override { ++contacts; }
};

// bricksAsBodies: each brick carries a static RigidBody2D (as pooled bricks may) instead of a bare collider.
void buildField(World& world, bool bricksAsBodies) {
    auto wall = [&](Vec2 p, Vec2 size) {
        GameObject& o = world.createObject("wall");
        o.setPosition(p);
        o.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = size});
        o.addComponent<Counter>();
    };
    wall({-7.32f, 0.f}, {0.64f, 24.f});
    wall({7.32f, 0.f}, {0.64f, 24.f});
    wall({0.f, 11.52f}, {16.f, 0.64f});
    wall({0.f, -11.52f}, {16.f, 0.64f});
    // 12 x 20 bricks of 0.64 x 0.64 with a 0.12 gap, in the upper part of the field.
    for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 12; ++col) {
            GameObject& brick = world.createObject("brick");
            brick.setPosition(
                {-4.56f + 0.76f * static_cast<float>(col), 10.5f - 0.76f * static_cast<float>(row)});
            if (bricksAsBodies) brick.addComponent<RigidBody2D>(RigidBody2DDef{.isStatic = true});
            brick.addComponent<BoxCollider2D>(
                BoxCollider2DDef{.size = {0.64f, 0.64f}, .trigger = (row + col) % 7 == 0});
            brick.addComponent<Counter>();
        }
    }
    world.physics().setLayerCollision(1, 1, false);  // balls do not meet each other
    for (int i = 0; i < 10; ++i) {
        GameObject& ball = world.createObject("ball");
        ball.setLayer(1);
        ball.setPosition({-6.f + 1.3f * static_cast<float>(i), -8.f});
        const float a = 0.3f + 0.21f * static_cast<float>(i);
        const float speed = 10.f + 1.6f * static_cast<float>(i);
        ball.addComponent<RigidBody2D>(
            RigidBody2DDef{.velocity = {speed * std::sin(a), speed * std::cos(a)}, .bullet = true});
        ball.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {0.64f, 0.64f}});
        ball.addComponent<Counter>();
    }
}

void runSteps(benchmark::State& state, bool bricksAsBodies) {
    World world;
    buildField(world, bricksAsBodies);
    PhysicsSystem& physics = world.physics();
    // Warm up: Box2D's pools and our contact queue reach their working sizes.
    for (int i = 0; i < 500; ++i) physics.step(0.02f);

    const std::uint64_t allocationsBefore = astro::bench::allocationCount();
    std::uint64_t steps = 0;
    for (auto _ : state) {
        physics.step(0.02f);
        ++steps;
    }
    // Counts operator new; Box2D's own b2Alloc goes to malloc and only grows its pools while warming up.
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(astro::bench::allocationCount() - allocationsBefore) /
                           static_cast<double>(steps));
    state.counters["contacts"] = physics.contactCount();
    state.counters["bodies"] = physics.bodyCount();
}

void BM_PhysicsStepBareBricks(benchmark::State& state) {
    runSteps(state, false);
}
void BM_PhysicsStepBrickBodies(benchmark::State& state) {
    runSteps(state, true);
}

BENCHMARK(BM_PhysicsStepBareBricks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepBrickBodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
