// The play-field model: enumeration values that other code stores, the palette rule and the grid.
#include <gtest/gtest.h>

#include "game/ball.hpp"
#include "game/bat.hpp"
#include "game/brick.hpp"
#include "game/bullet.hpp"
#include "game/const.hpp"
#include "game/game.hpp"
#include "game/spaceship.hpp"
#include "model/level_codes.hpp"

namespace {

// Being constexpr, this lets the static_assert lines below compare the enumerators at compile
// time, so a changed value stops the build instead of failing a test at run time.
template <class E>
constexpr int32_t V(E e) {
    return static_cast<int32_t>(e);
}

// Stored and compared as numbers elsewhere, so the values themselves are the contract.
static_assert(V(CBall::COLOUR::GREY) == 10 && V(CBall::COLOUR::TOTAL) == 11);
// The bat and the ball number their colours separately; this ties the two lists together at GREEN.
static_assert(V(CBat::COLOUR::GREEN) == V(CBall::COLOUR::GREEN));
// TOTAL comes straight after TIMER, so a loop from 0 up to but not including TOTAL reaches TIMER
// as its last kind.
static_assert(V(CBrick::COLOUR::STONE1) == 11 && V(CBrick::COLOUR::TIMER) == 21 &&
              V(CBrick::COLOUR::TOTAL) == 22);
static_assert(V(CBrick::DESTROY::EXPLODE) == 1);
static_assert(V(CBat::DESTROY::TOTAL) == 4 && V(CBat::SIZE::LARGE) == 2 && V(CBat::TYPE::LASER) == 3);
static_assert(V(CBullet::DESTROY::HIT_BRICK) == 2 && V(CBullet::DESTROY::TOTAL) == 3);
static_assert(V(CSpaceship::TYPE::BALL) == 5 && V(CSpaceship::TYPE::TOTAL) == 7);
static_assert(V(CSpaceship::ACTION::HIT_GROUND) == 3 && V(CGame::STATE::WON) == 3);
static_assert(V(CConst::SCORE::BRICK) == 10 && CConst::TOTAL_LEVELS == 101);
// Several names share 100: a lookup by value must not assume unique names.
static_assert(V(CBrick::SCORE::PINK) == 90 && V(CBrick::SCORE::STONE) == 100 &&
              V(CBrick::SCORE::SOLID) == V(CBrick::SCORE::TIMER));

TEST(Model, PaletteMatchesTheEightBitTable) {
    EXPECT_FLOAT_EQ(CConst::Palette[1].r, 223.0f / 255.0f);
    EXPECT_FLOAT_EQ(CConst::Palette[1].r, 0.8745098f);
    EXPECT_FLOAT_EQ(CConst::Palette[5].b, 233.0f / 255.0f);
    EXPECT_EQ(CConst::Palette[0], (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(CConst::Palette[10], (engine::Color{1, 1, 1, 1}));
    for (const engine::Color& c : CConst::Palette) EXPECT_EQ(c.a, 1.0f);
}

// Up to 109 the index is the score divided by ten with the remainder dropped: 15 gives 1 and 109
// gives 10. From 110 on the index holds at 10, where plain division would give 11 for 110 and 100
// for 1000.
TEST(Model, ScoreColourUsesTensBelow110AndWhiteAbove) {
    const std::pair<int32_t, int32_t> kCases[] = {{0, 0},    {10, 1},   {15, 1},   {90, 9},    {99, 9},
                                                  {100, 10}, {109, 10}, {110, 10}, {1000, 10}, {-5, 0}};
    for (const auto& [score, index] : kCases) {
        EXPECT_EQ(CConst::PaletteIndexForScore(score), index) << score;
        EXPECT_EQ(CConst::ScoreColour(score), CConst::Palette[static_cast<size_t>(index)]) << score;
    }
}

TEST(Model, GridCellsTurnIntoPlayFieldPositions) {
    const engine::Vec2 origin = CGame::PosToVector(CGame::POS(0, 0));
    // The comparison is exact, and this literal is the float next to -6.3f, so reordering the
    // arithmetic in PosToVector can fail here.
    EXPECT_EQ(origin.x, -6.2999997f);
    EXPECT_EQ(origin.y, 9.5f);
    // The last cell fixes the spacing: 18 columns span 12.6 units, 0.7 each, and 24 rows span
    // 18.24, 0.76 each. Rows count downwards, so y falls from 9.5 to -8.74.
    const engine::Vec2 corner = CGame::PosToVector(CGame::POS(18, 24));
    EXPECT_NEAR(corner.x, 6.3f, 1e-6f);
    EXPECT_NEAR(corner.y, -8.74f, 1e-5f);
    EXPECT_EQ(CGame::TOTAL_COLUMNS, 19.0f);
    EXPECT_EQ(CGame::TOTAL_ROWS, 25.0f);
}

TEST(Model, KindCodesAndNamesRoundTrip) {
    for (int32_t k = 0; k < V(CBrick::COLOUR::TOTAL); ++k) {
        const auto kind = static_cast<CBrick::COLOUR>(k);
        EXPECT_EQ(CLevelCodes::BrickKindFromName(CLevelCodes::BrickKindName(kind)), kind);
        const char code = CLevelCodes::BrickCode(kind);
        // These three kinds have a name but no code letter, and BrickCode answers '\0' for them.
        const bool hasCode =
            kind != CBrick::COLOUR::BLANK && kind != CBrick::COLOUR::STONE2 && kind != CBrick::COLOUR::STONE3;
        EXPECT_EQ(code != '\0', hasCode) << CLevelCodes::BrickKindName(kind);
        if (hasCode) {
            // The single char has no terminator, so the view is given its length of 1 explicitly.
            EXPECT_EQ(CLevelCodes::BrickKind(std::string_view(&code, 1)), kind);
        }
    }
    // A number outside the enumeration must also give '\0', and an unknown spaceship letter gives
    // BLANK.
    EXPECT_EQ(CLevelCodes::BrickCode(static_cast<CBrick::COLOUR>(99)), '\0');
    EXPECT_EQ(CLevelCodes::SpaceshipType('E'), CSpaceship::TYPE::BALL);
    EXPECT_EQ(CLevelCodes::SpaceshipType('L'), CSpaceship::TYPE::LIFE);
    EXPECT_EQ(CLevelCodes::SpaceshipType('x'), CSpaceship::TYPE::BLANK);
}

}  // namespace
