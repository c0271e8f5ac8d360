// The play field's physics set-up: nothing passes a wall, the top, the bat or a solid brick at top speed,
// and only the pairs the layer table allows ever touch.
#include "tests/game/game_fixture.hpp"

namespace {

// Every test here starts from a running level with the starting balls taken away, so the only
// balls in play are those a test adds through Fire. That lets a test hold a plain pointer to its
// ball and reason about exact starting points.
class PlayFieldPhysics : public GameSceneFixture {
  protected:
    PlayFieldPhysics() {
        StartRunning(99);  // no bricks, no messages
        game->RemoveAllBalls();
    }
    // The direction may have any length except zero, because it is divided by its own length
    // before scaling. The ball is released from the bat and made non-kinematic before it gets its
    // velocity. A failed spawn returns null, so callers assert on the result first.
    CBall* Fire(engine::Vec2 from, engine::Vec2 direction, float speed = CBall::SPEED_MAX) {
        CBall* ball = game->SpawnBall(CBall::COLOUR::GREEN, from, {0.0f, 0.0f}, 0.0f);
        if (ball == nullptr) return nullptr;
        ball->SetStuck(false);
        ball->SetKinematic(false);
        ball->SetVelocity(direction * (speed / direction.length()));
        ball->SetSpeed(speed);
        return ball;
    }
};

TEST_F(PlayFieldPhysics, ABallAtTopSpeedNeverLeavesThroughAWallTheTopOrTheBat) {
    struct Case {
        const char* what;
        engine::Vec2 from, direction;
    };
    const Case cases[] = {
        {"right wall, head on", {4.0f, 0.0f}, {1.0f, 0.05f}},
        {"left wall, grazing", {-4.0f, 0.0f}, {-1.0f, 0.3f}},
        {"top, head on", {0.0f, 6.0f}, {0.02f, 1.0f}},
        {"top corner", {5.0f, 7.0f}, {1.0f, 1.0f}},
        {"bat, straight down", {0.0f, 0.0f}, {0.01f, -1.0f}},
        {"bat end", {-0.3f, -2.0f}, {-0.05f, -1.0f}},  // the level-99 bat is 1.31 wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBat* bat = game->GetBat();
        // The bat goes back to x = 0 for each case, since the bat check below measures from the
        // middle of the field.
        bat->gameObject().setPosition({0.0f, CGame::BAT_Y});
        Frames(40);  // any width animation settles and the bat is synced
        CBall* ball = Fire(c.from, c.direction);
        ASSERT_NE(ball, nullptr);
        const float halfBall = CBall::WIDTH * 0.5f;
        // Lowest allowed ball centre: the bat's top edge plus half a ball, less 0.1 of tolerance.
        const float lowest = CGame::BAT_Y + CBat::HEIGHT * 0.5f + halfBall - 0.1f;
        bool bounced = false;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            // Stops the test before the pointer to a lost ball is read.
            ASSERT_EQ(game->listBalls.size(), 1u) << "the ball was lost at frame " << i;
            const engine::Vec2 p = ball->position();
            EXPECT_LT(std::fabs(p.x), 7.0f - halfBall + 0.05f) << i;
            EXPECT_LT(p.y, 10.5f - halfBall + 0.05f) << i;
            // Half of the 1.31 bat is 0.655, so 0.6 keeps the check just inside its ends.
            if (std::fabs(p.x) < 0.6f) {  // over the bat
                EXPECT_GT(p.y, lowest) << i;
            }
            EXPECT_NEAR(ball->velocity().length(), CBall::SPEED_MAX, 0.3f) << i;
            // The dot product with the firing direction turns negative once the ball heads back.
            // For the right wall, (1, 0.05) reflected to (-1, 0.05) gives -1 + 0.0025, which is
            // below zero.
            bounced =
                bounced || ball->velocity().x * c.direction.x + ball->velocity().y * c.direction.y < 0.0f;
        }
        EXPECT_TRUE(bounced);
        game->RemoveAllBalls();
    }
}

TEST_F(PlayFieldPhysics, ABallAtTopSpeedBouncesOffASolidBrick) {
    CBrick* brick = game->SpawnBrick(CBrick::COLOUR::SOLID, true, {0.0f, 5.0f});
    ASSERT_NE(brick, nullptr);
    Frames(2);
    CBall* ball = Fire({0.1f, -3.0f}, {0.0f, 1.0f});
    ASSERT_NE(ball, nullptr);
    bool bounced = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // The brick's centre less half its height and half the ball, plus tolerance, gives a limit
        // of 4.41.
        EXPECT_LT(ball->position().y, 5.0f - 0.32f - 0.32f + 0.05f) << i;
        bounced = bounced || ball->velocity().y < 0.0f;
    }
    EXPECT_TRUE(bounced);
    EXPECT_TRUE(brick->gameObject().activeSelf());  // solid bricks stay
}

TEST_F(PlayFieldPhysics, ASpaceshipAtFullSidewaysSpeedStaysBetweenTheWalls) {
    CSpaceship* ship = game->SpawnSpaceship(CSpaceship::TYPE::LIFE, {0.0f, 13.0f}, {0.0f, 0.0f});
    ASSERT_NE(ship, nullptr);
    Seconds(1.1);  // the drop-in ends at y = 9 with the collider on
    ASSERT_EQ(ship->action(), CSpaceship::ACTION::ACTIVE);
    ship->rigidbody2D->setVelocity({10.0f, -3.0f});
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        EXPECT_LT(std::fabs(ship->gameObject().position().x), 7.0f - CSpaceship::WIDTH * 0.5f + 0.05f) << i;
    }
}

TEST_F(PlayFieldPhysics, BallsPassEachOtherAndShipsPassThroughBricks) {
    CBall* a = Fire({-3.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
    CBall* b = Fire({3.0f, 0.0f}, {-1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    Seconds(0.45);
    // Ball a covers 4.5 units in 0.45 s, from -3 to about 1.5. A bounce where they meet, near x =
    // 0, would have left it on the negative side.
    EXPECT_GT(a->position().x, 0.5f);  // crossed without touching
    EXPECT_LT(b->position().x, -0.5f);

    CBrick* brick = game->SpawnBrick(CBrick::COLOUR::RED, false, {0.0f, 4.0f});
    CSpaceship* ship = game->SpawnSpaceship(CSpaceship::TYPE::BIG, {0.0f, 13.0f}, {0.0f, 0.0f});
    ASSERT_TRUE(brick != nullptr && ship != nullptr);
    Seconds(1.1);
    ship->rigidbody2D->setVelocity({0.0f, -8.0f});
    Seconds(2.0);  // the steering tick may slow it to 3 units a second
    // The brick at y = 4 lies on the way down from 9, so a centre below 3 means the ship went
    // through it.
    EXPECT_LT(ship->gameObject().position().y, 3.0f);
    EXPECT_EQ(brick->destroy(), CBrick::DESTROY::ACTIVE);
}

}  // namespace
