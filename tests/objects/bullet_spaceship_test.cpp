// Tests of CBullet (hit sequences at bricks and the top) and CSpaceship (drop-in, steering, caught,
// grounded).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "tests/support/play_field_fixture.hpp"

namespace {

using play_field::PlayFieldFixture;

// ---- Bullets ---------------------------------------------------------------------------------------------

class BulletTest : public PlayFieldFixture {
  protected:
    CBrick* keeper = Keeper();

    /// Runs frames until the bullet has gone back to the pool; the game seconds that took.
    double SecondsUntilGone(CBullet* bullet) {
        // Measures game time, not real time. A bullet that never goes back ends the loop after 100
        // frames, and the long time returned fails the callers' check against 0.05 s.
        const double start = world.clock().time();
        for (int i = 0; i < 100 && bullet->gameObject().activeSelf(); ++i) Frames(1);
        return world.clock().time() - start;
    }
};

TEST_F(BulletTest, HitOnABrickStopsOneStepLaterFlashesAtTheTipAndFades) {
    CBullet* bullet = Must(game->SpawnBullet({1.0f, 0.0f}, {0.0f, 8.0f}));
    ASSERT_NE(bullet, nullptr);
    const float yAtHit = bullet->gameObject().position().y;
    // Only records the hit. The collider stays on and no flash appears until the next step does
    // the rest, which the checks before and after Frames(1) separate.
    bullet->SetDestroy(CBullet::DESTROY::HIT_BRICK);
    EXPECT_EQ(bullet->destroy(), CBullet::DESTROY::HIT_BRICK);
    EXPECT_TRUE(bullet->boxCollider2D->enabled());
    EXPECT_EQ(CountActive("HitBrick"), 0);
    Frames(1);
    EXPECT_FALSE(bullet->boxCollider2D->enabled());
    EXPECT_EQ(bullet->rigidbody2D->velocity(), (engine::Vec2{0.0f, 0.0f}));
    // It flew one more step before stopping.
    const float y = bullet->gameObject().position().y;
    // One step lasts 0.02 s, so at speed 8 the bullet moves 0.16 further before it stops.
    EXPECT_NEAR(y, yAtHit + 8.0f * 0.02f, 1e-4f);
    std::vector<engine::GameObject*> hits = Active("HitBrick");
    ASSERT_EQ(hits.size(), 1u);
    // The bullet's position is its centre and its tip lies 0.37 above, so the flash belongs there
    // and not at the centre.
    EXPECT_NEAR(hits[0]->position().y, y + 0.37f, 1e-5f);
    EXPECT_NEAR(hits[0]->position().x, 1.0f, 1e-5f);
    EXPECT_EQ(Playing(sound->audioClipBulletHitBackground), 1);
    // The fade begins in the same frame as the stop, so the alpha is already below 1.
    EXPECT_LT(bullet->spriteRenderer->color().a, 1.0f);
    // The 0.05 s fade, give or take the frame it started in.
    EXPECT_NEAR(SecondsUntilGone(bullet), 0.05, play_field::kFrame + 1e-6);
    EXPECT_TRUE(game->listBullets.empty());
}

TEST_F(BulletTest, BulletReachingTheTopStopsThereAndIsGoneWithoutComingBack) {
    CBullet* bullet = Must(game->SpawnBullet({-2.0f, 8.0f}, {0.0f, 8.0f}));
    float highest = -100.0f;
    int frames = 0;
    // Flies the bullet until a real contact changes its state, for 60 frames at most, and records
    // the greatest height on the way.
    while (bullet->destroy() == CBullet::DESTROY::ACTIVE && frames < 60) {
        Frames(1);
        ++frames;
        highest = std::max(highest, bullet->gameObject().position().y);
    }
    ASSERT_EQ(bullet->destroy(), CBullet::DESTROY::HIT_BACKGROUND);
    // The contact was in the last frame's step; the next step stops it.
    EXPECT_TRUE(bullet->boxCollider2D->enabled());
    Frames(1);
    EXPECT_FALSE(bullet->boxCollider2D->enabled());
    EXPECT_EQ(bullet->rigidbody2D->velocity(), (engine::Vec2{0.0f, 0.0f}));
    const float stoppedAt = bullet->gameObject().position().y;
    // The stop must hold the bullet where it got to. A lower position than the highest one seen
    // would mean that it had bounced back from the top.
    EXPECT_GE(stoppedAt, highest - 1e-4f);
    EXPECT_NEAR(SecondsUntilGone(bullet), 0.05, play_field::kFrame + 1e-6);
    EXPECT_FALSE(bullet->gameObject().activeSelf());
    // Checked again after the fade, as the bullet must not drift while it disappears.
    EXPECT_NEAR(bullet->gameObject().position().y, stoppedAt, 1e-5f);
    // Adds the tip's offset to the greatest height: the tip must never have reached 10.7.
    EXPECT_LT(highest + 0.37f, 10.7f);
    std::vector<engine::GameObject*> hits = Active("HitBackground");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0]->position().y, stoppedAt + 0.37f, 1e-4f);
}

TEST_F(BulletTest, BulletThroughPhysicsBreaksABrickAndIsSpent) {
    // SOLID survives the hit, but its bullet is used up just as the one on the red brick is.
    CBrick* brick = Brick(CBrick::COLOUR::SOLID, {0.0f, 3.0f});
    CBrick* red = Brick(CBrick::COLOUR::RED, {3.0f, 3.0f});
    CBullet* onSolid = Must(game->SpawnBullet({0.0f, 0.0f}, {0.0f, 8.0f}));
    CBullet* onRed = Must(game->SpawnBullet({3.0f, 0.0f}, {0.0f, 8.0f}));
    // The bullets need under 0.375 s to climb from 0 to the bricks at 3 at speed 8, which leaves
    // time for the step that stops them and the 0.05 s fade.
    Seconds(0.6f);
    EXPECT_EQ(onSolid->destroy(), CBullet::DESTROY::HIT_BRICK);
    EXPECT_EQ(onRed->destroy(), CBullet::DESTROY::HIT_BRICK);
    EXPECT_EQ(brick->destroy(), CBrick::DESTROY::ACTIVE);
    EXPECT_EQ(red->destroy(), CBrick::DESTROY::EXPLODE);
    // All 10 points come from the red brick; the solid one gives none.
    EXPECT_EQ(score->number(), 10);
    EXPECT_TRUE(game->listBullets.empty());
}

// ---- Spaceships ------------------------------------------------------------------------------------------

class SpaceshipTest : public PlayFieldFixture {
  protected:
    // Spawns a ship at the entry point with no velocity of its own, so any movement afterwards
    // comes from the drop-in or from steering.
    CSpaceship* Ship(CSpaceship::TYPE type = CSpaceship::TYPE::BIG) {
        return Must(game->SpawnSpaceship(type, CGame::SPACESHIP_ENTRY, {0.0f, 0.0f}));
    }
};

TEST_F(SpaceshipTest, DropsInFromThirteenToNineOverOneSecondWithItsColliderOff) {
    CSpaceship* ship = Ship();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->action(), CSpaceship::ACTION::DROP_IN);
    EXPECT_FALSE(ship->boxCollider2D->enabled());
    // The drop-in starts with the first step, so the half seconds below count from here: y goes
    // from 13 to 11 halfway and to 9 at the end.
    Frames(1);
    EXPECT_TRUE(ship->rigidbody2D->isKinematic());
    Seconds(0.5f);
    EXPECT_NEAR(ship->gameObject().position().y, 11.0f, 0.1f);
    EXPECT_FLOAT_EQ(ship->gameObject().position().x, 0.0f);
    EXPECT_FALSE(ship->boxCollider2D->enabled());
    EXPECT_EQ(ship->action(), CSpaceship::ACTION::DROP_IN);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ship->gameObject().position().y, 9.0f);
    // The end of the drop-in changes three things together: the ship becomes active, its collider
    // goes on and its body is no longer kinematic. Before that it cannot be caught.
    EXPECT_EQ(ship->action(), CSpaceship::ACTION::ACTIVE);
    EXPECT_TRUE(ship->boxCollider2D->enabled());
    EXPECT_FALSE(ship->rigidbody2D->isKinematic());
}

TEST_F(SpaceshipTest, ASteerDuringTheDropSetsVelocityButTheTweenStillHoldsTheHeight) {
    CSpaceship* ship = Ship();
    Frames(2);
    ship->ChangeDirection();
    const engine::Vec2 v = ship->rigidbody2D->velocity();
    EXPECT_LT(v.y, 0.0f);
    Frames(10);
    // Of the 12 frames run so far the first only starts the drop, so 11 of its 50 steps count: 13
    // - 4 * 11 / 50 = 12.12.
    EXPECT_NEAR(ship->gameObject().position().y, 13.0f - 4.0f * 11.0f / 50.0f, 0.1f);
    // The tween holds only the height. The steered velocity still moves the ship sideways, and no
    // sideways speed in the table is zero.
    EXPECT_NE(ship->gameObject().position().x, 0.0f);
}

TEST_F(SpaceshipTest, ChangeDirectionDrawsPairsFromTheTables) {
    CSpaceship* ship = Ship();
    ASSERT_NE(ship->spaceThruster, nullptr);
    // Each downward speed comes with its own flame lifetime, and the two must be drawn together.
    // The faster the ship, the shorter the flame: 0.25 at -8, then 0.15 more for each unit slower,
    // up to 1.00 at -3.
    const std::pair<float, float> headings[] = {{-8.0f, 0.25f}, {-7.0f, 0.40f}, {-6.0f, 0.55f},
                                                {-5.0f, 0.70f}, {-4.0f, 0.85f}, {-3.0f, 1.00f}};
    const std::set<float> sideways = {10.0f, 6.0f, 2.0f, -2.0f, -6.0f, -10.0f};
    std::set<std::pair<float, float>> seen;
    // With even draws a pair turns up about 11 times in 400, so one missing at the end points to
    // linked draws rather than bad luck.
    for (int i = 0; i < 400; ++i) {
        ship->ChangeDirection();
        const engine::Vec2 v = ship->rigidbody2D->velocity();
        // Compares floats exactly, which works only while the ship takes its velocity from the
        // table without further arithmetic.
        ASSERT_TRUE(sideways.count(v.x)) << v.x;
        bool matched = false;
        for (auto [vertical, lifetime] : headings) {
            if (v.y == vertical) {
                matched = true;
                EXPECT_FLOAT_EQ(ship->spaceThruster->startLifetime(), lifetime);
            }
        }
        ASSERT_TRUE(matched) << v.y;
        seen.emplace(v.x, v.y);
    }
    // The two draws are independent: every one of the 36 pairs turns up.
    EXPECT_EQ(seen.size(), 36u);
}

TEST_F(SpaceshipTest, TwoShipsAreSteeredIndependently) {
    CSpaceship* a = Ship();
    CSpaceship* b = Ship();
    int different = 0;
    for (int i = 0; i < 20; ++i) {
        a->ChangeDirection();
        b->ChangeDirection();
        different += a->rigidbody2D->velocity() == b->rigidbody2D->velocity() ? 0 : 1;
    }
    // Independent ships agree by chance in about one draw of 36, so nearly all 20 should differ.
    // The bound of 10 leaves wide room for luck yet still fails if both follow the same sequence.
    EXPECT_GT(different, 10);
    EXPECT_NE(a->spaceThruster, b->spaceThruster);
}

TEST_F(SpaceshipTest, EachShipKeepsItsOwnFlameThroughThePool) {
    // The scene registers the flame template with the pool too; a flame parked under a pooled ship must still
    // never be handed to another ship, also while the pool grows.
    world.pool().registerTemplate(*EffectOf("templateSpaceThruster"), 1);
    // Collects flames by address, so a flame that stays with its ship through several rounds
    // counts once.
    std::set<engine::ParticleEffect*> flames;
    for (int round = 0; round < 3; ++round) {
        std::vector<CSpaceship*> ships;
        // Six ships are out at the same time and go back only after the checks, so the later
        // rounds reuse pooled ships together with their flames.
        for (int i = 0; i < 6; ++i) ships.push_back(Ship());
        for (CSpaceship* ship : ships) {
            ASSERT_NE(ship->spaceThruster, nullptr);
            EXPECT_EQ(ship->spaceThruster->gameObject().parent(), &ship->gameObject());
            EXPECT_TRUE(ship->spaceThruster->gameObject().activeInHierarchy());
            flames.insert(ship->spaceThruster);
        }
        for (CSpaceship* ship : ships) game->RecycleSpaceship(ship);
    }
    // One flame per ship ever made, never shared.
    EXPECT_EQ(flames.size(), world.pool().instanceCount(templateSpaceship));
}

struct CaughtCase {
    CSpaceship::TYPE type;
    const char* sprite;
    const char* explosion;
};

class SpaceshipCaught : public SpaceshipTest, public ::testing::WithParamInterface<CaughtCase> {};

TEST_P(SpaceshipCaught, ScoresAThousandShowsAPopUpFadesAndExplodesInItsColour) {
    CSpaceship* ship = Ship(GetParam().type);
    EXPECT_EQ(ship->spriteRenderer->sprite(), SpriteOf(GetParam().sprite));
    // Waits out the drop-in of one second, so that the ship is active when it is caught.
    Seconds(1.1f);
    ship->gameObject().setPosition({1.0f, -2.0f});
    ship->rigidbody2D->setVelocity({});  // held where the catch is, so the explosion's place is known
    score->SetInit(500);
    ship->SetAction(CSpaceship::ACTION::HIT_BAT);
    EXPECT_EQ(score->number(), 500);  // everything waits for the next step
    Frames(1);
    // The catch adds a flat 1000 to the 500 set above, with a multiplier of 1 in the pop-up.
    EXPECT_EQ(score->number(), 1500);
    EXPECT_EQ(PopUps(), (std::vector<std::pair<int32_t, int32_t>>{{1000, 1}}));
    EXPECT_FALSE(ship->boxCollider2D->enabled());
    EXPECT_EQ(ship->rigidbody2D->velocity(), (engine::Vec2{0.0f, 0.0f}));
    std::vector<engine::GameObject*> explosions = Active(GetParam().explosion);
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_NEAR(explosions[0]->position().x, 1.0f, 1e-4f);
    // The fade is checked at two points: after these four frames the ship is well faded but still
    // active, and four more must return it to the pool and take it off the game's list.
    Frames(4);
    EXPECT_TRUE(ship->gameObject().activeSelf());
    EXPECT_LT(ship->spriteRenderer->color().a, 0.6f);
    Frames(4);
    EXPECT_FALSE(ship->gameObject().activeSelf());
    EXPECT_TRUE(game->listSpaceships.empty());
}

// A row pairs a type with its own sprite and explosion colour. BLANK has no row, as it only hides
// the ship.
INSTANTIATE_TEST_SUITE_P(
    Types, SpaceshipCaught,
    ::testing::Values(CaughtCase{CSpaceship::TYPE::LASER, "CSpaceship.sprite0", "SpaceshipExplosionRed"},
                      CaughtCase{CSpaceship::TYPE::BIG, "CSpaceship.sprite1", "SpaceshipExplosionOrange"},
                      CaughtCase{CSpaceship::TYPE::STICKY, "CSpaceship.sprite2", "SpaceshipExplosionYellow"},
                      CaughtCase{CSpaceship::TYPE::SLOW, "CSpaceship.sprite3", "SpaceshipExplosionGreen"},
                      CaughtCase{CSpaceship::TYPE::BALL, "CSpaceship.sprite4", "SpaceshipExplosionBlue"},
                      CaughtCase{CSpaceship::TYPE::LIFE, "CSpaceship.sprite5", "SpaceshipExplosionMagenta"}));

TEST_F(SpaceshipTest, GroundedShipGivesNothingAndIsRecycledOneStepLater) {
    CBat* bat = Bat();
    CSpaceship* ship = Ship(CSpaceship::TYPE::LASER);
    Seconds(1.1f);
    // Fly it down past the bat's side into the ground.
    ship->gameObject().setPosition({-5.5f, -7.0f});
    ship->rigidbody2D->setVelocity({0.0f, -8.0f});
    // Without this flag the test could pass on a ship that never touched the ground, since the
    // checks below mostly expect nothing to have happened.
    bool sawGround = false;
    for (int i = 0; i < 40 && ship->gameObject().activeSelf(); ++i) {
        Frames(1);
        if (ship->action() == CSpaceship::ACTION::HIT_GROUND && !sawGround) {
            sawGround = true;
            EXPECT_TRUE(ship->gameObject().activeSelf());
            // The ground contact only sets the action; the ship goes back to the pool in the step
            // that follows.
            Frames(1);
            EXPECT_FALSE(ship->gameObject().activeSelf());
        }
    }
    EXPECT_TRUE(sawGround);
    EXPECT_EQ(score->number(), 0);
    EXPECT_TRUE(PopUps().empty());
    EXPECT_EQ(CountActive("SpaceshipExplosionRed"), 0);
    // The ship carried LASER, so an unchanged bat shows that its power was not handed over.
    EXPECT_EQ(bat->type(), CBat::TYPE::NORMAL);
    EXPECT_TRUE(game->listSpaceships.empty());
}

TEST_F(SpaceshipTest, SetsOffTheMomentItsDropInEnds) {
    CSpaceship* ship = Ship();
    // Ends in the very frame in which the action changes, so the velocity is read before anything
    // else can steer the ship.
    for (int i = 0; i < 100 && ship->action() == CSpaceship::ACTION::DROP_IN; ++i) Frames(1);
    ASSERT_EQ(ship->action(), CSpaceship::ACTION::ACTIVE);
    // No steering tick has run: the direction comes with the end of the drop-in itself.
    const engine::Vec2 v = ship->rigidbody2D->velocity();
    // The limits are those of the steering tables: -8 to -3 downwards and at least 2 to either
    // side. The ship was spawned with zero velocity, so values in this range must come from a
    // steer.
    EXPECT_LE(v.y, -3.0f);
    EXPECT_GE(v.y, -8.0f);
    EXPECT_GE(std::fabs(v.x), 2.0f);
}

// The steering tick can fall between the catch and the next physics step, which is when the caught ship
// stops; steered back down then, it touches the bat again.
TEST_F(SpaceshipTest, AShipCaughtInTheFrameOfASteeringTickScoresAndPowersUpOnce) {
    CBat* bat = Bat({0.0f, CGame::BAT_Y});
    // Steering is random, so one round could miss the second contact. Twelve rounds also move the
    // catch along the bat, from x = -1.8 to 1.5.
    for (int round = 0; round < 12; ++round) {
        CSpaceship* ship = Ship(CSpaceship::TYPE::BALL);
        Seconds(1.1f);
        // One held ball makes the power-up countable: a single catch brings the list to 2 balls,
        // and a second would add more.
        CBall* held = Must(game->SpawnBall(CBall::COLOUR::GREEN, {}, {}, 0.0f));
        held->SetBallStuckPosition(bat);
        score->SetInit(0);
        ship->gameObject().setPosition({0.3f * static_cast<float>(round - 6), -4.5f});
        ship->rigidbody2D->setVelocity({0.0f, -8.0f});
        for (int i = 0; i < 40 && ship->action() == CSpaceship::ACTION::ACTIVE; ++i) Frames(1);
        ASSERT_EQ(ship->action(), CSpaceship::ACTION::HIT_BAT) << "round " << round;
        // Every tick steers it down again: right after the catch, and in the frames after.
        for (int tick = 0; tick < 3; ++tick) {
            // Runs the steering tick by hand, at the moment when the caught ship has not yet
            // stopped.
            game->UpdateSpaceships();
            Frames(1);
        }
        Seconds(0.5f);
        EXPECT_EQ(score->number(), CSpaceship::CATCH_SCORE) << "round " << round;
        EXPECT_EQ(game->listBalls.size(), 2u) << "round " << round;
        EXPECT_FALSE(ship->gameObject().activeSelf());
        // Clears both balls so that the next round starts its count from none.
        game->RemoveAllBalls();
    }
}

TEST_F(SpaceshipTest, TypeLooksAndBlankHides) {
    CSpaceship* ship = Ship(CSpaceship::TYPE::SLOW);
    EXPECT_TRUE(ship->spriteRenderer->enabled());
    // As with bricks, BLANK switches the renderer off and leaves the previous type's sprite in
    // place.
    ship->SetType(CSpaceship::TYPE::BLANK);
    EXPECT_FALSE(ship->spriteRenderer->enabled());
    EXPECT_EQ(ship->spriteRenderer->sprite(), SpriteOf("CSpaceship.sprite3"));
}

}  // namespace
