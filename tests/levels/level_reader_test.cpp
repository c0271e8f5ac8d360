// The lenient level-string walk that turns a level into brick spawns and a spaceship schedule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/brick.hpp"
#include "game/levels/level_reader.hpp"
#include "game/levels/levels.hpp"

namespace {

using COLOUR = CBrick::COLOUR;

struct Spawn {
    COLOUR kind;
    bool small;
    engine::Vec2 pos;
};

struct Read {
    std::vector<Spawn> spawns;
    CLevelSchedule schedule;
};

// The callback appends spawns during the walk, so they stand in record order and tests can index
// them; the schedule arrives as the return value when the walk is over.
Read ReadAll(std::string_view level) {
    Read r;
    r.schedule = ReadLevelString(level, [&](COLOUR k, bool s, engine::Vec2 p) {
        r.spawns.push_back({k, s, p});
    });
    return r;
}

TEST(LevelReader, Level001SpawnsTenBigRedBricksWithoutSpaceships) {
    const Read r = ReadAll(*CLevels::data().Find("Level001"));
    ASSERT_EQ(r.spawns.size(), 10u);
    for (const Spawn& s : r.spawns) {
        EXPECT_EQ(s.kind, COLOUR::RED);
        EXPECT_FALSE(s.small);
    }
    EXPECT_EQ(r.spawns.front().pos, (engine::Vec2{-2.8f, 4.8f}));
    EXPECT_EQ(r.spawns.back().pos, (engine::Vec2{2.8f, 4.0f}));
    EXPECT_EQ(r.schedule.szSpaceshipData, "");
    EXPECT_EQ(r.schedule.nSpaceshipIndex, 0);
    EXPECT_EQ(r.schedule.fSpaceshipSpace, 0.0f);
    // Without letters the divisor is 0 + 1, so 10 bricks give a gap of 10.
    EXPECT_EQ(r.schedule.fSpaceshipGap, 10.0f);
}

// The division is in floating point: one brick over six letters plus one is 1/7, which integer
// division would turn into 0.
TEST(LevelReader, SpaceshipGapIsBricksOverLettersPlusOne) {
    EXPECT_EQ(ReadAll(*CLevels::data().Find("Level011")).schedule.fSpaceshipGap, 24.5f);
    EXPECT_EQ(ReadAll(*CLevels::data().Find("Level040")).schedule.fSpaceshipGap, 9.0f);
    const Read r = ReadAll("BEBESY,-,-,-,R,1,0.0,7.0");
    EXPECT_EQ(r.schedule.szSpaceshipData, "BEBESY");
    EXPECT_EQ(r.schedule.fSpaceshipGap, 1.0f / 7.0f);
}

// A record takes four fields, and the tails supply one, two or three. The gap counts complete
// records: 2 bricks over 1 + 1 is 1, where a third brick would give 1.5.
TEST(LevelReader, TrailingTokensOfAnIncompleteRecordAreIgnored) {
    const std::string twoBricks = "B,-,-,-,R,0,1.0,2.0,O,0,3.0,4.0";
    for (const std::string tail : {",Y", ",Y,1", ",Y,1,5.0"}) {
        SCOPED_TRACE(tail);
        const Read r = ReadAll(twoBricks + tail);
        ASSERT_EQ(r.spawns.size(), 2u);
        EXPECT_EQ(r.spawns[1].kind, COLOUR::ORANGE);
        EXPECT_EQ(r.schedule.fSpaceshipGap, 1.0f);
    }
}

// The kind carries over between records. The first X has nothing to repeat and gives BLANK; after
// Y, both X and the empty code give YELLOW; after 4, yy gives SOLID. CLevelValidator refuses such
// codes instead.
TEST(LevelReader, UnknownCodeRepeatsThePreviousKindAndStartsAsBlank) {
    const Read r = ReadAll(",-,-,-,X,0,0.0,0.0,Y,0,1.4,0.0,X,0,2.8,0.0,,1,4.2,0.0,4,1,5.6,0.0,yy,1,0.0,1.0");
    ASSERT_EQ(r.spawns.size(), 6u);
    EXPECT_EQ(r.spawns[0].kind, COLOUR::BLANK);
    EXPECT_EQ(r.spawns[1].kind, COLOUR::YELLOW);
    EXPECT_EQ(r.spawns[2].kind, COLOUR::YELLOW);
    EXPECT_EQ(r.spawns[3].kind, COLOUR::YELLOW);
    EXPECT_EQ(r.spawns[4].kind, COLOUR::SOLID);
    EXPECT_EQ(r.spawns[5].kind, COLOUR::SOLID);
}

// The flag is compared as text, not as a number: 00 and a 0 behind a space both make a small
// brick, as does an empty flag.
TEST(LevelReader, OnlyTheExactFlagZeroIsABigBrick) {
    const Read r = ReadAll(",-,-,-,R,0,0.0,0.0,R,1,0.0,0.0,R,,0.0,0.0,R,00,0.0,0.0,R, 0,0.0,0.0");
    ASSERT_EQ(r.spawns.size(), 5u);
    EXPECT_FALSE(r.spawns[0].small);
    for (size_t i = 1; i < r.spawns.size(); ++i) EXPECT_TRUE(r.spawns[i].small) << "record " << i;
}

TEST(LevelReader, EveryKindCodeMapsToItsKind) {
    const std::pair<char, COLOUR> kCodes[] = {
        {'R', COLOUR::RED},    {'O', COLOUR::ORANGE},  {'Y', COLOUR::YELLOW},    {'G', COLOUR::GREEN},
        {'C', COLOUR::CYAN},   {'B', COLOUR::BLUE},    {'M', COLOUR::MAGENTA},   {'V', COLOUR::VIOLET},
        {'P', COLOUR::PINK},   {'E', COLOUR::GREY},    {'1', COLOUR::STONE1},    {'2', COLOUR::ICE},
        {'3', COLOUR::ONEWAY}, {'4', COLOUR::SOLID},   {'5', COLOUR::INVISIBLE}, {'6', COLOUR::SPEEDUP},
        {'7', COLOUR::GOLD},   {'8', COLOUR::RAINBOW}, {'9', COLOUR::TIMER}};
    std::string level = ",-,-,-";
    // The std::string around the comma is needed, since a literal plus a char is pointer
    // arithmetic. The kinds in the table all differ, so a code the reader did not know would
    // repeat its neighbour's kind and fail below.
    for (const auto& [code, kind] : kCodes) level += std::string(",") + code + ",1,0.0,0.0";
    const Read r = ReadAll(level);
    ASSERT_EQ(r.spawns.size(), std::size(kCodes));
    for (size_t i = 0; i < r.spawns.size(); ++i)
        EXPECT_EQ(r.spawns[i].kind, kCodes[i].second) << kCodes[i].first;
    // Lower case and the missing codes of BLANK/STONE2/STONE3 are not codes: the previous kind stays.
    EXPECT_EQ(ReadAll(",-,-,-,r,1,0.0,0.0").spawns[0].kind, COLOUR::BLANK);
    EXPECT_EQ(ReadAll(",-,-,-,0,1,0.0,0.0").spawns[0].kind, COLOUR::BLANK);
}

TEST(LevelReader, ShortStringsSpawnNothingButKeepTheSequence) {
    for (const std::string_view level : {"", "BB", "BB,-,-", "BB,-,-,-", "BB,-,-,-,R,0,1.0"}) {
        SCOPED_TRACE(level);
        const Read r = ReadAll(level);
        EXPECT_TRUE(r.spawns.empty());
        // Without a comma find gives npos and substr takes the whole string, so BB alone is still
        // the sequence.
        EXPECT_EQ(r.schedule.szSpaceshipData, level.substr(0, level.find(',')));
        EXPECT_EQ(r.schedule.fSpaceshipGap, 0.0f);
    }
}

// The reader does not merge duplicates: two records on one spot give two spawns.
TEST(LevelReader, Level014HoldsBothSizesAndTwoBricksOnOneSpot) {
    const Read r = ReadAll(*CLevels::data().Find("Level014"));
    ASSERT_EQ(r.spawns.size(), 115u);
    int small = 0, onSpot = 0;
    for (const Spawn& s : r.spawns) {
        small += s.small;
        onSpot += s.pos == engine::Vec2{-3.9f, 7.6f};
    }
    EXPECT_GT(small, 0);
    EXPECT_LT(small, 115);
    EXPECT_EQ(onSpot, 2);
}

// abc and a lone minus hold no digits and read as 0. In 4-2 the minus negates the collected digits
// 42, giving -42.
TEST(LevelReader, MalformedCoordinatesAreReadLeniently) {
    const Read r = ReadAll(",-,-,-,R,0,abc,1.2.3,R,0,-,4-2");
    ASSERT_EQ(r.spawns.size(), 2u);
    EXPECT_EQ(r.spawns[0].pos.x, 0.0f);
    EXPECT_FLOAT_EQ(r.spawns[0].pos.y, 12.3f);  // digits 123, one character after the last '.'
    EXPECT_EQ(r.spawns[1].pos.x, 0.0f);
    EXPECT_EQ(r.spawns[1].pos.y, -42.0f);
}

}  // namespace
