// The spaceship schedule: which brick removal drops which ship, and the voice for every letter used.
#include "tests/game/game_fixture.hpp"

namespace {

// Counts brick removals against the spaceship gap and checks what each crossing of it yields.
// StartRunning loads a level with its letters; RemoveBrick then raises the count in
// fSpaceshipSpace, and a crossing takes the letter at nSpaceshipIndex, plays the voice and, for a
// known type, adds to listSpaceships. Tests that set their own letters, gap or count do so after
// StartRunning, which would otherwise replace them with the level's. The last two tests call
// UpdateSpaceships directly to check steering during and after the drop-in.
class SpaceshipSchedule : public GameSceneFixture {
  protected:
    /// Removes the level's bricks one by one (solid ones too) and returns the removal numbers (1-based)
    /// at which a ship appeared.
    std::vector<int> DropsWhileRemoving() {
        std::vector<int> drops;
        int removal = 0;
        // A recorded message also ends the loop, so messages left over from an earlier level would
        // make this return no drops at all.
        while (!game->listBricks.empty() && recorder->messages.empty()) {
            const size_t ships = game->listSpaceships.size();
            game->RemoveBrick(game->listBricks.front());
            ++removal;
            if (game->listSpaceships.size() > ships) drops.push_back(removal);
        }
        return drops;
    }
    engine::AudioClip* Voice() const { return sound->audioClipVoiceAlienDetected; }
};

TEST_F(SpaceshipSchedule, DropsComeEvenlySpacedThroughTheLevel) {
    struct Case {
        int32_t level;
        size_t bricks;
        const char* letters;
        std::vector<int> drops;
    };
    // Both gaps equal bricks / (letters + 1): 60 / 3 = 20 and 49 / 2 = 24.5. The count must exceed
    // the gap, so removal 20 is not enough; removal 21 drops the first ship and leaves 1, and
    // removal 41 brings the count to 21 again.
    const Case cases[] = {
        {13, 60, "BB", {21, 41}},  // gap 20
        {11, 49, "B", {25}},       // gap 24.5
        {1, 10, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        StartRunning(c.level);
        ASSERT_EQ(game->listBricks.size(), c.bricks);
        EXPECT_EQ(game->szSpaceshipData, c.letters);
        EXPECT_EQ(DropsWhileRemoving(), c.drops);
        EXPECT_EQ(EventCount("spaceship_dropped"), static_cast<int>(c.drops.size()));
        // The cases share one scene: with old events kept, EventCount would add up the drops of
        // earlier levels, and old messages would stop the next removal loop.
        game->Cleanup();
        game->stopAllSequences();
        events.clear();
        recorder->messages.clear();
    }
}

TEST_F(SpaceshipSchedule, EveryShipEntersAtTheTopCentreAndDropsInWithItsColliderOff) {
    StartRunning(11);
    game->fSpaceshipSpace = game->fSpaceshipGap;  // the next removal is a drop point
    game->RemoveBrick(game->listBricks.front());
    ASSERT_EQ(game->listSpaceships.size(), 1u);
    const CSpaceship* ship = game->listSpaceships.front();
    EXPECT_EQ(ship->type(), CSpaceship::TYPE::BIG);
    EXPECT_EQ(ship->action(), CSpaceship::ACTION::DROP_IN);
    EXPECT_EQ(ship->gameObject().position(), (engine::Vec2{0.0f, 13.0f}));
    EXPECT_FALSE(ship->boxCollider2D->enabled());
    EXPECT_EQ(Playing(Voice()), 1);
}

TEST_F(SpaceshipSchedule, ALetterOfNoTypeTakesItsPlaceAndPlaysOnlyTheVoice) {
    StartRunning(12);
    game->szSpaceshipData = "XB";
    game->nSpaceshipIndex = 0;
    // With this gap the count runs 1 (too low), 2 (takes X, leaves 0.5), 1.5 (equal, not above),
    // 2.5 (takes B).
    game->fSpaceshipGap = 1.5f;
    game->fSpaceshipSpace = 0.0f;
    game->RemoveBrick(game->listBricks.front());  // 1: below the gap
    EXPECT_EQ(Playing(Voice()), 0);
    game->RemoveBrick(game->listBricks.front());  // 2: "X"
    EXPECT_TRUE(game->listSpaceships.empty());
    EXPECT_EQ(Playing(Voice()), 1);
    EXPECT_EQ(game->nSpaceshipIndex, 1);
    game->RemoveBrick(game->listBricks.front());  // 3: 1.5 + 1 - 1.5 = 1 left, below the gap
    game->RemoveBrick(game->listBricks.front());  // 4: "B"
    EXPECT_EQ(game->listSpaceships.size(), 1u);
    for (int i = 0; i < 10; ++i) game->RemoveBrick(game->listBricks.front());
    EXPECT_EQ(game->listSpaceships.size(), 1u);  // the letters are used up
    // The index stops at the length of the string, however many removals follow.
    EXPECT_EQ(game->nSpaceshipIndex, 2);
}

TEST_F(SpaceshipSchedule, MoreLettersThanBricksComeOnePerRemoval) {
    StartRunning(12);
    game->szSpaceshipData = "BBBB";
    game->nSpaceshipIndex = 0;
    game->fSpaceshipGap = 0.25f;
    game->fSpaceshipSpace = 0.0f;
    for (size_t expected = 1; expected <= 4; ++expected) {
        // The count reaches 1, 1.75, 2.5 and 3.25. What is left after the first removal, 0.75, is
        // already above the gap, yet a removal takes one letter at most.
        game->RemoveBrick(game->listBricks.front());
        EXPECT_EQ(game->listSpaceships.size(), expected);
    }
}

TEST_F(SpaceshipSchedule, TheSteeringTickDrawsEachShipItsOwnDirection) {
    StartRunning(12);
    game->SpawnSpaceship(CSpaceship::TYPE::BIG, {-2.0f, 0.0f}, {0.0f, 0.0f});
    game->SpawnSpaceship(CSpaceship::TYPE::SLOW, {2.0f, 0.0f}, {0.0f, 0.0f});
    ASSERT_EQ(game->listSpaceships.size(), 2u);
    Seconds(1.2);  // drop-ins done
    bool differed = false;
    for (int tick = 0; tick < 6; ++tick) {
        game->UpdateSpaceships();
        const engine::Vec2 a = game->listSpaceships[0]->rigidbody2D->velocity();
        const engine::Vec2 b = game->listSpaceships[1]->rigidbody2D->velocity();
        for (const engine::Vec2 v : {a, b}) {
            EXPECT_LE(v.y, -3.0f);
            EXPECT_GE(v.y, -8.0f);
            EXPECT_GE(std::fabs(v.x), 2.0f);
        }
        // One differing tick is enough, since two independent draws may happen to match.
        differed = differed || !(a == b);
    }
    EXPECT_TRUE(differed);
}

TEST_F(SpaceshipSchedule, AShipDroppingInIsNotSteeredThroughAWall) {
    StartRunning(12);
    CSpaceship* ship = game->SpawnSpaceship(CSpaceship::TYPE::BIG, {6.0f, 13.0f}, {0.0f, 0.0f});
    ASSERT_NE(ship, nullptr);
    Frames(3);
    // Whatever the draw, nothing moves it sideways until the drop-in is over.
    for (int i = 0; i < 100 && ship->action() == CSpaceship::ACTION::DROP_IN; ++i) {
        game->UpdateSpaceships();
        EXPECT_FLOAT_EQ(ship->gameObject().position().x, 6.0f);
        Frames(1);
    }
    // The loop gives up after 100 frames, so this is what fails when the drop-in never ends.
    ASSERT_EQ(ship->action(), CSpaceship::ACTION::ACTIVE);
    game->UpdateSpaceships();
    EXPECT_LE(ship->rigidbody2D->velocity().y, -3.0f);
}

}  // namespace
