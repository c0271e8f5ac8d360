// Tests of CBall: the speed and bonus clamps, launch and bounce angles, the bat hold, invisibility, effects.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/support/play_field_fixture.hpp"

namespace {

using play_field::PlayFieldFixture;

// Tests the ball on a full play field from the shared fixture. Each test starts with one ball at
// rest in mid-field, changes it through its setters or its contact value, and reads back velocity,
// renderer, child effects or playing sounds. Speed and direction are held separately: the speed is
// clamped and stored, and the velocity is rebuilt from it along a direction. Balls and effects are
// recycled rather than destroyed, so several tests check that a reused object brings nothing along
// from its last use. This factor turns radians into degrees, and dividing by it goes the other
// way.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Angle from straight up, positive towards +x, in degrees.
float AngleOf(engine::Vec2 v) {
    // x comes first, the reverse of the usual atan2 order, which puts zero at straight up: (0, 1)
    // gives 0, (1, 0) gives 90 and (-1, 0) gives -90.
    return std::atan2(v.x, v.y) * kDegrees;
}

class BallTest : public PlayFieldFixture {
  protected:
    // At rest in mid-field, so that frames can run without it meeting anything.
    CBall* ball = FlyingBall({0.0f, 0.0f}, {0.0f, 0.0f});
};

// ---- Speed and bonus -------------------------------------------------------------------------------------

struct SpeedCase {
    // The value passed to SetSpeed, and beside it the value the ball is expected to keep.
    float written;
    float stored;
};

class BallSpeedClamp : public BallTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(BallSpeedClamp, StoresTheClampedSpeedAndTheVelocityFollowsAtOnce) {
    // Length 5 with x / y = 0.75, a ratio that survives any change of length and so shows that the
    // direction is untouched.
    ball->SetVelocity({3.0f, 4.0f});
    ball->SetSpeed(GetParam().written);
    EXPECT_FLOAT_EQ(ball->speed(), GetParam().stored);
    EXPECT_NEAR(ball->velocity().length(), GetParam().stored, 1e-4f);
    // The direction is kept.
    EXPECT_NEAR(ball->velocity().x / ball->velocity().y, 0.75f, 1e-5f);
}

// The range is 10 to 26. NaN ends at the lower bound, which a clamp built from plain comparisons
// does not give by itself, as each comparison with NaN is false.
INSTANTIATE_TEST_SUITE_P(Table, BallSpeedClamp,
                         ::testing::Values(SpeedCase{5.0f, 10.0f}, SpeedCase{30.0f, 26.0f},
                                           SpeedCase{17.5f, 17.5f}, SpeedCase{26.05f, 26.0f},
                                           SpeedCase{-4.0f, 10.0f}, SpeedCase{std::nanf(""), 10.0f}));

TEST_F(BallTest, BonusIsClampedToZeroToTen) {
    const std::pair<int32_t, int32_t> cases[] = {{-3, 0}, {11, 10}, {4, 4}, {0, 0}, {10, 10}};
    for (auto [written, stored] : cases) {
        ball->SetBonus(written);
        EXPECT_EQ(ball->bonus(), stored) << "written " << written;
    }
}

TEST_F(BallTest, AdjustSpeedLeavesABallAtRestAtRest) {
    ball->SetVelocity({0.0f, 0.0f});
    ball->AdjustSpeed();
    EXPECT_EQ(ball->velocity(), (engine::Vec2{0.0f, 0.0f}));
    // Too short to count as a direction: the result is exactly zero, not a tiny vector stretched
    // to full speed.
    ball->SetVelocity({1e-6f, 0.0f});
    ball->AdjustSpeed();
    EXPECT_EQ(ball->velocity(), (engine::Vec2{0.0f, 0.0f}));
}

// ---- Launch and bounce -----------------------------------------------------------------------------------

// ---- Keeping a ball in flight -----------------------------------------------------------------------------

struct FlightCase {
    engine::Vec2 velocity;  // what the contact solver left, the held speed being 12
    engine::Vec2 heading;   // the direction the ball goes on in
};

class BallInFlight : public BallTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(BallInFlight, GoesOnAtItsSpeedAndNeverFlat) {
    // A unit vector, so its parts can be used directly as the expected heading of the case that is
    // stopped dead.
    ball->SetVelocity({0.6f, 0.8f});
    ball->SetSpeed(12.0f);
    Frames(1);  // seen in flight once: it has a direction to go on in
    ball->SetVelocity(GetParam().velocity);
    // Called by hand right after the velocity is overwritten, so no physics step comes in between.
    ball->KeepInFlight();
    const engine::Vec2 v = ball->velocity();
    // The speed returns to 12 whatever length the case left, from 0 up to 12.
    EXPECT_NEAR(v.length(), 12.0f, 1e-3f);
    EXPECT_NEAR(v.x / 12.0f, GetParam().heading.x, 1e-3f);
    EXPECT_NEAR(v.y / 12.0f, GetParam().heading.y, 1e-3f);
}

// The flattest path allowed is 10 degrees off the horizontal, so cosine goes with x and sine with
// y. The path (11.9, 0.5) rises at about 2.4 degrees and is lifted to 10.
const float kSin10 = std::sin(10.0f / kDegrees), kCos10 = std::cos(10.0f / kDegrees);
INSTANTIATE_TEST_SUITE_P(
    Table, BallInFlight,
    ::testing::Values(FlightCase{{12.0f, 0.0f}, {kCos10, -kSin10}},   // flat: back down towards the bat
                      FlightCase{{-7.0f, 0.0f}, {-kCos10, -kSin10}},  // flat and slowed
                      FlightCase{{11.9f, 0.5f}, {kCos10, kSin10}},    // nearly flat, rising: keeps rising
                      FlightCase{{0.0f, 0.0f}, {0.6f, 0.8f}},         // stopped dead: the way it last went
                      FlightCase{{0.0f, -3.0f}, {0.0f, -1.0f}},       // slowed: vertical is a path like any
                      FlightCase{{-6.0f, 10.392305f}, {-0.5f, 0.8660254f}}));  // 30 degrees off flat: as is

TEST_F(BallTest, ABallAtRestOrHeldIsLeftWhereItIs) {
    Frames(3);
    EXPECT_EQ(ball->velocity(), (engine::Vec2{0.0f, 0.0f}));  // never launched
    // Flat and off the ball's speed, so a flying ball would be corrected on both counts; being
    // stuck exempts it.
    ball->SetVelocity({9.0f, 0.0f});
    ball->SetStuck(true);
    Frames(1);
    EXPECT_EQ(ball->velocity(), (engine::Vec2{9.0f, 0.0f}));
}

TEST_F(BallTest, LaunchAngleIsSixtyDegreesPerUnitOfContact) {
    // Contact runs from -1 to 1 across the bat and is multiplied by 60 degrees, so -0.5 launches
    // 30 degrees to the left.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {1.0f, 60.0f}, {-0.5f, -30.0f}, {-1.0f, -60.0f}};
    // SetBallVelocity takes the length from the stored speed, so the ball can be launched from
    // rest.
    ball->SetSpeed(12.0f);
    for (auto [contact, degrees] : cases) {
        ball->SetContact(contact);
        ball->SetBallVelocity();
        EXPECT_NEAR(AngleOf(ball->velocity()), degrees, 1e-4f) << "contact " << contact;
        EXPECT_NEAR(ball->velocity().length(), 12.0f, 1e-4f);
    }
}

struct BounceCase {
    float incoming;  // degrees from straight up; NaN for a ball at rest
    float lowest;
    float highest;
};

class BallRandomBounce : public BallTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BallRandomBounce, KeepsTheQuadrantAndLeavesWithinSixtyDegreesOfVertical) {
    const BounceCase c = GetParam();
    ball->SetSpeed(14.0f);
    // Starts outside any possible angle, so the first bounce sets both ends.
    float seenLow = 1000.0f;
    float seenHigh = -1000.0f;
    for (int i = 0; i < 200; ++i) {
        const float radians = c.incoming / kDegrees;
        // The velocity is set anew in each round; otherwise each bounce would start from the
        // result of the one before. NaN stands for a ball at rest, so it is tested before the
        // angle is used.
        ball->SetVelocity(std::isnan(c.incoming)
                              ? engine::Vec2{}
                              : engine::Vec2{std::sin(radians), std::cos(radians)} * 14.0f);
        ball->RandomBounce();
        const float angle = AngleOf(ball->velocity());
        // atan2 reports straight down as +180 or -180; both are the edge of their range.
        const float folded = (c.lowest < -170.0f && angle > 170.0f) ? angle - 360.0f : angle;
        // Checked on each of the 200 draws, with a small margin for the rounding in the sine,
        // cosine and atan2 steps.
        ASSERT_GE(folded, c.lowest - 1e-3f) << "incoming " << c.incoming;
        ASSERT_LE(folded, c.highest + 1e-3f) << "incoming " << c.incoming;
        ASSERT_NEAR(ball->velocity().length(), 14.0f, 1e-3f);
        seenLow = std::min(seenLow, folded);
        seenHigh = std::max(seenHigh, folded);
    }
    // The draws spread over the range rather than sitting on one value.
    EXPECT_GT(seenHigh - seenLow, 40.0f);
}

// A ball going up at 30 leaves between 0 and 60, and one going down at 100 leaves between 120 and
// 180, on the same side. Exactly level counts as going down, and a ball at rest is treated as
// going up and to the right.
INSTANTIATE_TEST_SUITE_P(Quadrants, BallRandomBounce,
                         ::testing::Values(BounceCase{30.0f, 0.0f, 60.0f}, BounceCase{100.0f, 120.0f, 180.0f},
                                           BounceCase{90.0f, 120.0f, 180.0f},
                                           BounceCase{-30.0f, -60.0f, 0.0f},
                                           BounceCase{-100.0f, -180.0f, -120.0f},
                                           BounceCase{-90.0f, -180.0f, -120.0f},
                                           BounceCase{std::nanf(""), 0.0f, 60.0f}));

TEST_F(BallTest, ReleaseLaunchesFromTheContactAsAGreenDynamicBall) {
    // Each property is first set to something other than what the release should leave, so the
    // checks below cannot pass by accident.
    ball->SetColour(CBall::COLOUR::RED);
    ball->SetKinematic(true);
    ball->SetStuck(true);
    ball->SetVelocity({});
    ball->SetContact(1.0f);
    ball->SetSpeed(10.0f);
    ball->ReleaseStuckBall();
    EXPECT_FALSE(ball->kinematic());
    EXPECT_FALSE(ball->stuck());
    EXPECT_EQ(ball->colour(), CBall::COLOUR::GREEN);
    // The contact of 1 gives 60 degrees, the same rule as in the launch test, and the length is
    // the stored speed.
    EXPECT_NEAR(AngleOf(ball->velocity()), 60.0f, 1e-4f);
    EXPECT_NEAR(ball->velocity().length(), 10.0f, 1e-4f);
}

TEST_F(BallTest, StuckPositionFollowsTheContactOnTheBat) {
    CBat* bat = Bat({1.0f, -6.6f});
    ASSERT_NE(bat, nullptr);
    ASSERT_FLOAT_EQ(bat->width(), 2.56f);
    // The offset is 0.96 per unit of contact on a bat 2.56 wide, so a contact of 1 keeps the
    // ball's centre 0.32 inside the edge. The bat stands at x = 1, which would expose an offset
    // taken from the field's centre.
    const std::pair<float, float> cases[] = {{1.0f, 0.96f}, {-1.0f, -0.96f}, {0.0f, 0.0f}, {0.5f, 0.48f}};
    for (auto [contact, dx] : cases) {
        ball->SetContact(contact);
        ball->SetBallStuckPosition(bat);
        EXPECT_NEAR(ball->position().x, 1.0f + dx, 1e-5f) << "contact " << contact;
        EXPECT_NEAR(ball->position().y, -6.6f + 0.67f, 1e-5f);
    }
    // No bat: nothing moves.
    const engine::Vec2 before = ball->position();
    ball->SetBallStuckPosition(nullptr);
    EXPECT_EQ(ball->position(), before);
}

// ---- Colour and invisibility -----------------------------------------------------------------------------

TEST_F(BallTest, ColourPicksItsSpriteAndBlankHidesTheBall) {
    ball->SetColour(CBall::COLOUR::MAGENTA);
    EXPECT_EQ(ball->spriteRenderer->sprite(), SpriteOf("CBall.sprite6"));
    EXPECT_TRUE(ball->spriteRenderer->enabled());
    ball->SetColour(CBall::COLOUR::BLANK);
    EXPECT_FALSE(ball->spriteRenderer->enabled());
    // Hiding switches the renderer off but leaves the sprite in place.
    EXPECT_EQ(ball->spriteRenderer->sprite(), SpriteOf("CBall.sprite6"));
    // A number outside the enumeration shows the ball again with the sprite it had.
    ball->SetColour(static_cast<CBall::COLOUR>(42));
    EXPECT_TRUE(ball->spriteRenderer->enabled());
    EXPECT_EQ(ball->spriteRenderer->sprite(), SpriteOf("CBall.sprite6"));
}

TEST_F(BallTest, InvisibleTwiceStartsOneFadeAndFalseRestoresAtOnce) {
    ball->spriteRenderer->setColor({0.5f, 0.25f, 1.0f, 1.0f});
    ball->SetInvisible(true);
    ball->SetInvisible(true);
    // Two fades on one object would both write alpha, so the second call must not start another.
    EXPECT_EQ(world.tweens().count(ball->gameObject()), 1u);
    Seconds(0.5f);
    // Half of a fade that takes one second; the tolerance covers the frame steps.
    EXPECT_NEAR(ball->spriteRenderer->color().a, 0.5f, 0.03f);
    // Only alpha changes.
    EXPECT_FLOAT_EQ(ball->spriteRenderer->color().r, 0.5f);
    EXPECT_FLOAT_EQ(ball->spriteRenderer->color().g, 0.25f);
    ball->SetInvisible(false);
    EXPECT_FALSE(ball->invisible());
    EXPECT_FLOAT_EQ(ball->spriteRenderer->color().a, 1.0f);
    EXPECT_EQ(world.tweens().count(ball->gameObject()), 0u);
    // Runs past the time at which the first fade would have ended, to show that nothing left over
    // pulls alpha down again.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(ball->spriteRenderer->color().a, 1.0f);
    // Fading again from visible works, and ends transparent.
    ball->SetInvisible(true);
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(ball->spriteRenderer->color().a, 0.0f);
    EXPECT_TRUE(ball->invisible());
}

// ---- Effects ---------------------------------------------------------------------------------------------

TEST_F(BallTest, SparksSitOnTheSideOfTheNearerWallAndAboveForTheTop) {
    struct Case {
        engine::Vec2 ball;
        bool top;
        engine::Vec2 sparks;
    };
    // The sparks sit 0.32 from the ball's centre, towards the wall: x = -3 gives -3.32 and x = 6.5
    // gives 6.82. A ball exactly in the middle counts as nearer to the right.
    const Case cases[] = {
        {{0.0f, 2.0f}, false, {0.32f, 2.0f}},
        {{-3.0f, 1.0f}, false, {-3.32f, 1.0f}},
        {{6.5f, -1.0f}, false, {6.82f, -1.0f}},
        {{2.0f, 9.0f}, true, {2.0f, 9.32f}},
    };
    for (const Case& c : cases) {
        ball->SetPosition(c.ball);
        // Comes before the effect, so that the count of 1 below belongs to this case.
        Silence();
        if (c.top) {
            ball->SetSparksTop(true);
        } else {
            ball->SetSparksSides(false);
        }
        const std::vector<engine::GameObject*> sparks = Active("effectSparks");
        ASSERT_FALSE(sparks.empty());
        engine::GameObject* newest = nullptr;
        // Other sparks may be active as well, so the new ones are recognised by their position and
        // not by their place in the list.
        for (engine::GameObject* s : sparks) {
            if (std::abs(s->position().x - c.sparks.x) < 1e-5f &&
                std::abs(s->position().y - c.sparks.y) < 1e-5f) {
                newest = s;
            }
        }
        ASSERT_NE(newest, nullptr) << "no sparks at " << c.sparks.x << ", " << c.sparks.y;
        // Without a parent they stay where the wall was hit while the ball moves on.
        EXPECT_EQ(newest->parent(), nullptr);
        EXPECT_EQ(Playing(sound->audioClipBallHitBackground), 1);
        Frames(20);  // the sparks run out and go back to the pool
    }
}

TEST_F(BallTest, SparkSoundPlaysEvenWithoutASparkEffect) {
    // The sound must not depend on the effect being set.
    ball->effectSparks = nullptr;
    Silence();
    ball->SetSparksSides(true);
    EXPECT_EQ(Playing(sound->audioClipBallHitBackground), 1);
    EXPECT_EQ(CountActive("effectSparks"), 0);
}

TEST_F(BallTest, FlashAndTrailFollowTheBall) {
    // FlyingBall spawned it, so the flash and the trail are already on.
    ASSERT_NE(ball->fairy_Dust, nullptr);
    EXPECT_EQ(ball->fairy_Dust->parent(), &ball->gameObject());
    std::vector<engine::GameObject*> flashes = Active("effectFlash");
    ASSERT_EQ(flashes.size(), 1u);
    // The flash hangs under the ball and so moves with it, like the trail.
    EXPECT_EQ(flashes[0]->parent(), &ball->gameObject());
    Frames(5);
    EXPECT_NEAR(ball->fairy_Dust->position().x, ball->position().x, 1e-4f);
    EXPECT_NEAR(ball->fairy_Dust->position().y, ball->position().y, 1e-4f);
    // A second SetFairyDust attaches nothing more.
    engine::GameObject* trail = ball->fairy_Dust;
    ball->SetFairyDust(true);
    EXPECT_EQ(ball->fairy_Dust, trail);
    EXPECT_EQ(CountActive("effectFairyDust"), 1);
}

TEST_F(BallTest, RespawnedBallsNeverCarryTwoTrailsNorTakeAnotherBallsTrail) {
    // Recycle every ball and spawn them again several times over; each live ball must end with exactly its
    // own trail, and no trail may hang under two balls.
    for (int round = 0; round < 4; ++round) {
        // Sends the balls back for reuse, so later rounds get objects that have carried a trail
        // before.
        game->RemoveAllBalls();
        std::vector<CBall*> live;
        for (int i = 0; i < 3; ++i) live.push_back(FlyingBall({static_cast<float>(i), 0.0f}, {0.0f, 10.0f}));
        Frames(3);
        for (CBall* b : live) {
            ASSERT_NE(b->fairy_Dust, nullptr);
            EXPECT_TRUE(b->fairy_Dust->activeInHierarchy());
            EXPECT_EQ(b->fairy_Dust->parent(), &b->gameObject());
            int trails = 0;
            for (engine::GameObject* child : b->gameObject().children()) {
                // Only active children with the trail's name count; a switched-off trail under the
                // ball is not visible and would not be a second one.
                trails += child->name() == "effectFairyDust" && child->activeInHierarchy() ? 1 : 0;
            }
            EXPECT_EQ(trails, 1) << "round " << round;
        }
        // The total across the field catches a trail that is active but hangs under none of the
        // three balls.
        EXPECT_EQ(CountActive("effectFairyDust"), 3);
    }
}

TEST_F(BallTest, DisablingTheBallCancelsItsFade) {
    ball->SetInvisible(true);
    ASSERT_EQ(world.tweens().count(ball->gameObject()), 1u);
    // Recycling with the fade still running: a tween that survived would go on changing alpha
    // after the ball is spawned again.
    game->RecycleBall(ball);
    EXPECT_EQ(world.tweens().count(ball->gameObject()), 0u);
}

}  // namespace
