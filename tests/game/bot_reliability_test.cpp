// The bot plays every built-in level headless while a watcher checks the rules of play on every physics
// step: ball speeds, the play field's bounds, the registry against what is active, and the pool's size.
#include <gtest/gtest.h>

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
#include "game/bot/play_session.hpp"
#include "game/brick.hpp"
#include "game/bullet.hpp"
#include "game/game.hpp"
#include "game/levels/levels.hpp"
#include "game/scene/scene_assets.hpp"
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
    template <class... A>
    void Fail(const char* format, A... args) {
        if (violations.size() >= 8) return;
        char text[256];
        std::snprintf(text, sizeof(text), format, args...);
        violations.emplace_back(text);
    }

    template <class T>
    static bool Listed(const std::vector<T*>& list, const T* item) {
        for (const T* entry : list) {
            if (entry == item) return true;
        }
        return false;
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
        for (const engine::GameObject* root : world().roots()) {
            const bool active = root->activeInHierarchy();
            if (const CBall* c = root->getComponent<CBall>(); c && active != Listed(game->listBalls, c))
                Fail("t %.2f: ball active %d but listed %d", t, active, !active);
            if (const CBat* c = root->getComponent<CBat>(); c && active != Listed(game->listBats, c))
                Fail("t %.2f: bat active %d but listed %d", t, active, !active);
            if (const CBrick* c = root->getComponent<CBrick>(); c && active != Listed(game->listBricks, c))
                Fail("t %.2f: brick active %d but listed %d", t, active, !active);
            if (const CBullet* c = root->getComponent<CBullet>(); c && active != Listed(game->listBullets, c))
                Fail("t %.2f: bullet active %d but listed %d", t, active, !active);
            if (const CSpaceship* c = root->getComponent<CSpaceship>();
                c && active != Listed(game->listSpaceships, c))
                Fail("t %.2f: spaceship active %d but listed %d", t, active, !active);
        }
    }
};

struct LevelRun {
    int32_t level = 0;
    SessionResult result = SessionResult::RUNNING;
    double seconds = 0.0;
    int32_t score = 0;
    std::vector<std::string> problems;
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

/// Plays the given levels one after another in one world, as a player going through the map would.
void PlayLevels(const std::vector<int32_t>& levels, std::vector<LevelRun>& out) {
    SessionOptions options;
    options.autoplay = true;
    options.maxGameSeconds = kLevelCap;
    options.seed = 7;
    options.nLevel = levels.front();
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
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i > 0) session.Restart(levels[i]);
        session.RunToEnd();
        LevelRun run;
        run.level = levels[i];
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
        }
        out.push_back(run);
    }
}

/// Every built-in level: a few seconds on several threads. Under the sanitizers play is several times
/// slower, so those builds play a spread (every fourth level and those where a new kind first appears);
/// ASTRO_ALL_LEVELS=1 plays all of them there too:
///   ASTRO_ALL_LEVELS=1 build-sanitize/tests/test_game --gtest_filter='BotReliability*'
std::vector<int32_t> LevelsToPlay() {
#if defined(__SANITIZE_ADDRESS__)
    const char* all = std::getenv("ASTRO_ALL_LEVELS");
    const bool everything = all != nullptr && std::string(all) == "1";
#else
    const bool everything = true;
#endif
    std::vector<int32_t> levels;
    for (int32_t level = 1; level <= 60; ++level) {
        const bool firstOfAKind =
            level == 14 || level == 22 || level == 27 || level == 40 || level == 57 || level == 59;
        if (everything || level % 4 == 1 || firstOfAKind) levels.push_back(level);
    }
    return levels;
}

TEST(BotReliability, EveryBuiltInLevelEndsAndPlayKeepsItsRules) {
    (void)CLevels::data();  // build the shared table before the threads read it
    const std::vector<int32_t> all = LevelsToPlay();
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::vector<int32_t>> shares(threads);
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
    std::sort(runs.begin(), runs.end(),
              [](const LevelRun& a, const LevelRun& b) { return a.level < b.level; });
    int won = 0;
    std::printf("level  result    game s    score\n");
    for (const LevelRun& run : runs) {
        std::printf("%5d  %-8s %7.1f %8d\n", run.level, std::string(SessionResultName(run.result)).c_str(),
                    run.seconds, run.score);
        won += run.result == SessionResult::WON || run.result == SessionResult::HISCORE ? 1 : 0;
        EXPECT_NE(run.result, SessionResult::STALLED) << "level " << run.level;
        EXPECT_NE(run.result, SessionResult::RUNNING) << "level " << run.level;
        for (const std::string& problem : run.problems)
            ADD_FAILURE() << "level " << run.level << ": " << problem;
    }
    std::printf("bot won %d of %zu levels\n", won, runs.size());
    EXPECT_EQ(runs.size(), all.size());
}

}  // namespace
