// Tests of CSides, CTop and CGround through real contacts: speeds kept, sparks, bullets stopped, losses.
#include <gtest/gtest.h>

#include "tests/support/play_field_fixture.hpp"

namespace {

using play_field::PlayFieldFixture;

// Lets balls and spaceships run into the edges of the play field through physics and checks the
// outcome of each contact. A ball bounces off the sides and the top at its own speed and throws
// sparks, while at the ground it is deactivated and leaves the game's ball list. A spaceship
// bounces off a side without sparks.
class BoundariesTest : public PlayFieldFixture {};

TEST_F(BoundariesTest, ABallGrazingASideWallKeepsExactlyItsSpeedAndThrowsSparksOnThatSide) {
    CBall* ball = FlyingBall({5.0f, 0.0f}, {14.0f, 1.0f});
    ball->SetSpeed(17.3f);
    Silence();
    bool bounced = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Only the first frame after the turn is examined: the ball then moves away from the wall,
        // and the sparks would no longer be 0.32, its radius, from its centre.
        if (ball->velocity().x < 0.0f && !bounced) {
            bounced = true;
            EXPECT_FLOAT_EQ(ball->velocity().length(), 17.3f);
            EXPECT_EQ(Playing(sound->audioClipBallHitBackground), 1);
            std::vector<engine::GameObject*> sparks = Active("effectSparks");
            ASSERT_EQ(sparks.size(), 1u);
            EXPECT_NEAR(sparks[0]->position().x, ball->position().x + 0.32f, 1e-4f);
        }
    }
    EXPECT_TRUE(bounced);
    EXPECT_NEAR(ball->velocity().length(), 17.3f, 1e-4f);
}

TEST_F(BoundariesTest, ABallAtTheTopBouncesDownWithSparksAbove) {
    CBall* ball = FlyingBall({-1.0f, 8.0f}, {0.0f, 12.0f});
    for (int i = 0; i < 30 && ball->velocity().y > 0.0f; ++i) Frames(1);
    ASSERT_LT(ball->velocity().y, 0.0f);
    EXPECT_NEAR(ball->velocity().length(), 12.0f, 1e-4f);
    std::vector<engine::GameObject*> sparks = Active("effectSparks");
    ASSERT_EQ(sparks.size(), 1u);
    // The wide tolerance leaves room for one frame of travel, 12 x 0.02 = 0.24.
    EXPECT_NEAR(sparks[0]->position().y, ball->position().y + 0.32f, 0.3f);
}

TEST_F(BoundariesTest, ABallReachingTheGroundIsLost) {
    // Rises for the whole 0.4 s, so it shows that losing one ball leaves the other in the list.
    CBall* keep = FlyingBall({3.0f, 0.0f}, {0.0f, 10.0f});
    CBall* lost = FlyingBall({-3.0f, -7.0f}, {0.0f, -10.0f});
    Seconds(0.4f);
    EXPECT_FALSE(lost->gameObject().activeSelf());
    ASSERT_EQ(game->listBalls.size(), 1u);
    EXPECT_EQ(game->listBalls.front(), keep);
}

TEST_F(BoundariesTest, ASpaceshipAtASideWallOnlyBounces) {
    CSpaceship* ship = Must(game->SpawnSpaceship(CSpaceship::TYPE::BIG, CGame::SPACESHIP_ENTRY, {}));
    // Lets the entry finish before the ship is placed and pushed by hand.
    Seconds(1.1f);
    ship->gameObject().setPosition({5.5f, 2.0f});
    ship->rigidbody2D->setVelocity({10.0f, -3.0f});
    Seconds(0.3f);
    EXPECT_LT(ship->rigidbody2D->velocity().x, 0.0f);
    EXPECT_EQ(ship->action(), CSpaceship::ACTION::ACTIVE);
    EXPECT_EQ(CountActive("effectSparks"), 0);
}

}  // namespace
