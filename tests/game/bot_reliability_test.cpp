// The bot plays every built-in level headless while a watcher checks the rules of play on every physics
// step: ball speeds, the play field's bounds, the registry against what is active, and the pool's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/world.hpp"
#include "game/ball.hpp"
#include "game/bat.hpp"
#include "game/brick.hpp"
#include "game/bullet.hpp"
#include "game/game.hpp"
#include "game/levels/levels.hpp"
#include "game/scene/scene_assets.hpp"
#include "game/session/play_session.hpp"
#include "game/spaceship.hpp"

namespace {

constexpr double kLevelCap = 600.0;  // game seconds before a level counts as stalled
constexpr float kTolerance = 0.05f;

/// Checks the rules after every physics step and keeps the first few violations.
class RuleWatcher : public engine::Component {
  public:
    std::vector<std::string> violations;
    uint64_t steps = 0;

    void start() override { startSequence(CoWatch()); }

    engine::Sequence CoWatch() {
        for (;;) {
            co_await engine::nextPhysicsStep();
            Check();
        }
    }

  private:
    enum class Kind { BALL, BAT, BRICK, BULLET, SPACESHIP };
    struct PlayObject {
        const engine::GameObject* object;
        Kind kind;
        const void* listedAs;  // the component as its list holds it
    };
    static const char* KindName(Kind kind) {
        static constexpr const char* kNames[] = {"ball", "bat", "brick", "bullet", "spaceship"};
        return kNames[static_cast<int>(kind)];
    }

    // The pooled play objects, found again only when the pool has grown: looking them up on every step
    // would cost more than the play itself.
    void FindPlayObjects() {
        playObjects_.clear();
        for (const engine::GameObject* root : world().roots()) {
            Add(root, Kind::BALL, root->getComponent<CBall>());
            Add(root, Kind::BAT, root->getComponent<CBat>());
            Add(root, Kind::BRICK, root->getComponent<CBrick>());
            Add(root, Kind::BULLET, root->getComponent<CBullet>());
            Add(root, Kind::SPACESHIP, root->getComponent<CSpaceship>());
        }
        rootsSeen_ = world().roots().size();
    }

    template <class T>
    void Add(const engine::GameObject* root, Kind kind, const T* component) {
        if (component != nullptr) playObjects_.push_back({root, kind, static_cast<const void*>(component)});
    }

    // The list's entries, sorted for lookups (the vector is kept, so a step does not allocate).
    template <class T>
    static void Sorted(const std::vector<T*>& list, std::vector<const void*>& out) {
        out.assign(list.begin(), list.end());
        std::sort(out.begin(), out.end());
    }

    std::vector<PlayObject> playObjects_;
    std::vector<const void*> listed_[5];  // by Kind
    size_t rootsSeen_ = 0;

    template <class... A>
    void Fail(const char* format, A... args) {
        if (violations.size() >= 8) return;
        char text[256];
        std::snprintf(text, sizeof(text), format, args...);
        violations.emplace_back(text);
    }

    void Check() {
        ++steps;
        const CGame* game = CGame::Instance();
        if (game == nullptr) return;
        const double t = world().clock().time();
        for (const CBall* ball : game->listBalls) {
            const engine::Vec2 p = ball->position();
            if (std::fabs(p.x) > 7.0f - 0.32f + kTolerance || p.y > 10.5f - 0.32f + kTolerance ||
                p.y < -9.0f - 0.64f)
                Fail("t %.2f: ball at (%.2f, %.2f)", t, p.x, p.y);
            if (ball->stuck()) continue;
            const float speed = ball->velocity().length();
            if (speed < CBall::SPEED_MIN - kTolerance || speed > CBall::SPEED_MAX + kTolerance)
                Fail("t %.2f: ball speed %.3f", t, speed);
        }
        for (const CBullet* bullet : game->listBullets) {
            const engine::Vec2 p = bullet->gameObject().position();
            if (std::fabs(p.x) > 7.0f || p.y > 10.5f || p.y < -7.0f)
                Fail("t %.2f: bullet at (%.2f, %.2f)", t, p.x, p.y);
        }
        for (const CSpaceship* ship : game->listSpaceships) {
            const engine::Vec2 p = ship->gameObject().position();
            // The bat can squeeze a ship part way into a wall; it must never get through.
            if (std::fabs(p.x) > 7.0f || p.y > 13.0f + kTolerance || p.y < -9.0f - 1.1f)
                Fail("t %.2f: ship at (%.2f, %.2f)", t, p.x, p.y);
        }
        // Listed means active, and every active play object is listed.
        if (world().roots().size() != rootsSeen_) FindPlayObjects();
        Sorted(game->listBalls, listed_[static_cast<int>(Kind::BALL)]);
        Sorted(game->listBats, listed_[static_cast<int>(Kind::BAT)]);
        Sorted(game->listBricks, listed_[static_cast<int>(Kind::BRICK)]);
        Sorted(game->listBullets, listed_[static_cast<int>(Kind::BULLET)]);
        Sorted(game->listSpaceships, listed_[static_cast<int>(Kind::SPACESHIP)]);
        for (const PlayObject& o : playObjects_) {
            const bool active = o.object->activeInHierarchy();
            const std::vector<const void*>& list = listed_[static_cast<int>(o.kind)];
            const bool listed = std::binary_search(list.begin(), list.end(), o.listedAs);
            if (active != listed)
                Fail("t %.2f: %s active %d but listed %d", t, KindName(o.kind), active, listed);
        }
    }
};

struct LevelRun {
    int32_t level = 0;
    uint64_t seed = 0;
    LevelResult result = LevelResult::NONE;
    double seconds = 0.0;
    int32_t score = 0;
    std::vector<std::string> problems;
};

struct RunPlan {
    int32_t level = 0;
    uint64_t seed = 0;
};

/// Pool sizes per template, in registration order.
std::vector<size_t> PoolSizes(engine::World& world) {
    std::vector<size_t> sizes;
    const engine::GameObject* root = world.find("Game");
    const CSceneAssets* assets = root == nullptr ? nullptr : root->getComponent<CSceneAssets>();
    if (assets == nullptr) return sizes;
    for (const CSceneAssets::Registered& entry : assets->RegisteredTemplates())
        sizes.push_back(world.pool().instanceCount(*entry.tmpl));
    return sizes;
}

/// Plays the runs one after another in one world, as a player going through the map would, each with its
/// seed drawn afresh so that it plays as `astrobrick --headless --autoplay --level L --seed S` does.
void PlayLevels(const std::vector<RunPlan>& plans, std::vector<LevelRun>& out) {
    SessionOptions options;
    options.autoplay = true;
    options.maxGameSeconds = kLevelCap;
    options.seed = plans.front().seed;
    options.nLevel = plans.front().level;
    CPlaySession session(options);
    if (!session.Start()) {
        LevelRun failed;
        failed.problems.push_back("the scene did not start");
        out.push_back(failed);
        return;
    }
    engine::GameObject* root = session.world().find("Game");
    RuleWatcher& watcher = root->addComponent<RuleWatcher>();
    std::vector<size_t> poolAfterFirst;
    for (size_t i = 0; i < plans.size(); ++i) {
        if (i > 0) session.Restart(plans[i].level, plans[i].seed);
        session.RunToEnd();
        LevelRun run;
        run.level = plans[i].level;
        run.seed = plans[i].seed;
        run.result = session.result();
        run.seconds = session.gameSeconds();
        run.score = session.score();
        run.problems = watcher.violations;
        watcher.violations.clear();
        const std::vector<size_t> pool = PoolSizes(session.world());
        if (i == 0) {
            poolAfterFirst = pool;
        } else if (pool != poolAfterFirst) {
            run.problems.push_back("the spawn pool grew");
            poolAfterFirst = pool;
        }
        out.push_back(run);
    }
}

/// Seeds from ASTRO_SOAK_SEEDS ("1-60" or "3,8,20"), or none.
std::vector<uint64_t> SoakSeeds() {
    const char* text = std::getenv("ASTRO_SOAK_SEEDS");
    std::vector<uint64_t> seeds;
    if (text == nullptr) return seeds;
    const std::string list(text);
    size_t at = 0;
    while (at < list.size()) {
        const size_t comma = std::min(list.find(',', at), list.size());
        const std::string item = list.substr(at, comma - at);
        const size_t dash = item.find('-');
        const uint64_t first = std::strtoull(item.c_str(), nullptr, 10);
        const uint64_t last =
            dash == std::string::npos ? first : std::strtoull(item.c_str() + dash + 1, nullptr, 10);
        for (uint64_t seed = first; seed <= last; ++seed) seeds.push_back(seed);
        at = comma + 1;
    }
    return seeds;
}

/// Every built-in level with three seeds: 8 and 20 found the ball frozen in one-way bricks, which 7 did not.
/// Under the sanitizers play is several times slower, so those builds play a spread (every fourth level and
/// those where a new kind first appears, with seeds 8 and 20); ASTRO_ALL_LEVELS=1 plays all of them there
/// too:
///   ASTRO_ALL_LEVELS=1 build-sanitize/tests/test_game --gtest_filter='BotReliability*'
/// The longer soak (tools/soak.sh) sets ASTRO_SOAK_SEEDS to play every level with many seeds instead.
std::vector<RunPlan> RunsToPlay(bool soak) {
#if defined(__SANITIZE_ADDRESS__)
    const char* all = std::getenv("ASTRO_ALL_LEVELS");
    const bool everything = soak || (all != nullptr && std::string(all) == "1");
#else
    const bool everything = true;
#endif
    std::vector<uint64_t> seeds = soak ? SoakSeeds() : std::vector<uint64_t>{7, 8, 20};
    if (!everything) seeds = {8, 20};  // the spread keeps the two seeds that found a fault
    std::vector<RunPlan> runs;
    for (uint64_t seed : seeds) {
        for (int32_t level = 1; level <= 60; ++level) {
            const bool firstOfAKind =
                level == 14 || level == 22 || level == 27 || level == 40 || level == 57 || level == 59;
            if (everything || level % 4 == 1 || firstOfAKind) runs.push_back({level, seed});
        }
    }
    return runs;
}

unsigned Threads(bool soak) {
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    if (const char* text = std::getenv("ASTRO_SOAK_THREADS"); soak && text != nullptr)
        return std::max(1u, static_cast<unsigned>(std::strtoul(text, nullptr, 10)));
    return std::min(8u, hardware);
}

std::vector<LevelRun> PlayAll(const std::vector<RunPlan>& all, unsigned threads) {
    std::vector<std::vector<RunPlan>> shares(threads);
    for (size_t i = 0; i < all.size(); ++i) shares[i % threads].push_back(all[i]);
    std::vector<std::vector<LevelRun>> results(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        if (shares[t].empty()) continue;
        workers.emplace_back([&, t] { PlayLevels(shares[t], results[t]); });
    }
    for (std::thread& worker : workers) worker.join();
    std::vector<LevelRun> runs;
    for (const auto& share : results) runs.insert(runs.end(), share.begin(), share.end());
    std::sort(runs.begin(), runs.end(), [](const LevelRun& a, const LevelRun& b) {
        return a.level != b.level ? a.level < b.level : a.seed < b.seed;
    });
    return runs;
}

bool Won(const LevelRun& run) {
    return run.result == LevelResult::WON || run.result == LevelResult::HISCORE;
}

/// One line per level: the result and game seconds of each seed.
void PrintLevels(const std::vector<LevelRun>& runs) {
    std::printf("level  seed:result game-s ...\n");
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i == 0 || runs[i].level != runs[i - 1].level)
            std::printf("%s%5d ", i == 0 ? "" : "\n", runs[i].level);
        std::printf("  %llu:%s %.0f", static_cast<unsigned long long>(runs[i].seed),
                    std::string(LevelResultName(runs[i].result)).c_str(), runs[i].seconds);
    }
    std::printf("\n");
}

/// The soak's table: runs, their ends, and the runs that broke a rule or did not end.
void PrintSummary(const std::vector<LevelRun>& runs) {
    int won = 0;
    int lost = 0;
    int stalled = 0;
    int broken = 0;
    for (const LevelRun& run : runs) {
        won += Won(run) ? 1 : 0;
        lost += run.result == LevelResult::LOST ? 1 : 0;
        stalled += run.result == LevelResult::STALLED || run.result == LevelResult::NONE ? 1 : 0;
        broken += run.problems.empty() ? 0 : 1;
    }
    std::printf("| runs | won | lost | stalled | runs with invariant failures |\n");
    std::printf("|---:|---:|---:|---:|---:|\n");
    std::printf("| %zu | %d | %d | %d | %d |\n", runs.size(), won, lost, stalled, broken);
    for (const LevelRun& run : runs) {
        const bool ended = run.result != LevelResult::STALLED && run.result != LevelResult::NONE;
        if (ended && run.problems.empty()) continue;
        std::printf("level %d seed %llu: %s after %.1f s%s%s\n", run.level,
                    static_cast<unsigned long long>(run.seed),
                    std::string(LevelResultName(run.result)).c_str(), run.seconds,
                    run.problems.empty() ? "" : ", ", run.problems.empty() ? "" : run.problems[0].c_str());
    }
}

TEST(BotReliability, EveryBuiltInLevelEndsAndPlayKeepsItsRules) {
    (void)CLevels::data();  // build the shared table before the threads read it
    const bool soak = !SoakSeeds().empty();
    const std::vector<RunPlan> all = RunsToPlay(soak);
    const std::vector<LevelRun> runs = PlayAll(all, Threads(soak));
    if (soak) {
        PrintSummary(runs);
    } else {
        PrintLevels(runs);
    }
    for (const LevelRun& run : runs) {
        EXPECT_NE(run.result, LevelResult::STALLED) << "level " << run.level << " seed " << run.seed;
        EXPECT_NE(run.result, LevelResult::NONE) << "level " << run.level << " seed " << run.seed;
        for (const std::string& problem : run.problems)
            ADD_FAILURE() << "level " << run.level << " seed " << run.seed << ": " << problem;
    }
    EXPECT_EQ(runs.size(), all.size());
}

}  // namespace
