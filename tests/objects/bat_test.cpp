// Tests of CBat: widths by level, the width animation on screen, types, timer, ball hits and caught ships.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/support/play_field_fixture.hpp"

namespace {

using play_field::PlayFieldFixture;

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Degrees from straight up, positive to the right. Passing x first gives this: {0, 1} yields 0,
// {1, 0} yields 90 and {-1, 0} yields -90, so a ball leaving from the bat's centre has angle 0.
float AngleOf(engine::Vec2 v) {
    return std::atan2(v.x, v.y) * kDegrees;
}

class BatTest : public PlayFieldFixture {
  protected:
    // Runs after the base fixture is constructed and before SetUp. GoogleTest makes a new fixture
    // object per test, so no type, timer or running tween carries over.
    CBat* bat = Bat({0.0f, CGame::BAT_Y});

    /// A ball touching the bat at that offset from its centre, moving down.
    CBall* BallAt(float dx, float dy = 0.64f) {
        // Reads the position at the time of the call, so a test that moves the bat first still
        // gets an offset from where the bat now is.
        const engine::Vec2 p = bat->gameObject().position();
        return FlyingBall({p.x + dx, p.y + dy}, {2.0f, -12.0f});
    }
};

// ---- Sizes and widths ------------------------------------------------------------------------------------

TEST(BatWidth, FollowsTheLevelTable) {
    struct Case {
        int32_t level;
        float small;
        float medium;
        float large;
    };
    // Small loses 0.0064 per level above 1: level 60 gives 1.28 - 59 x 0.0064 = 0.9024. Medium is
    // twice and large four times the small width at each level here.
    const Case cases[] = {{1, 1.28f, 2.56f, 5.12f},
                          {30, 1.0944f, 2.1888f, 4.3776f},
                          {60, 0.9024f, 1.8048f, 3.6096f},
                          {100, 0.6464f, 1.2928f, 2.5856f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(CBat::WidthFor(CBat::SIZE::SMALL, c.level), c.small, 1e-5f) << "level " << c.level;
        EXPECT_NEAR(CBat::WidthFor(CBat::SIZE::MEDIUM, c.level), c.medium, 1e-5f) << "level " << c.level;
        EXPECT_NEAR(CBat::WidthFor(CBat::SIZE::LARGE, c.level), c.large, 1e-5f) << "level " << c.level;
    }
}

TEST_F(BatTest, SizeUsesTheCurrentLevel) {
    data->SetCurrentLevel(60);
    bat->SetSize(CBat::SIZE::SMALL);
    // Outlasts the 0.5 s width tween, so the checks below see the final width and not a step on
    // the way.
    Seconds(0.6f);
    EXPECT_NEAR(bat->width(), 0.9024f, 1e-5f);
    EXPECT_NEAR(bat->boxCollider2D->size().x, 0.9024f, 1e-5f);
    // An unknown size is stored and changes nothing else.
    bat->SetSize(static_cast<CBat::SIZE>(7));
    Seconds(0.6f);
    EXPECT_EQ(bat->size(), static_cast<CBat::SIZE>(7));
    EXPECT_NEAR(bat->width(), 0.9024f, 1e-5f);
}

TEST_F(BatTest, PiecesSpanExactlyTheWidth) {
    // Sets the width at once, without a tween, so no frames are needed. The end pieces are 0.32
    // wide, which puts their centres at 1.5 - 0.16 = 1.34 from the middle.
    bat->UpdateWidth(3.0f);
    EXPECT_NEAR(bat->transformLeft->localPosition().x, -1.34f, 1e-6f);
    EXPECT_NEAR(bat->transformRight->localPosition().x, 1.34f, 1e-6f);
    // The centre sprite is 0.64 wide unscaled and must fill what the two ends leave: 2.36 / 0.64 =
    // 3.6875.
    EXPECT_NEAR(bat->transformCentre->localScale().x, (3.0f - 0.64f) / 0.64f, 1e-6f);
    EXPECT_FLOAT_EQ(bat->transformCentre->localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(bat->width(), 3.0f);
    EXPECT_FLOAT_EQ(bat->boxCollider2D->size().x, 3.0f);
    EXPECT_FLOAT_EQ(bat->boxCollider2D->size().y, 0.64f);
    // Left end (0.32) + centre (0.64 x scale) + right end (0.32) = the width.
    EXPECT_NEAR(0.32f + 0.64f * bat->transformCentre->localScale().x + 0.32f, 3.0f, 1e-5f);
}

TEST_F(BatTest, GrowingNearAWallKeepsTheBatOnScreenAtEveryFrame) {
    bat->UpdatePosition({6.8f, 0.0f});
    // 6.8 is out of reach for a bat 2.56 wide, so the bat is clamped with its right edge on the
    // wall at 7. Growing from here must push the centre left.
    ASSERT_NEAR(bat->gameObject().position().x, 7.0f - 1.28f, 1e-5f);
    // The last argument acts as the contact, and 1.0 means the far right end of the bat.
    CBall* held = Must(game->SpawnBall(CBall::COLOUR::GREEN, {}, {}, 1.0f));
    held->SetBallStuckPosition(bat);
    bat->SetType(CBat::TYPE::BIG);
    // 30 frames are 0.6 s, a little longer than the tween, so the last passes also check the bat
    // at rest.
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const float x = bat->gameObject().position().x;
        // Half the width plus the distance from the middle may not pass 7. Widening first and
        // clamping a frame later would break this, which is why it is checked in each frame and
        // not just at the end.
        EXPECT_LE(std::abs(x) + bat->width() * 0.5f, 7.0f + 1e-4f) << "frame " << frame;
        // The held ball rides on the bat's right end all the way.
        EXPECT_NEAR(held->position().x, x + (bat->width() - 0.64f) * 0.5f, 1e-4f) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(bat->width(), 5.12f);
    // The final centre is 7 - 5.12 / 2 = 4.44, down from 5.72.
    EXPECT_NEAR(bat->gameObject().position().x, 4.44f, 1e-4f);
    EXPECT_FLOAT_EQ(bat->gameObject().position().y, CGame::BAT_Y);
}

TEST_F(BatTest, ASecondWidthChangeStartsFromThePartialWidth) {
    bat->SetType(CBat::TYPE::BIG);
    Seconds(0.24f);
    const float partial = bat->width();
    // Guards the test itself: with the tween not started or already finished there would be no
    // partial width to continue from.
    ASSERT_GT(partial, 2.6f);
    ASSERT_LT(partial, 5.0f);
    bat->SetType(CBat::TYPE::NORMAL);
    Frames(1);
    // One frame of a 0.5 s animation from the partial width back to 2.56.
    EXPECT_NEAR(bat->width(), partial + (2.56f - partial) * (0.02f / 0.5f), 0.02f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bat->width(), 2.56f);
}

TEST_F(BatTest, AskingForTheCurrentTargetLeavesARunningAnimationAlone) {
    bat->SetSize(CBat::SIZE::LARGE);
    Seconds(0.2f);
    const float during = bat->width();
    bat->SetSize(CBat::SIZE::MEDIUM);  // 2.56 is not the current animated width, so this restarts
    Frames(1);
    EXPECT_LT(bat->width(), during);
    Seconds(0.6f);
    // No tween may remain on the bat once it is at rest. Asking again for the size it already has
    // must then not start one, so the count stays at 0.
    EXPECT_EQ(world.tweens().count(bat->gameObject()), 0u);
    bat->SetSize(CBat::SIZE::MEDIUM);
    EXPECT_EQ(world.tweens().count(bat->gameObject()), 0u);
}

TEST_F(BatTest, UpdatePositionMovesOnlyXAndStaysOnScreen) {
    // The limit is 7 - 1.28 = 5.72 on both sides. The y of 3.0 passed below is ignored.
    const std::pair<float, float> cases[] = {{2.0f, 2.0f}, {-20.0f, -5.72f}, {20.0f, 5.72f}};
    for (auto [wanted, got] : cases) {
        bat->UpdatePosition({wanted, 3.0f});
        EXPECT_NEAR(bat->gameObject().position().x, got, 1e-5f);
        EXPECT_FLOAT_EQ(bat->gameObject().position().y, CGame::BAT_Y);
    }
}

// ---- Types and the timer ---------------------------------------------------------------------------------

TEST_F(BatTest, TypesSetColourSizeAndTimer) {
    struct Case {
        CBat::TYPE type;
        CBat::COLOUR colour;
        CBat::SIZE size;
        int32_t timer;
    };
    const Case cases[] = {{CBat::TYPE::BIG, CBat::COLOUR::ORANGE, CBat::SIZE::LARGE, 10},
                          {CBat::TYPE::STICKY, CBat::COLOUR::YELLOW, CBat::SIZE::MEDIUM, 20},
                          {CBat::TYPE::LASER, CBat::COLOUR::RED, CBat::SIZE::MEDIUM, 5},
                          {CBat::TYPE::NORMAL, CBat::COLOUR::GREEN, CBat::SIZE::MEDIUM, 0}};
    // The same bat goes through all rows, so each one also tests the change from the type before
    // it; NORMAL comes last and has to clear the timer left by LASER.
    for (const Case& c : cases) {
        bat->SetType(c.type);
        EXPECT_EQ(bat->type(), c.type);
        EXPECT_EQ(bat->colour(), c.colour);
        EXPECT_EQ(bat->size(), c.size);
        EXPECT_EQ(bat->timer(), c.timer);
        // Sprites lie in three runs of ten, for left, centre and right, and colours count from 1.
        // A colour of value 1 uses sprites 0, 10 and 20.
        const int32_t k = static_cast<int32_t>(c.colour);
        EXPECT_EQ(bat->spriteRendererLeft->sprite(), SpriteOf("CBat.sprite" + std::to_string(k - 1)));
        EXPECT_EQ(bat->spriteRendererCentre->sprite(), SpriteOf("CBat.sprite" + std::to_string(k + 9)));
        EXPECT_EQ(bat->spriteRendererRight->sprite(), SpriteOf("CBat.sprite" + std::to_string(k + 19)));
    }
}

TEST_F(BatTest, BigTwicePlaysTheGrowSoundOnceAndRestartsTheTime) {
    Silence();
    bat->SetType(CBat::TYPE::BIG);
    EXPECT_EQ(Playing(sound->audioClipBatBig), 1);
    EXPECT_EQ(sound->audioSources[0]->pitch(), 1.0f);
    // Moves the timer off 10, so that the later check proves a restart and not a leftover value.
    bat->SetTimer(3);
    Silence();
    bat->SetType(CBat::TYPE::BIG);
    EXPECT_EQ(Playing(sound->audioClipBatBig), 0);
    EXPECT_EQ(bat->timer(), 10);
    // LASER while BIG shrinks, with its sound.
    bat->SetType(CBat::TYPE::LASER);
    EXPECT_EQ(Playing(sound->audioClipBatSmall), 1);
    EXPECT_EQ(Playing(sound->audioClipBatBig), 0);
    Silence();
    // LASER and STICKY share the medium size, so this change has nothing to shrink and stays
    // silent.
    bat->SetType(CBat::TYPE::STICKY);
    EXPECT_EQ(Playing(sound->audioClipBatSmall), 0);
}

TEST_F(BatTest, TimerAtZeroRestoresTheNormalBat) {
    bat->SetType(CBat::TYPE::BIG);
    Silence();
    // One is the last value that keeps the power-up; reaching zero is what triggers the return to
    // NORMAL, shrink sound included.
    bat->SetTimer(1);
    EXPECT_EQ(bat->type(), CBat::TYPE::BIG);
    bat->SetTimer(0);
    EXPECT_EQ(bat->type(), CBat::TYPE::NORMAL);
    EXPECT_EQ(bat->colour(), CBat::COLOUR::GREEN);
    EXPECT_EQ(bat->size(), CBat::SIZE::MEDIUM);
    EXPECT_EQ(Playing(sound->audioClipBatSmall), 1);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(bat->width(), 2.56f);
}

TEST_F(BatTest, DestroyChangesOnlyWhileActive) {
    bat->SetDestroy(CBat::DESTROY::FADE);
    EXPECT_EQ(bat->destroy(), CBat::DESTROY::FADE);
    // FADE has already replaced the initial state, so this second call is refused and there is no
    // way back to ACTIVE through the setter.
    bat->SetDestroy(CBat::DESTROY::ACTIVE);
    EXPECT_EQ(bat->destroy(), CBat::DESTROY::FADE);
}

// ---- Ball hits -------------------------------------------------------------------------------------------

TEST_F(BatTest, BallLeavesByTheContactRule) {
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f}, {0.64f, 30.0f}, {-1.28f, -60.0f}, {3.0f, 60.0f}, {-5.0f, -60.0f}};
    for (auto [dx, degrees] : cases) {
        CBall* ball = BallAt(dx);
        bat->HitByBall(ball);
        EXPECT_NEAR(AngleOf(ball->velocity()), degrees, 1e-3f) << "offset " << dx;
        EXPECT_NEAR(ball->contact(), degrees / 60.0f, 1e-5f);
        game->RecycleBall(ball);
    }
}

TEST_F(BatTest, BallHitSpeedsUpResetsLookAndBonus) {
    CBall* ball = BallAt(0.3f);
    // A hit adds 0.1 up to a ceiling of 26. From 25.95 the sum would be 26.05, so the cap applies;
    // the second hit, from 10.0, shows the plain step to 10.1.
    ball->SetSpeed(25.95f);
    ball->SetBonus(7);
    ball->SetColour(CBall::COLOUR::RED);
    ball->SetInvisible(true);
    Silence();
    bat->HitByBall(ball);
    EXPECT_FLOAT_EQ(ball->speed(), 26.0f);
    EXPECT_NEAR(ball->velocity().length(), 26.0f, 1e-3f);
    EXPECT_EQ(ball->bonus(), 1);
    EXPECT_EQ(ball->colour(), CBall::COLOUR::GREEN);
    EXPECT_FALSE(ball->invisible());
    EXPECT_FLOAT_EQ(ball->spriteRenderer->color().a, 1.0f);
    EXPECT_EQ(Playing(sound->audioClipBallHitBat), 1);
    ball->SetSpeed(10.0f);
    bat->HitByBall(ball);
    EXPECT_FLOAT_EQ(ball->speed(), 10.1f);
}

TEST_F(BatTest, BallBelowTheCentreKeepsItsDirection) {
    CBall* ball = BallAt(1.0f, -0.1f);
    // A 3-4-5 velocity makes the scaling easy to follow: length 5 is stretched to the new speed
    // 10.1, giving {-6.06, -8.08}. The ball keeps falling and its contact stays at 0.25, but the
    // speed step and the bonus reset still apply.
    ball->SetVelocity({-3.0f, -4.0f});
    ball->SetSpeed(10.0f);
    ball->SetContact(0.25f);
    ball->SetBonus(5);
    bat->HitByBall(ball);
    EXPECT_NEAR(ball->velocity().x, -3.0f * 10.1f / 5.0f, 1e-4f);
    EXPECT_NEAR(ball->velocity().y, -4.0f * 10.1f / 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ball->contact(), 0.25f);
    EXPECT_EQ(ball->bonus(), 1);
    EXPECT_EQ(ball->colour(), CBall::COLOUR::GREEN);
}

TEST_F(BatTest, StickyBatHoldsAndASecondContactRelaunches) {
    bat->SetType(CBat::TYPE::STICKY);
    CBall* ball = BallAt(0.64f);
    bat->HitByBall(ball);
    EXPECT_TRUE(ball->stuck());
    EXPECT_EQ(ball->velocity(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_FALSE(ball->kinematic());
    // The contact is recorded even though the ball is not launched, because it decides where the
    // ball sits while held.
    EXPECT_FLOAT_EQ(ball->contact(), 0.5f);
    // Held balls follow the bat.
    bat->UpdatePosition({2.0f, 0.0f});
    game->PositionStuckBalls();
    // A held ball travels over (2.56 - 0.64) / 2 = 0.96 each side, not the full half width of
    // 1.28. Contact 0.5 therefore puts it 0.48 right of the bat, at x = 2.48.
    EXPECT_NEAR(ball->position().x, 2.0f + 0.5f * (2.56f - 0.64f) * 0.5f, 1e-5f);
    // Touching it again while held relaunches it by the contact rule, from where it now sits: 0.48 right
    // of the centre of a bat 2.56 wide, so contact 0.375 and 22.5 degrees.
    bat->HitByBall(ball);
    EXPECT_NEAR(ball->contact(), 0.375f, 1e-5f);
    EXPECT_NEAR(AngleOf(ball->velocity()), 22.5f, 1e-3f);
    EXPECT_GT(ball->velocity().length(), 10.0f);
}

TEST_F(BatTest, ABallFallingOntoTheBatBouncesByTheContactRule) {
    CBall* ball = FlyingBall({0.64f, -3.0f}, {0.0f, -12.0f});
    // Stops at the first frame in which the ball no longer falls. The limit of 40 frames keeps a
    // missed contact from looping forever and leaves the failure to the assertion below.
    for (int i = 0; i < 40 && ball->velocity().y < 0.0f; ++i) Frames(1);
    ASSERT_GT(ball->velocity().y, 0.0f);
    // Offset at the moment of contact: about 0.64 of the half width 1.28, so about 30 degrees.
    EXPECT_NEAR(AngleOf(ball->velocity()), 30.0f, 1.5f);
    EXPECT_NEAR(ball->velocity().length(), 12.1f, 1e-3f);
}

// ---- Spaceships ------------------------------------------------------------------------------------------

struct CatchCase {
    CSpaceship::TYPE ship;
    CBat::TYPE bat;
    int32_t timer;
};

class BatCatches : public BatTest, public ::testing::WithParamInterface<CatchCase> {};

// Starting from STICKY shows that SLOW, BALL and LIFE also take the current power-up away, with
// the timer going from 20 to 0. The ball count is still 2 right after the catch, even for LIFE.
TEST_P(BatCatches, AppliesThePowerUpAndStartsTheCaughtSequence) {
    bat->SetType(CBat::TYPE::STICKY);
    balls->SetInit(2);
    CSpaceship* ship = FlyingShip(GetParam().ship, {0.0f, -5.0f});
    ASSERT_NE(ship, nullptr);
    bat->HitBySpaceship(ship);
    EXPECT_EQ(bat->type(), GetParam().bat);
    EXPECT_EQ(bat->timer(), GetParam().timer);
    EXPECT_EQ(ship->action(), CSpaceship::ACTION::HIT_BAT);
    EXPECT_EQ(balls->number(), 2);
}

INSTANTIATE_TEST_SUITE_P(Types, BatCatches,
                         ::testing::Values(CatchCase{CSpaceship::TYPE::LASER, CBat::TYPE::LASER, 5},
                                           CatchCase{CSpaceship::TYPE::BIG, CBat::TYPE::BIG, 10},
                                           CatchCase{CSpaceship::TYPE::STICKY, CBat::TYPE::STICKY, 20},
                                           CatchCase{CSpaceship::TYPE::SLOW, CBat::TYPE::NORMAL, 0},
                                           CatchCase{CSpaceship::TYPE::BALL, CBat::TYPE::NORMAL, 0},
                                           CatchCase{CSpaceship::TYPE::LIFE, CBat::TYPE::NORMAL, 0}));

TEST_F(BatTest, SlowShipSlowsEveryBall) {
    CBall* a = FlyingBall({-2.0f, 0.0f}, {0.0f, 20.0f});
    CBall* b = FlyingBall({2.0f, 0.0f}, {3.0f, 4.0f});
    // This ball is already at 10 and must stay there, while the other drops from 20 to 10.
    // Together they rule out plain halving, which would leave this one at 5.
    b->SetSpeed(10.0f);
    bat->HitBySpaceship(FlyingShip(CSpaceship::TYPE::SLOW, {0.0f, -5.0f}));
    EXPECT_FLOAT_EQ(a->speed(), 10.0f);
    EXPECT_NEAR(a->velocity().length(), 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(b->speed(), 10.0f);
}

TEST_F(BatTest, BallShipAddsABallAndLaunchesEveryHeldBall) {
    CBall* first = FlyingBall({0.0f, 0.0f}, {3.0f, -5.0f});
    bat->SetType(CBat::TYPE::STICKY);
    CBall* held = BallAt(0.0f);
    bat->HitByBall(held);
    ASSERT_TRUE(held->stuck());
    bat->HitBySpaceship(FlyingShip(CSpaceship::TYPE::BALL, {0.0f, -5.0f}));
    // The three are the flying ball, the held one and the one the ship adds. The first stays at
    // the front of the list.
    ASSERT_EQ(game->listBalls.size(), 3u);
    for (CBall* ball : game->listBalls) {
        EXPECT_FALSE(ball->stuck());
        EXPECT_GT(ball->velocity().length(), 9.9f);
    }
    EXPECT_EQ(game->listBalls.front(), first);
}

TEST_F(BatTest, CaughtByContactThroughPhysics) {
    CSpaceship* ship = Must(game->SpawnSpaceship(CSpaceship::TYPE::LASER, {0.0f, -4.0f}, {}));
    Seconds(1.2f);  // the drop-in tween places it at y 9 and then gives it back to physics
    ASSERT_EQ(ship->action(), CSpaceship::ACTION::ACTIVE);
    // Placed by hand only after the ship is ACTIVE, since the tween controls its position until
    // then. At 8 units per second it can fall 4 units in the 0.5 s that follow, straight above the
    // bat.
    ship->gameObject().setPosition({0.0f, -4.5f});
    ship->rigidbody2D->setVelocity({0.0f, -8.0f});
    Seconds(0.5f);
    EXPECT_EQ(bat->type(), CBat::TYPE::LASER);
}

}  // namespace
