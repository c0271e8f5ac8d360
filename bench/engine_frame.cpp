// Benchmark of one whole engine frame on a busy play field: 240 static bricks and the walls, 10 bouncing
// boxes, 50 running tweens and 50 waiting sequences; reports heap allocations per frame as well.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigid_body_2d.hpp"
#include "engine/spawn_pool.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "support/alloc_counter.hpp"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;

struct ContactCounter : Component {
    int contacts = 0;
    void onCollisionEnter(GameObject&) override { ++contacts; }
};

// A component that keeps one tween running on its object at all times, like a pulsing counter.
struct Pulser : Component {
    float value = 0.f;
    void start() override { pulse(); }
    void pulse() {
        world()
            .tweens()
            .value(gameObject(), 0.f, 1.f, 0.75f)
            .ease(Ease::OutBack)
            .onUpdate([this](float v) { value = v; })
            .onComplete([this] { pulse(); });
    }
};

// A component whose sequence waits on the game clock in a loop, like the controller's once-a-second tick.
struct Ticker : Component {
    int ticks = 0;
    float period = 1.f;
    void start() override { startSequence(CoTick()); }
    Sequence CoTick() {
        for (;;) {
            co_await waitSeconds(period);
            ++ticks;
            co_await nextPhysicsStep();
        }
    }
};

struct Field {
    World world;
    std::vector<ContactCounter*> balls;
    Template flash{"Flash", [](World& w) -> GameObject& {
                       GameObject& o = w.createObject("Flash");
                       o.setActive(false);
                       o.addComponent<SpriteRenderer>();
                       return o;
                   }};

    explicit Field(bool withPhysics) {
        if (withPhysics) build();
        GameObject& ui = world.createObject("UI");
        for (int i = 0; i < 50; ++i) world.createObject("Counter", &ui).addComponent<Pulser>();
        for (int i = 0; i < 50; ++i) {
            auto& t = world.createObject("Ticker").addComponent<Ticker>();
            t.period = 0.25f + 0.01f * static_cast<float>(i);
        }
        world.pool().registerTemplate(flash, 16);
        world.pool().preloadAll();
        // Warm up: vectors reach their working sizes, Box2D's block allocator fills, contacts exist.
        for (int i = 0; i < 240; ++i) world.frame(kFrame);
    }

    void build() {
        auto wall = [&](Vec2 p, Vec2 size) {
            GameObject& o = world.createObject("Wall");
            o.setPosition(p);
            o.addComponentWith<BoxCollider2D>([&](BoxCollider2D& c) { c.setSize(size); });
        };
        wall({-7.32f, 0.f}, {0.64f, 24.f});
        wall({7.32f, 0.f}, {0.64f, 24.f});
        wall({0.f, 11.52f}, {16.f, 0.64f});
        wall({0.f, -11.52f}, {16.f, 0.64f});
        // 240 bricks: 20 columns x 12 rows in the upper half.
        for (int row = 0; row < 12; ++row) {
            for (int col = 0; col < 20; ++col) {
                GameObject& brick = world.createObject("Brick");
                brick.setPosition(
                    {-6.65f + 0.7f * static_cast<float>(col), 1.f + 0.8f * static_cast<float>(row)});
                brick.addComponentWith<BoxCollider2D>([](BoxCollider2D& c) { c.setSize({0.64f, 0.32f}); });
                brick.addComponent<SpriteRenderer>();
                brick.addComponent<ContactCounter>();
            }
        }
        for (int i = 0; i < 10; ++i) {
            GameObject& ball = world.createObject("Ball");
            ball.setPosition({-5.f + static_cast<float>(i), -6.f});
            ball.addComponentWith<BoxCollider2D>([](BoxCollider2D& c) { c.setSize({0.64f, 0.64f}); });
            auto& body = ball.addComponent<RigidBody2D>();
            body.setBullet(true);
            body.setVelocity(Vec2{0.3f * static_cast<float>(i) - 1.5f, 1.f}.normalized() * 20.f);
            balls.push_back(&ball.addComponent<ContactCounter>());
        }
    }
};

int totalContacts(const Field& field) {
    int n = 0;
    for (const ContactCounter* c : field.balls) n += c->contacts;
    return n;
}

void runFrames(benchmark::State& state, Field& field, bool churn) {
    const int contactsBefore = totalContacts(field);
    const std::uint64_t before = astro::bench::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        if (churn) {
            // Effects come and go every frame, as hits do in play.
            GameObject* a = field.world.pool().spawn(field.flash);
            GameObject* b = field.world.pool().spawn(field.flash);
            if (a != nullptr) a->setActive(false);
            if (b != nullptr) b->setActive(false);
        }
        field.world.frame(kFrame);
        ++frames;
    }
    const std::uint64_t allocations = astro::bench::allocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1));
    // Shows that the balls really are bouncing among the bricks during the measurement.
    state.counters["ball_contacts_per_s"] =
        benchmark::Counter(static_cast<double>(totalContacts(field) - contactsBefore) /
                           (static_cast<double>(frames ? frames : 1) * kFrame));
    state.counters["tweens"] = static_cast<double>(field.world.tweens().activeCount());
    state.counters["sequences"] = static_cast<double>(field.world.sequences().runningCount());
}

void BM_EngineFrame(benchmark::State& state) {
    Field field(true);
    runFrames(state, field, false);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWithPoolChurn(benchmark::State& state) {
    Field field(true);
    runFrames(state, field, true);
}
BENCHMARK(BM_EngineFrameWithPoolChurn)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameNoPhysics(benchmark::State& state) {
    Field field(false);
    runFrames(state, field, false);
}
BENCHMARK(BM_EngineFrameNoPhysics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
