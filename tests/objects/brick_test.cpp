// Tests of CBrick: scoring with the multiplier, each kind's ball and bullet rules, sounds, fades and bursts,
// and hits delivered through real contacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/level_codes.hpp"
#include "model/score_range.hpp"
#include "tests/support/play_field_fixture.hpp"

namespace {

using play_field::PlayFieldFixture;
using COLOUR = CBrick::COLOUR;
using PopUpList = std::vector<std::pair<int32_t, int32_t>>;

// Common ground for the brick tests. The member initialisers run after the base fixture's
// constructor but before SetUp, so Keeper and FlyingBall can rely only on what that constructor
// has prepared.
class BrickTest : public PlayFieldFixture {
  protected:
    // An extra brick on the field besides those a test places. It is what remains in listBricks
    // once a test's own brick has gone.
    CBrick* keeper = Keeper();
    // At rest below the bricks; tests that need a direction set one.
    CBall* ball = FlyingBall({0.0f, 0.0f}, {0.0f, 0.0f});

    // Sorted so that tests with several pop-ups do not depend on the order in which PopUps lists
    // them.
    PopUpList SortedPopUps() const {
        PopUpList p = PopUps();
        std::sort(p.begin(), p.end());
        return p;
    }
};

// ---- Scoring ---------------------------------------------------------------------------------------------

TEST_F(BrickTest, ElevenRedBricksInARowScoreUpToTenTimesAndHoldThere) {
    std::vector<int32_t> added;
    PopUpList expected;
    for (int i = 0; i < 11; ++i) {
        // Five bricks to a row, each at a place of its own: i = 7 lands at x 0, y 3, and i = 10
        // starts the third row at x -2, y 4.
        CBrick* brick =
            Brick(COLOUR::RED, {static_cast<float>(i % 5) - 2.0f, 2.0f + static_cast<float>(i / 5)});
        const int32_t before = score->number();
        // The hit is called directly and no frame runs between hits, so the points can be read
        // back at once.
        brick->HitByBall(ball);
        added.push_back(score->number() - before);
        // A pop-up is a pair of points and multiplier. The multiplier is the bonus before the hit
        // raises it: the first brick shows 10 times 1, and the tenth and eleventh both show 10
        // times 10.
        expected.emplace_back(10, std::min(i + 1, 10));
    }
    EXPECT_EQ(added, (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}));
    EXPECT_EQ(ball->bonus(), 10);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedPopUps(), expected);
}

// One kind of brick and what a single ball hit on it must do. The popUps list has to be in sorted
// order, since it is compared with SortedPopUps.
struct KindCase {
    COLOUR kind;
    int32_t added;  // with the ball's bonus at 4
    int32_t bonusAfter;
    PopUpList popUps;
};

class BrickBallRule : public BrickTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BrickBallRule, ScoresAndMovesTheBonusByKind) {
    const KindCase& c = GetParam();
    // A bonus other than 1 separates the kinds that multiply their points from those that add a
    // flat amount.
    ball->SetBonus(4);
    CBrick* brick = Brick(c.kind);
    brick->HitByBall(ball);
    EXPECT_EQ(score->number(), c.added);
    EXPECT_EQ(ball->bonus(), c.bonusAfter);
    EXPECT_EQ(SortedPopUps(), c.popUps);
    EXPECT_EQ(brick->destroy(), CBrick::DESTROY::EXPLODE);
}

// Coloured bricks multiply and raise the bonus: GREY gives 100 times 4 = 400 and PINK 90 times 4 =
// 360, both leaving 5. The special kinds that score give a flat 100 and leave the bonus at 4.
// SPEEDUP and STONE3 break without points or a pop-up.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BrickBallRule,
    ::testing::Values(KindCase{COLOUR::GREY, 400, 5, {{100, 4}}}, KindCase{COLOUR::PINK, 360, 5, {{90, 4}}},
                      KindCase{COLOUR::ICE, 100, 4, {{100, 1}}}, KindCase{COLOUR::TIMER, 100, 4, {{100, 1}}},
                      KindCase{COLOUR::INVISIBLE, 100, 4, {{100, 1}}},
                      KindCase{COLOUR::RAINBOW, 100, 4, {{100, 1}}}, KindCase{COLOUR::SPEEDUP, 0, 4, {}},
                      KindCase{COLOUR::STONE3, 0, 4, {}}));

TEST_F(BrickTest, BulletsScoreWithoutMultiplierAndBreakEveryBreakableKind) {
    struct Case {
        COLOUR kind;
        int32_t added;
        bool breaks;
    };
    const Case cases[] = {
        {COLOUR::RED, 10, true},        {COLOUR::VIOLET, 80, true},  {COLOUR::GREY, 100, true},
        {COLOUR::STONE1, 100, true},    {COLOUR::STONE2, 100, true}, {COLOUR::ICE, 100, true},
        {COLOUR::ONEWAY, 100, true},    {COLOUR::GOLD, 100, true},   {COLOUR::SPEEDUP, 100, true},
        {COLOUR::INVISIBLE, 100, true}, {COLOUR::TIMER, 100, true},  {COLOUR::SOLID, 0, false}};
    for (const Case& c : cases) {
        // Starting above zero shows that a bullet does not trigger gold's doubling, which would
        // add 1230 here instead of 100.
        score->SetInit(1230);
        // With the bonus at 6, a multiplied red brick would add 60; the table expects 10. Bonus,
        // speed and visibility are checked afterwards because a bullet must leave the ball alone.
        ball->SetBonus(6);
        ball->SetSpeed(15.0f);
        CBrick* brick = Brick(c.kind);
        // There is no bullet object here, so HitByBullet has to work with a null pointer.
        brick->HitByBullet(nullptr);
        EXPECT_EQ(score->number() - 1230, c.added) << CLevelCodes::BrickKindName(c.kind);
        EXPECT_EQ(brick->destroy() == CBrick::DESTROY::EXPLODE, c.breaks)
            << CLevelCodes::BrickKindName(c.kind);
        EXPECT_EQ(ball->bonus(), 6);
        EXPECT_FLOAT_EQ(ball->speed(), 15.0f);
        EXPECT_FALSE(ball->invisible());
        Seconds(1.1f);  // pop-ups and fades run out
    }
}

// Each ball hit moves the stone on one stage, STONE1 to STONE2 to STONE3, and the third hit breaks
// it. A bullet skips the stages that are left.
TEST_F(BrickTest, StoneTakesThreeBallHitsAndScoresNothingButOneBulletBreaksIt) {
    CBrick* stone = Brick(COLOUR::STONE1);
    const COLOUR stages[] = {COLOUR::STONE2, COLOUR::STONE3};
    for (COLOUR next : stages) {
        // Stops the clips of the previous hit, so the count of 1 below belongs to this hit alone.
        Silence();
        stone->HitByBall(ball);
        EXPECT_EQ(stone->colour(), next);
        EXPECT_EQ(stone->destroy(), CBrick::DESTROY::ACTIVE);
        EXPECT_EQ(Playing(sound->audioClipBallHitBrickStone), 1);
    }
    EXPECT_EQ(stone->spriteRenderer->sprite(), SpriteOf("CBrick.spriteStone3Big"));
    Silence();
    stone->HitByBall(ball);
    EXPECT_EQ(stone->destroy(), CBrick::DESTROY::EXPLODE);
    EXPECT_EQ(Playing(sound->audioClipBallHitBrickStone), 1);
    EXPECT_EQ(score->number(), 0);
    EXPECT_TRUE(PopUps().empty());

    CBrick* second = Brick(COLOUR::STONE2, {3.0f, 3.0f});
    second->HitByBullet(nullptr);
    EXPECT_EQ(second->destroy(), CBrick::DESTROY::EXPLODE);
    // The ball hits on the first stone added nothing, so the whole 100 comes from the bullet.
    EXPECT_EQ(score->number(), 100);
}

TEST_F(BrickTest, GoldDoublesTheScoreForABallButAddsAHundredForABullet) {
    score->SetInit(1230);
    Brick(COLOUR::GOLD)->HitByBall(ball);
    // The doubling works on the current score, 1230 to 2460, and shows no pop-up; the bullet then
    // adds a plain 100 with one.
    EXPECT_EQ(score->number(), 2460);
    EXPECT_TRUE(PopUps().empty());
    Brick(COLOUR::GOLD, {3.0f, 3.0f})->HitByBullet(nullptr);
    EXPECT_EQ(score->number(), 2560);
    EXPECT_EQ(PopUps(), (PopUpList{{100, 1}}));
}

// The cases sit on both sides of the ceiling. Half of kMax rounds down, so doubling it gives kMax
// - 1 and still fits, while one more doubles to kMax + 1 and is held at kMax. GREY adds 100 times
// 10 to kMax - 50, and TIMER adds to a score already at the ceiling.
TEST_F(BrickTest, AHighScoreSaturatesInsteadOfOverflowing) {
    struct Case {
        int32_t before;
        COLOUR kind;
        bool byBall;
        int32_t after;
    };
    constexpr int32_t kMax = CScoreRange::SCORE_MAX;
    const Case cases[] = {
        {1'500'000'000, COLOUR::GOLD, true, kMax},  // twice this is past 2^31
        {kMax / 2 + 1, COLOUR::GOLD, true, kMax},  {kMax / 2, COLOUR::GOLD, true, kMax - 1},
        {kMax - 50, COLOUR::GREY, true, kMax},     {kMax, COLOUR::TIMER, false, kMax},
    };
    float x = -5.0f;
    for (const Case& c : cases) {
        score->SetInit(c.before);
        ball->SetBonus(10);
        // x moves on inside the argument, so the bricks stand 1.4 apart, from -3.6 to 2.0.
        CBrick* brick = Brick(c.kind, {x += 1.4f, 3.0f});
        if (c.byBall) {
            brick->HitByBall(ball);
        } else {
            brick->HitByBullet(nullptr);
        }
        EXPECT_EQ(score->number(), c.after) << c.before;
    }
}

TEST_F(BrickTest, SpeedupRaisesTheBallByATenthWithinTheLimits) {
    // Pairs of speed before and after. 10 and 20 gain a full tenth, but 25 would become 27.5 and
    // is held at 26.
    const std::pair<float, float> cases[] = {{25.0f, 26.0f}, {10.0f, 11.0f}, {20.0f, 22.0f}};
    for (auto [before, after] : cases) {
        ball->SetVelocity({1.0f, 2.0f});
        ball->SetSpeed(before);
        Brick(COLOUR::SPEEDUP)->HitByBall(ball);
        EXPECT_NEAR(ball->speed(), after, 1e-4f);
        // The stored speed and the length of the velocity must change together, so both are
        // measured.
        EXPECT_NEAR(ball->velocity().length(), after, 1e-3f);
    }
}

// The bounce is random, so the test checks only what holds for any outcome: the brick stays,
// nothing scores, the speed is still 12 and the ball still moves to the right.
TEST_F(BrickTest, SolidNeverBreaksAndBouncesTheBallAtRandom) {
    CBrick* solid = Brick(COLOUR::SOLID);
    ball->SetVelocity({5.0f, 5.0f});
    ball->SetSpeed(12.0f);
    // Several rounds let different bounces occur and would show a speed that drifts a little with
    // each hit.
    for (int i = 0; i < 5; ++i) {
        Silence();
        solid->HitByBall(ball);
        EXPECT_EQ(Playing(sound->audioClipBallHitBrickSolid), 1);
        solid->HitByBullet(nullptr);
    }
    EXPECT_EQ(solid->destroy(), CBrick::DESTROY::ACTIVE);
    EXPECT_EQ(score->number(), 0);
    EXPECT_NEAR(ball->velocity().length(), 12.0f, 1e-3f);
    EXPECT_GT(ball->velocity().x, 0.0f);
}

TEST_F(BrickTest, RainbowTurnsEverySolidBrickToIceWithSolidColliders) {
    std::vector<CBrick*> solids;
    for (int i = 0; i < 3; ++i)
        solids.push_back(Brick(COLOUR::SOLID, {static_cast<float>(i) * 2.0f - 2.0f, 5.0f}));
    CBrick* red = Brick(COLOUR::RED, {0.0f, 7.0f});
    // The count also shows that the keeper is not a solid brick, so it cannot disturb the zero
    // expected after the rainbow hit.
    ASSERT_EQ(game->nSolidBricks, 3);
    Brick(COLOUR::RAINBOW)->HitByBall(ball);
    EXPECT_EQ(game->nSolidBricks, 0);
    for (CBrick* brick : solids) {
        EXPECT_EQ(brick->colour(), COLOUR::ICE);
        // Bricks turned to ice this way still block the ball, unlike a brick placed as ice, which
        // the ball flies through in BallPassesThroughIceAndBreaksIt.
        EXPECT_FALSE(brick->boxCollider2D->isTrigger());
        EXPECT_EQ(brick->spriteRenderer->sprite(), SpriteOf("CBrick.spriteIceBig"));
    }
    // Other kinds are left as they were, and the 100 points are the rainbow brick's own:
    // converting the solids scores nothing.
    EXPECT_EQ(red->colour(), COLOUR::RED);
    EXPECT_EQ(score->number(), 100);
    // The converted bricks now break like ice.
    solids[0]->HitByBall(ball);
    EXPECT_EQ(solids[0]->destroy(), CBrick::DESTROY::EXPLODE);
    EXPECT_EQ(score->number(), 200);
}

// The sign of the ball's vertical velocity decides the outcome while the box is still a trigger. A
// rising ball changes nothing, a falling one makes the box solid without breaking it, and the next
// hit on the solid box breaks it for 100.
TEST_F(BrickTest, OnewayTurnsSolidFromAboveOnlyAndThenBreaks) {
    CBrick* oneway = Brick(COLOUR::ONEWAY);
    ASSERT_TRUE(oneway->boxCollider2D->isTrigger());
    ball->SetVelocity({0.0f, 12.0f});
    oneway->HitByBall(ball);
    EXPECT_TRUE(oneway->boxCollider2D->isTrigger());
    ball->SetVelocity({1.0f, -12.0f});
    oneway->HitByBall(ball);
    EXPECT_FALSE(oneway->boxCollider2D->isTrigger());
    EXPECT_EQ(oneway->destroy(), CBrick::DESTROY::ACTIVE);
    EXPECT_EQ(score->number(), 0);
    oneway->HitByBall(ball);
    EXPECT_EQ(oneway->destroy(), CBrick::DESTROY::EXPLODE);
    EXPECT_EQ(score->number(), 100);
}

TEST_F(BrickTest, InvisibleFadesTheBallThatBreaksItButNotForABullet) {
    // The bullet goes first because the ball stays invisible after its own hit, which would spoil
    // the check below.
    Brick(COLOUR::INVISIBLE)->HitByBullet(nullptr);
    EXPECT_FALSE(ball->invisible());
    Brick(COLOUR::INVISIBLE, {3.0f, 3.0f})->HitByBall(ball);
    EXPECT_TRUE(ball->invisible());
    // Lets the fade finish; the flag is set at the hit, while the alpha takes time to reach 0.
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(ball->spriteRenderer->color().a, 0.0f);
}

// Blue is worth 60, so the first hit adds 60 times 2 = 120 and raises the bonus to 3. The second
// finds the brick already exploding: it plays the clip and raises the bonus to 4, but adds no
// points or pop-up. A bullet at that stage adds nothing either.
TEST_F(BrickTest, ASecondHitWhileExplodingOnlySoundsAndRaisesTheBonus) {
    CBrick* brick = Brick(COLOUR::BLUE);
    ball->SetBonus(2);
    brick->HitByBall(ball);
    Silence();
    brick->HitByBall(ball);
    EXPECT_EQ(score->number(), 120);
    EXPECT_EQ(ball->bonus(), 4);
    EXPECT_EQ(Playing(sound->audioClipBallHitBrickColoured), 1);
    EXPECT_EQ(PopUps(), (PopUpList{{60, 2}}));
    brick->HitByBullet(nullptr);
    EXPECT_EQ(score->number(), 120);
}

TEST_F(BrickTest, EachKindPlaysItsOwnClip) {
    const std::pair<COLOUR, const char*> cases[] = {
        {COLOUR::ORANGE, "audioClipBallHitBrickColoured"},
        {COLOUR::STONE2, "audioClipBallHitBrickStone"},
        {COLOUR::ICE, "audioClipBallHitBrickIce"},
        {COLOUR::ONEWAY, "audioClipBallHitBrickOneway"},
        {COLOUR::SOLID, "audioClipBallHitBrickSolid"},
        {COLOUR::INVISIBLE, "audioClipBallHitBrickInvisible"},
        {COLOUR::SPEEDUP, "audioClipBallHitBrickSpeedup"},
        {COLOUR::GOLD, "audioClipBallHitBrickGold"},
        {COLOUR::RAINBOW, "audioClipBallHitBrickRainbow"},
        {COLOUR::TIMER, "audioClipBallHitBrickTimer"},
    };
    for (auto [kind, clip] : cases) {
        Silence();
        // Calls only the sound part of a hit, so no brick changes state and the clip depends on
        // its kind alone.
        Brick(kind)->HitByBallSounds();
        EXPECT_EQ(Playing(ClipOf(clip)), 1) << clip;
    }
    Silence();
    // A blank brick has no clip, so every audio source must stay quiet.
    Brick(COLOUR::BLANK)->HitByBallSounds();
    for (const engine::AudioSource* source : sound->audioSources) EXPECT_FALSE(source->isPlaying());
}

// ---- Look and lifecycle ----------------------------------------------------------------------------------

TEST_F(BrickTest, SpriteFollowsKindAndSize) {
    // The last argument asks for a small brick; it is left out in tests that expect the big
    // sprites.
    CBrick* brick = Brick(COLOUR::STONE2, {0.0f, 3.0f}, true);
    EXPECT_EQ(brick->spriteRenderer->sprite(), SpriteOf("CBrick.spriteStone2Small"));
    brick->_SetSize(false);
    EXPECT_EQ(brick->spriteRenderer->sprite(), SpriteOf("CBrick.spriteStone2Big"));
    // Blank switches the renderer off but leaves the last sprite in place. Changing to a visible
    // kind must switch the renderer on again as well as replace the sprite.
    brick->_SetColour(COLOUR::BLANK);
    EXPECT_FALSE(brick->spriteRenderer->enabled());
    EXPECT_EQ(brick->spriteRenderer->sprite(), SpriteOf("CBrick.spriteStone2Big"));
    brick->_SetColour(COLOUR::TIMER);
    EXPECT_TRUE(brick->spriteRenderer->enabled());
    EXPECT_EQ(brick->spriteRenderer->sprite(), SpriteOf("CBrick.spriteTimerBig"));
}

TEST_F(BrickTest, FadesInAfterOneStepAndOutAfterTheBreakingHit) {
    CBrick* brick = Brick(COLOUR::GREEN);
    EXPECT_FLOAT_EQ(brick->spriteRenderer->color().a, 0.0f);
    // The new brick is still fully transparent; the fade starts with the first step and takes
    // about a second.
    Frames(1);
    Seconds(0.5f);
    EXPECT_NEAR(brick->spriteRenderer->color().a, 0.5f, 0.05f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(brick->spriteRenderer->color().a, 1.0f);

    brick->HitByBall(ball);
    EXPECT_TRUE(brick->boxCollider2D->enabled());  // further contacts of this step still arrive
    // The next step does the delayed work of the hit: it turns the collider off and starts the
    // burst at the brick's position. The brick object itself stays active a little longer.
    Frames(1);
    EXPECT_FALSE(brick->boxCollider2D->enabled());
    EXPECT_EQ(CountActive("effectBurstGreen"), 1);
    EXPECT_EQ(Active("effectBurstGreen")[0]->position(), brick->gameObject().position());
    EXPECT_TRUE(brick->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(brick->gameObject().activeSelf());
    // By the time the object is inactive it must also have left the list.
    EXPECT_EQ(game->listBricks, (std::vector<CBrick*>{keeper}));
}

TEST_F(BrickTest, StoneKindsShareTheStoneBurst) {
    // STONE3 is the last stage, so one ball hit is enough, while the bullet breaks STONE1 from its
    // first stage. Both bursts must come from the same stone effect.
    Brick(COLOUR::STONE3)->HitByBall(ball);
    Brick(COLOUR::STONE1, {3.0f, 3.0f})->HitByBullet(nullptr);
    Frames(1);
    EXPECT_EQ(CountActive("effectBurstStone"), 2);
}

// ---- Through physics -------------------------------------------------------------------------------------

TEST_F(BrickTest, BallBouncingOffASolidBrickScoresOnceWhenTheContactEnds) {
    CBrick* brick = Brick(COLOUR::YELLOW, {0.0f, 3.0f});
    ball->SetPosition({0.0f, 1.0f});
    ball->SetVelocity({0.0f, 12.0f});
    ball->SetSpeed(12.0f);
    int32_t enterScore = -1;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        if (ball->velocity().y < 0.0f && enterScore < 0) enterScore = score->number();
    }
    // Yellow is worth 30 and the bonus is still 1, so a single scored hit gives exactly 30.
    EXPECT_EQ(score->number(), 30);
    EXPECT_LT(ball->velocity().y, 0.0f);
    EXPECT_NEAR(ball->velocity().length(), 12.0f, 1e-3f);
    EXPECT_FALSE(brick->gameObject().activeSelf());
}

TEST_F(BrickTest, BallPassesThroughIceAndBreaksIt) {
    CBrick* ice = Brick(COLOUR::ICE, {0.0f, 3.0f});
    ball->SetPosition({0.0f, 1.0f});
    ball->SetVelocity({0.0f, 12.0f});
    ball->SetSpeed(12.0f);
    // At 12 units a second the ball covers 4.8 units, from y 1 to about 5.8, well past the brick.
    // A bounce would leave it below with a downward velocity.
    Seconds(0.4f);
    EXPECT_GT(ball->position().y, 3.5f);
    EXPECT_GT(ball->velocity().y, 0.0f);
    EXPECT_EQ(score->number(), 100);
    EXPECT_FALSE(ice->gameObject().activeSelf());
}

TEST_F(BrickTest, BallRisingThroughAOnewayBrickLeavesItAndAFallingOneTurnsItSolid) {
    CBrick* oneway = Brick(COLOUR::ONEWAY, {0.0f, 3.0f});
    ball->SetPosition({0.0f, 1.0f});
    ball->SetVelocity({0.0f, 12.0f});
    ball->SetSpeed(12.0f);
    // Takes the ball from y 1 to about 4.6, above the brick, so the pass through it is complete
    // before the checks.
    Seconds(0.3f);
    ASSERT_GT(ball->position().y, 3.5f);
    EXPECT_TRUE(oneway->boxCollider2D->isTrigger());
    EXPECT_EQ(oneway->destroy(), CBrick::DESTROY::ACTIVE);
    // Now from above: the frame it enters, the area turns solid and nothing breaks or scores.
    ball->SetPosition({0.0f, 5.0f});
    ball->SetVelocity({0.0f, -12.0f});
    int frames = 0;
    // Stops at the frame in which the box turns solid, before a later contact can break the brick,
    // and gives up after 30 frames so that a brick that stays open fails the assertion instead of
    // hanging the test.
    while (oneway->boxCollider2D->isTrigger() && frames < 30) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(oneway->boxCollider2D->isTrigger());
    EXPECT_EQ(oneway->destroy(), CBrick::DESTROY::ACTIVE);
    EXPECT_EQ(score->number(), 0);
}

// Two balls meet at one small brick from opposite sides. The falling one must be turned back, yet
// the rising one must keep its direction and its speed of 10, which shows that the brick did not
// close around it.
TEST_F(BrickTest, AOnewayBrickStaysOpenWhileAnotherBallIsStillPassingThroughIt) {
    Brick(COLOUR::ONEWAY, {0.0f, 4.2f}, true);
    CBall* rising = FlyingBall({0.0f, 3.7f}, {0.0f, 10.0f});  // inside, on its way up
    ball->SetPosition({0.05f, 5.0f});
    ball->SetVelocity({0.0f, -14.0f});
    ball->SetSpeed(14.0f);
    for (int i = 0; i < 10; ++i) Frames(1);
    EXPECT_GT(ball->velocity().y, 0.0f);  // sent back all the same
    EXPECT_GT(rising->velocity().y, 0.0f);
    EXPECT_NEAR(rising->velocity().length(), 10.0f, 1e-3f);
    EXPECT_GT(rising->position().y, 5.0f);
}

// One arrangement of one-way bricks and the ball that falls into it. List the topmost brick first,
// because the test works out the height of the way out from the front entry.
struct OnewayTrap {
    // Used as the end of the test's name, so it must be unique in the list and made only of
    // characters gtest accepts there.
    const char* name;
    std::vector<std::pair<engine::Vec2, bool>> bricks;  // centre, small
    engine::Vec2 ballAt;
    engine::Vec2 velocity;
};

class OnewayTrapTest : public BrickTest, public ::testing::WithParamInterface<OnewayTrap> {};

// A ball falling into one-way bricks turns one solid around itself: it must come straight back out at its
// speed (and break that brick on the way), however deep it is and however many bricks it overlaps.
TEST_P(OnewayTrapTest, ABallFallingIntoOnewayBricksComesBackOutAtItsSpeed) {
    const OnewayTrap& c = GetParam();
    std::vector<CBrick*> bricks;
    for (const auto& [at, small] : c.bricks) bricks.push_back(Brick(COLOUR::ONEWAY, at, small));
    ball->SetPosition(c.ballAt);
    ball->SetVelocity(c.velocity);
    ball->SetSpeed(c.velocity.length());
    // Tracks the lowest speed over the whole flight, so a ball that stalls inside and recovers
    // later still fails.
    float slowest = ball->speed();
    // For bricks at y 4.2 this is 4.9. The balls start above that height, so the loop below also
    // waits for an upward velocity; height alone would end it before the fall began.
    const float clear = c.bricks.front().first.y + 0.7f;
    // The limit of 40 frames ends the run for a ball that stays trapped, and the checks after the
    // loop then fail.
    for (int i = 0; i < 40 && !(ball->position().y > clear && ball->velocity().y > 0.0f); ++i) {
        Frames(1);
        slowest = std::min(slowest, ball->velocity().length());
    }
    EXPECT_NEAR(slowest, c.velocity.length(), 0.05f);
    EXPECT_GT(ball->velocity().y, 0.0f);
    EXPECT_GT(ball->position().y, clear);
    Frames(2);  // the contact ends a step after the ball is clear
    // Exactly one brick may break, even where the ball overlaps two. The score of 100 confirms
    // that it was also paid for only once.
    const auto broken = std::count_if(bricks.begin(), bricks.end(), [](const CBrick* b) {
        return b->destroy() == CBrick::DESTROY::EXPLODE;
    });
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(score->number(), 100);
}

// Side by side, small bricks stand 0.7 apart, which puts the seam at x 0.35, so the first ball
// enters 0.08 to its right. The column's bricks are 0.76 apart in height. The two top-speed cases
// move at about 25.97 and 25.9, just under the limit of 26 that the speedup test shows.
INSTANTIATE_TEST_SUITE_P(
    Oneway, OnewayTrapTest,
    ::testing::Values(
        // The level 27 stall: the seam between two small bricks, entered off-centre.
        OnewayTrap{"Seam", {{{0.0f, 4.2f}, true}, {{0.7f, 4.2f}, true}}, {0.43f, 5.1f}, {-0.024f, -10.87f}},
        OnewayTrap{
            "SeamAtTopSpeed", {{{0.0f, 4.2f}, true}, {{0.7f, 4.2f}, true}}, {0.35f, 5.3f}, {3.0f, -25.8f}},
        OnewayTrap{"BigAtTopSpeed", {{{0.0f, 4.2f}, false}}, {0.2f, 5.3f}, {-6.0f, -25.2f}},
        OnewayTrap{"Column", {{{0.0f, 4.2f}, true}, {{0.0f, 3.44f}, true}}, {0.1f, 5.2f}, {0.5f, -18.0f}}),
    [](const ::testing::TestParamInfo<OnewayTrap>& p) { return std::string(p.param.name); });

}  // namespace
