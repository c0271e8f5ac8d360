// The play-object registry: spawn resets, the lists, recycling, the all-balls operations and the clean-up.
#include "engine/physics/box_collider_2d.hpp"
#include "engine/sprite_renderer.hpp"
#include "tests/game/game_fixture.hpp"

namespace {

// Adds nothing to the scene fixture. Each test picks its own level, and many then call the
// registry's methods directly instead of waiting for play to trigger them.
class Registry : public GameSceneFixture {};

TEST_F(Registry, APooledBrickUsedBeforeStartsTransparentAndFadesInAgain) {
    StartRunning(1);
    CBrick* first = game->listBricks.front();
    first->_SetDestroy(CBrick::DESTROY::EXPLODE);
    // An inactive object marks the end of the explosion; from then on the brick can be handed out
    // again.
    Until([&] { return !first->gameObject().activeSelf(); }, 1.0);
    // Take every free brick until the used one comes back.
    CBrick* again = nullptr;
    // Spawning stops as soon as the used brick comes back. The limit of 300 only keeps the loop
    // finite, and the assert below reports a brick that never returned.
    for (int i = 0; i < 300 && again != first; ++i)
        again = game->SpawnBrick(CBrick::COLOUR::GREEN, true, {1.0f, 2.0f});
    ASSERT_EQ(again, first);
    // Read before another frame runs, so this is the value the spawn itself sets and not one the
    // fade has already changed.
    EXPECT_EQ(again->spriteRenderer->color().a, 0.0f);
    EXPECT_EQ(again->destroy(), CBrick::DESTROY::ACTIVE);
    EXPECT_TRUE(again->boxCollider2D->enabled());
    // Level 1 loads big bricks, so this one had the 1.28 by 0.64 collider in its earlier life. The
    // small size shows that a spawn sets the collider again and does not keep the old one.
    EXPECT_EQ(again->boxCollider2D->size(), (engine::Vec2{0.64f, 0.64f}));
    // The fade takes about a second: roughly half opaque here, with a wide band for frame timing,
    // and fully opaque at 1.1 s.
    Seconds(0.5);
    const float half = again->spriteRenderer->color().a;
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(again->spriteRenderer->color().a, 1.0f);
}

TEST_F(Registry, BrickKindsDecideTheColliderAndTheSolidCount) {
    StartRunning(1);
    // Counting from the level's own total means the test checks what each spawn adds, whatever the
    // level already holds.
    const int32_t solid = game->nSolidBricks;
    struct Case {
        CBrick::COLOUR kind;
        bool trigger;
        int32_t solidAdded;
    };
    // SOLID comes twice to show that the count adds up: the total goes to solid + 1, then solid +
    // 2, and stays there for the other kinds. ICE and ONEWAY are the two kinds here whose collider
    // is a trigger.
    const Case cases[] = {{CBrick::COLOUR::SOLID, false, 1},  {CBrick::COLOUR::SOLID, false, 1},
                          {CBrick::COLOUR::ICE, true, 0},     {CBrick::COLOUR::ONEWAY, true, 0},
                          {CBrick::COLOUR::STONE1, false, 0}, {CBrick::COLOUR::RED, false, 0}};
    int32_t expected = solid;
    for (const Case& c : cases) {
        CBrick* brick = game->SpawnBrick(c.kind, false, {0.0f, 0.0f});
        ASSERT_NE(brick, nullptr);
        expected += c.solidAdded;
        EXPECT_EQ(brick->boxCollider2D->isTrigger(), c.trigger);
        EXPECT_EQ(brick->boxCollider2D->size(), (engine::Vec2{1.28f, 0.64f}));
        EXPECT_EQ(game->nSolidBricks, expected);
        EXPECT_EQ(game->listBricks.back(), brick);
    }
}

TEST_F(Registry, RemoveAllBallsRecyclesThreeBalls) {
    StartRunning();
    game->CreateNewBall();
    game->CreateNewBall();
    // A copy, because RemoveAllBalls empties the list itself. The pointers can still be read
    // afterwards, since the balls are switched off and kept for reuse. The three are the starting
    // ball and the two added above.
    const std::vector<CBall*> balls = game->listBalls;
    ASSERT_EQ(balls.size(), 3u);
    game->RemoveAllBalls();
    EXPECT_TRUE(game->listBalls.empty());
    for (const CBall* ball : balls) EXPECT_FALSE(ball->gameObject().activeSelf());
}

TEST_F(Registry, CreateNewBallMirrorsTheFirstBallAndHoldsTheNewOneOnTheBat) {
    StartRunning();
    game->RemoveAllBalls();
    game->CreateNewBall();
    EXPECT_TRUE(game->listBalls.empty());  // nothing to copy

    // The ball to mirror is in free flight, so the held state of the new ball cannot have been
    // copied from it.
    CBall* first = game->SpawnBall(CBall::COLOUR::GREEN, {1.0f, 2.0f}, {0.0f, 0.0f}, 0.0f);
    ASSERT_NE(first, nullptr);
    first->SetKinematic(false);
    first->SetStuck(false);
    first->SetVelocity({3.0f, -5.0f});
    game->CreateNewBall();
    ASSERT_EQ(game->listBalls.size(), 2u);
    CBall& second = *game->listBalls[1];
    EXPECT_TRUE(second.stuck());
    EXPECT_TRUE(second.kinematic());
    // Spawned with (-3, 5); the spawn's speed rule then scales that direction to the level's speed.
    const engine::Vec2 v = second.velocity();
    // Dividing by the length compares direction alone. The length of (-3, 5) is the root of 9 +
    // 25, about 5.83, so the expected direction is about (-0.514, 0.857). The speed of 10.12 is
    // checked separately below.
    EXPECT_NEAR(v.x / v.length(), -3.0f / std::sqrt(34.0f), 1e-4f);
    EXPECT_NEAR(v.y / v.length(), 5.0f / std::sqrt(34.0f), 1e-4f);
    EXPECT_NEAR(v.length(), 10.12f, 1e-3f);
    const CBat* bat = game->GetBat();
    EXPECT_NEAR(second.position().y, bat->gameObject().position().y + 0.67f, 1e-4f);
    // Contact is the ball's place along the bat, from -1 at the left end to 1 at the right.
    EXPECT_GE(second.contact(), -1.0f);
    EXPECT_LE(second.contact(), 1.0f);
}

// UpdateBats is called directly, so no second has to pass. With the timer at 1, a single call
// brings it to 0, which turns the bat back to NORMAL and launches what it held.
TEST_F(Registry, TheBatTickLaunchesHeldBallsWhenThePowerUpRunsOut) {
    StartRunning();
    CBat* bat = game->GetBat();
    bat->SetType(CBat::TYPE::STICKY);
    bat->SetTimer(1);
    ASSERT_TRUE(Ball0().stuck());
    game->UpdateBats();
    EXPECT_EQ(bat->timer(), 0);
    EXPECT_EQ(bat->type(), CBat::TYPE::NORMAL);
    EXPECT_FALSE(Ball0().stuck());

    CBall* held = game->SpawnBall(CBall::COLOUR::GREEN, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.5f);
    ASSERT_NE(held, nullptr);
    game->UpdateBats();  // timer 0: nothing at all
    EXPECT_TRUE(held->stuck());
}

// With no bat in the list, dragging, placing held balls and firing must all return without using
// one. Getting to the last line is as much a part of the test as the empty bullet list.
TEST_F(Registry, GetBatOnAnEmptyListIsNoneAndThePointerThenMovesNothing) {
    StartRunning();
    game->Cleanup();
    EXPECT_EQ(game->GetBat(), nullptr);
    Drag({3.0f, 0.0f});
    game->PositionStuckBalls();
    game->FireLaser();
    EXPECT_TRUE(game->listBullets.empty());
}

TEST_F(Registry, CleanupEmptiesEveryListAndLeavesRisingPopUpsAlone) {
    StartRunning(13);
    // The first shot comes from a bat that is not a laser and adds nothing. Only the second adds a
    // pair, hence the two bullets expected below.
    game->FireLaser();
    game->GetBat()->SetType(CBat::TYPE::LASER);
    game->FireLaser();
    game->SpawnSpaceship(CSpaceship::TYPE::BIG, {0.0f, 13.0f}, {0.0f, 0.0f});
    CBrickScore* popUp = game->SpawnBrickScore(100, 1, {0.0f, 0.0f});
    ASSERT_NE(popUp, nullptr);
    // The objects are collected before the clean-up, because afterwards the lists no longer lead
    // to them.
    std::vector<engine::GameObject*> listed;
    for (CBrick* b : game->listBricks) listed.push_back(&b->gameObject());
    for (CBall* b : game->listBalls) listed.push_back(&b->gameObject());
    for (CBullet* b : game->listBullets) listed.push_back(&b->gameObject());
    for (CSpaceship* s : game->listSpaceships) listed.push_back(&s->gameObject());
    listed.push_back(&game->GetBat()->gameObject());
    ASSERT_EQ(game->listBullets.size(), 2u);
    game->Cleanup();
    EXPECT_TRUE(game->listBalls.empty());
    EXPECT_TRUE(game->listBats.empty());
    EXPECT_TRUE(game->listBricks.empty());
    EXPECT_TRUE(game->listBullets.empty());
    EXPECT_TRUE(game->listSpaceships.empty());
    for (const engine::GameObject* object : listed) EXPECT_FALSE(object->activeSelf());
    // The pop-up is in none of the lists, so it outlives the clean-up and switches itself off when
    // its own time is over.
    EXPECT_TRUE(popUp->gameObject().activeSelf());
    Seconds(1.1);
    EXPECT_FALSE(popUp->gameObject().activeSelf());
}

TEST_F(Registry, LevelOneLoadsTenBigRedBricksAndNoSchedule) {
    StartLevel(1);
    Until([&] { return !game->listBricks.empty(); }, 1.0);
    ASSERT_EQ(game->listBricks.size(), 10u);
    for (const CBrick* brick : game->listBricks) {
        EXPECT_EQ(brick->colour(), CBrick::COLOUR::RED);
        EXPECT_FALSE(brick->size());
    }
    EXPECT_EQ(game->listBricks[0]->gameObject().position(), (engine::Vec2{-2.8f, 4.8f}));
    EXPECT_EQ(game->szSpaceshipData, "");
    EXPECT_FLOAT_EQ(game->fSpaceshipGap, 10.0f);
}

TEST_F(Registry, LevelFourteenKeepsBothBricksThatShareAPlace) {
    StartLevel(14);
    Until([&] { return !game->listBricks.empty(); }, 1.0);
    // Merging the two bricks that share a place would give 114.
    ASSERT_EQ(game->listBricks.size(), 115u);
    int atSamePlace = 0;
    for (const CBrick* brick : game->listBricks) {
        const engine::Vec2 p = brick->gameObject().position();
        // Matches the place (-3.9, 7.6) within a small tolerance, as the positions are floats.
        if (std::fabs(p.x + 3.9f) < 1e-4f && std::fabs(p.y - 7.6f) < 1e-4f) ++atSamePlace;
    }
    EXPECT_EQ(atSamePlace, 2);
}

TEST_F(Registry, ALevelWithoutATableEntryStartsEmptyAndKeepsTheOldSchedule) {
    // Set before the start, so finding the same text afterwards shows that a level without an
    // entry does not overwrite it.
    game->szSpaceshipData = "XYZ";
    game->fSpaceshipGap = 7.0f;
    StartRunning(99);
    EXPECT_TRUE(game->listBricks.empty());
    EXPECT_EQ(game->szSpaceshipData, "XYZ");
    EXPECT_EQ(game->state(), CGame::STATE::RUNNING);
}

}  // namespace
