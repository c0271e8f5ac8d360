// Tests of CBrickScore: sprites and colours by value, the rise, the growth and the recycle.
#include <gtest/gtest.h>

#include "game/const.hpp"
#include "tests/support/play_field_fixture.hpp"

namespace {

using play_field::PlayFieldFixture;

// Spawns score pop-ups and follows them through their one second of life. The score and the
// multiplier pick the two sprites and the score also picks the colour; then each frame raises the
// object, enlarges it and blends it towards white until it is deactivated for reuse. Time passes
// only through stepped frames, so the tests can look at any moment of that life.
class BrickScoreTest : public PlayFieldFixture {};

struct LookCase {
    int32_t score;
    int32_t bonus;
    const char* points;
    const char* multiplier;
    int palette;
};

class BrickScoreLook : public BrickScoreTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(BrickScoreLook, PicksBothSpritesAndStartsInThePointsColour) {
    const LookCase& c = GetParam();
    CBrickScore* pop = Must(game->SpawnBrickScore(c.score, c.bonus, {1.0f, 2.0f}));
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->spriteRendererScore->sprite(), SpriteOf(c.points));
    EXPECT_EQ(pop->spriteRendererBonus->sprite(), SpriteOf(c.multiplier));
    EXPECT_EQ(pop->spriteRendererScore->color(), CConst::Palette[static_cast<size_t>(c.palette)]);
    EXPECT_EQ(pop->spriteRendererBonus->color(), CConst::Palette[static_cast<size_t>(c.palette)]);
    Frames(49);
    // Blended towards white by the end, then gone.
    const engine::Color late = pop->spriteRendererScore->color();
    // Blending towards white can raise green or leave it at 1, but never lower it, so this holds
    // for each palette entry.
    EXPECT_GT(late.g, CConst::Palette[static_cast<size_t>(c.palette)].g - 1e-6f);
    // Goes to 51 frames in total, because rounding may put the end one frame after the 50th.
    Frames(2);
    EXPECT_FALSE(pop->gameObject().activeSelf());
}

// Scores from 10 to 100 use sprite score / 10 - 1 and palette entry score / 10, so 70 gives 6 and
// 7. The score 1000 takes the next sprite, 10, but shares entry 10 with 100. Multiplier n uses
// sprite 10 + n.
INSTANTIATE_TEST_SUITE_P(
    Values, BrickScoreLook,
    ::testing::Values(LookCase{10, 3, "CBrickScore.sprite0", "CBrickScore.sprite13", 1},
                      LookCase{100, 1, "CBrickScore.sprite9", "CBrickScore.sprite11", 10},
                      LookCase{1000, 1, "CBrickScore.sprite10", "CBrickScore.sprite11", 10},
                      LookCase{70, 10, "CBrickScore.sprite6", "CBrickScore.sprite20", 7}));

TEST_F(BrickScoreTest, RisesPointZeroOneEightPerFrameAndEndsAtOneAndAHalfTimesItsSize) {
    CBrickScore* pop = Must(game->SpawnBrickScore(40, 2, {0.0f, 1.0f}));
    float y = pop->gameObject().position().y;
    int updates = 0;
    engine::Vec2 lastScale{};
    engine::Color lastColour{};
    // The limit of 100 ends the loop if the pop-up is never recycled. Values are read after each
    // frame, the deactivating one included, so the last ones kept are the end values of the
    // animation.
    while (pop->gameObject().activeSelf() && updates < 100) {
        Frames(1);
        const float now = pop->gameObject().position().y;
        EXPECT_NEAR(now - y, 0.018f, 1e-5f) << "frame " << updates;
        y = now;
        lastScale = pop->gameObject().localScale();
        lastColour = pop->spriteRendererScore->color();
        ++updates;
    }
    // One second of 0.02 s frames; float time may need one frame more to reach the end.
    EXPECT_GE(updates, 50);
    EXPECT_LE(updates, 51);
    EXPECT_FLOAT_EQ(lastScale.x, 1.5f);
    EXPECT_FLOAT_EQ(lastScale.y, 1.5f);
    EXPECT_EQ(lastColour, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(pop->gameObject().activeSelf());
}

TEST_F(BrickScoreTest, GrowthIsSlowFirstAndFastLast) {
    CBrickScore* pop = Must(game->SpawnBrickScore(100, 1, {0.0f, 0.0f}));
    // 25 of 50 frames is the halfway point. Linear growth would already be at 1.25 here, against
    // the expected 1.067.
    Frames(25);
    // Ease-in-circ at t = 0.5 is 1 - sqrt(0.75), about 0.134.
    EXPECT_NEAR(pop->gameObject().localScale().x, 1.0f + 0.5f * 0.134f, 0.01f);
}

TEST_F(BrickScoreTest, MultiplierZeroHidesItsSpriteButStillRecycles) {
    CBrickScore* pop = Must(game->SpawnBrickScore(20, 0, {0.0f, 0.0f}));
    EXPECT_TRUE(pop->spriteRendererScore->enabled());
    EXPECT_FALSE(pop->spriteRendererBonus->enabled());
    Seconds(1.02f);
    EXPECT_FALSE(pop->gameObject().activeSelf());
}

TEST_F(BrickScoreTest, AValueWithoutASpriteKeepsThePreviousOneOfThePooledObject) {
    CBrickScore* pop = Must(game->SpawnBrickScore(30, 4, {0.0f, 0.0f}));
    // Neither 35 nor 12 has a sprite, so both renderers keep what 30 and 4 gave them: sprites 2
    // and 14.
    pop->SetScore(35);
    pop->SetBonus(12);
    EXPECT_EQ(pop->spriteRendererScore->sprite(), SpriteOf("CBrickScore.sprite2"));
    EXPECT_EQ(pop->spriteRendererBonus->sprite(), SpriteOf("CBrickScore.sprite14"));
    EXPECT_EQ(pop->spriteRendererScore->color(), CConst::Palette[3]);
}

}  // namespace
