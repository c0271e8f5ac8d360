// Checks the whole built-in level table against the facts the game and its messages rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/brick.hpp"
#include "game/levels/level_reader.hpp"
#include "game/levels/level_validator.hpp"
#include "game/levels/levels.hpp"

namespace {

using COLOUR = CBrick::COLOUR;

// Holds the expected facts of the 60 built-in levels and compares the parsed table with them.
// LoadAll reads each level once into bricks, schedule and written coordinates, and All shares that
// result between the tests. On it rest checks of counts, sizes, first occurrences, positions,
// overlaps, reachability and spaceship drops. A deliberate change to a level usually needs the
// matching table changed too. This one is indexed by the level number itself, so entry 0 is only a
// filler and kBricks[1] is the 10 of level 1.
constexpr std::array<int, 61> kBricks = {
    0,  10, 15,  21, 24, 28,  27, 42,  63, 54, 69,  49, 57, 60, 115, 61, 49,  75,  92,  92, 106,
    80, 96, 100, 88, 70, 106, 63, 107, 59, 86, 101, 95, 93, 72, 87,  72, 90,  88,  137, 63, 87,
    83, 77, 63,  52, 67, 70,  76, 71,  73, 56, 73,  73, 77, 75, 122, 98, 173, 234, 150};

// Gives the spaceship letters a level must carry, in drop order. The ranges are tried from the
// lowest up, so each test relies on the ones before it. Numbers found neither there nor in the map
// fall to the last line: 45 gives BEBESY, 50 gives BEBESSY.
std::string Sequence(int n) {
    if (n <= 10) return "";
    if (n <= 12) return "B";
    if (n <= 17) return "BB";
    if (n == 18) return "BBB";
    if (n <= 20) return "BBYYY";
    if (n == 21) return "BBY";
    if (n <= 25) return "BBYY";
    static const std::map<int, std::string> kOthers = {
        {26, "BEBY"},  {27, "BEYY"}, {28, "BBEYY"},  {29, "BB"},      {30, "BBEY"},     {31, "BBEY"},
        {32, "BBEY"},  {33, "BBEY"}, {34, "BBYYY"},  {35, "BEBSY"},   {36, "BBSY"},     {37, "BBEY"},
        {38, "BBESY"}, {39, "BBSY"}, {57, "RRBBRR"}, {58, "BEBESRR"}, {59, "BEBESSRR"}, {60, "BEBES"}};
    if (const auto it = kOthers.find(n); it != kOthers.end()) return it->second;
    return n <= 47 ? "BEBESY" : "BEBESSY";
}

// Gives the number of solid bricks expected on a level. The map is grouped by count and not sorted
// by level; a level that isn't listed must have none.
int Solids(int n) {
    static const std::map<int, int> kSolids = {
        {22, 4}, {23, 4}, {24, 4}, {25, 4}, {29, 6}, {31, 6}, {32, 6}, {35, 6},  {40, 6},  {33, 4}, {43, 4},
        {36, 3}, {46, 3}, {38, 2}, {39, 1}, {51, 1}, {41, 5}, {53, 5}, {54, 14}, {57, 18}, {58, 9}, {59, 5}};
    const auto it = kSolids.find(n);
    return it == kSolids.end() ? 0 : it->second;
}

// Level on which each kind first occurs; kinds missing here must never occur.
const std::map<COLOUR, int> kIntroduced = {
    {COLOUR::RED, 1},    {COLOUR::ORANGE, 2},  {COLOUR::YELLOW, 3},     {COLOUR::GREEN, 4},
    {COLOUR::CYAN, 5},   {COLOUR::BLUE, 6},    {COLOUR::MAGENTA, 7},    {COLOUR::VIOLET, 8},
    {COLOUR::PINK, 9},   {COLOUR::GREY, 10},   {COLOUR::ICE, 15},       {COLOUR::STONE1, 18},
    {COLOUR::SOLID, 22}, {COLOUR::ONEWAY, 27}, {COLOUR::INVISIBLE, 40}, {COLOUR::SPEEDUP, 48}};

struct Brick {
    COLOUR kind;
    bool small;
    engine::Vec2 pos;
    // These are views into the string that Level::text points at, not copies, so they hold only
    // while that string stays in place.
    std::string_view x, y;  // the written coordinates
};

struct Level {
    int number = 0;
    std::string key;
    // Stays null when the table has no such key; the bricks are then empty too, and the count test
    // stops on it.
    const std::string* text = nullptr;
    std::vector<Brick> bricks;
    CLevelSchedule schedule;
};

std::vector<Level> LoadAll() {
    std::vector<Level> levels;
    for (int n = 1; n <= 60; ++n) {
        Level level;
        level.number = n;
        level.key = CLevels::LevelKey(n);
        level.text = CLevels::data().Find(level.key);
        if (level.text) {
            // The reader calls back with the parsed values only, so the written coordinates start
            // empty and are filled in below. That step relies on the bricks arriving in the order
            // of the text.
            level.schedule = ReadLevelString(*level.text, [&](COLOUR kind, bool small, engine::Vec2 pos) {
                level.bricks.push_back({kind, small, pos, {}, {}});
            });
            // Keep the written coordinate tokens too, for the one-decimal check.
            std::string_view rest(*level.text);
            std::vector<std::string_view> tokens;
            // Splits at each comma and keeps empty tokens, because the positions count: level 1
            // begins with a comma, and its empty sequence must still take token 0. The last token
            // has no comma after it, so it takes the rest and ends the loop.
            for (size_t start = 0;;) {
                const size_t comma = rest.find(',', start);
                tokens.push_back(rest.substr(start, comma == std::string_view::npos ? comma : comma - start));
                if (comma == std::string_view::npos) break;
                start = comma + 1;
            }
            // Four header tokens come first, then four per brick: kind, size, x, y. Brick 0
            // therefore has its x in token 6 and its y in token 7, brick 1 in 10 and 11. If the
            // text runs short the views stay empty, and the one-decimal test fails on them.
            for (size_t i = 0; i < level.bricks.size() && 4 * i + 7 < tokens.size(); ++i) {
                level.bricks[i].x = tokens[4 * i + 6];
                level.bricks[i].y = tokens[4 * i + 7];
            }
        }
        levels.push_back(std::move(level));
    }
    return levels;
}

// Loaded on the first call and kept until the program ends, so pointers to its bricks stay valid
// from one test to the next.
const std::vector<Level>& All() {
    static const std::vector<Level> levels = LoadAll();
    return levels;
}

// A small brick is 0.64 wide and a big one 1.28; both are 0.64 high.
float HalfWidth(const Brick& b) {
    return b.small ? 0.32f : 0.64f;
}

// Two bricks overlap when their centres are closer than the sum of their half sizes on both axes.
// The slack keeps bricks that merely touch, 1.28 apart for two big ones, from counting through
// float rounding.
bool Overlap(const Brick& a, const Brick& b) {
    constexpr float kSlack = 0.001f;
    return std::fabs(a.pos.x - b.pos.x) < HalfWidth(a) + HalfWidth(b) - kSlack &&
           std::fabs(a.pos.y - b.pos.y) < 0.64f - kSlack;
}

// Flood fill of the free space of a ball's centre from the bat, with solid bricks as walls grown by half
// the ball; a breakable brick is reachable when some reached point can touch it. Ice and one-way bricks,
// like every breakable brick, do not block: a ball can clear its way through them. `fBall` is the width of
// the ball that must get through.
std::vector<const Brick*> Unreachable(const Level& level, float fBall) {
    const float kBall = fBall * 0.5f;
    constexpr float kStep = 0.05f;
    // The centre of the ball stays half a ball inside the field. For a width of 1.28 x runs from
    // -6.36 to 6.36, and at 0.05 a step that gives 255 columns.
    const float kLeft = -7.0f + kBall, kRight = 7.0f - kBall, kBottom = -6.0f, kTop = 11.2f - kBall;
    const int w = static_cast<int>((kRight - kLeft) / kStep) + 1;
    const int h = static_cast<int>((kTop - kBottom) / kStep) + 1;
    std::vector<const Brick*> solids;
    for (const Brick& b : level.bricks) {
        if (b.kind == COLOUR::SOLID) solids.push_back(&b);
    }
    auto px = [&](int i) { return kLeft + kStep * static_cast<float>(i); };
    auto py = [&](int j) { return kBottom + kStep * static_cast<float>(j); };
    // A solid brick grown by half the ball on each side turns the ball into a point. The grown
    // corners stay square, which is slightly stricter than a round ball.
    auto blocked = [&](int i, int j) {
        return std::any_of(solids.begin(), solids.end(), [&](const Brick* s) {
            return std::fabs(px(i) - s->pos.x) < HalfWidth(*s) + kBall &&
                   std::fabs(py(j) - s->pos.y) < 0.32f + kBall;
        });
    };
    // One flat array stands for the grid: column i of row j is at j * w + i.
    std::vector<char> seen(static_cast<size_t>(w * h), 0);
    // Starts at the middle of the bottom row without testing it. Brick centres go no lower than
    // -3.2, so even for the wide ball a grown solid ends at -4.16, well above -6.
    std::vector<std::pair<int, int>> stack = {{w / 2, 0}};
    seen[static_cast<size_t>(w / 2)] = 1;
    while (!stack.empty()) {
        const auto [i, j] = stack.back();
        stack.pop_back();
        for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int a = i + di, b = j + dj;
            // The bounds have to be tested before the array is read; the order of the conditions
            // keeps the index inside it.
            if (a < 0 || b < 0 || a >= w || b >= h || seen[static_cast<size_t>(b * w + a)]) continue;
            if (blocked(a, b)) continue;
            // Marked when pushed and not when popped, so a cell enters the stack at most once.
            seen[static_cast<size_t>(b * w + a)] = 1;
            stack.emplace_back(a, b);
        }
    }
    std::vector<const Brick*> unreachable;
    for (const Brick& brick : level.bricks) {
        if (brick.kind == COLOUR::SOLID) continue;
        bool reached = false;
        // The reach at which the ball touches the brick, plus one step because grid points seldom
        // fall exactly on the line of contact. A small brick and the 1.28 ball give 0.32 + 0.64 +
        // 0.05 = 1.01 on both axes.
        const float rx = HalfWidth(brick) + kBall + kStep, ry = 0.32f + kBall + kStep;
        // Limits the search to the cells around the brick, one wider on each side to make up for
        // truncation and clamped to the grid. The distance test inside the loop makes the actual
        // decision.
        const int i0 = std::max(0, static_cast<int>((brick.pos.x - rx - kLeft) / kStep) - 1);
        const int i1 = std::min(w - 1, static_cast<int>((brick.pos.x + rx - kLeft) / kStep) + 1);
        const int j0 = std::max(0, static_cast<int>((brick.pos.y - ry - kBottom) / kStep) - 1);
        const int j1 = std::min(h - 1, static_cast<int>((brick.pos.y + ry - kBottom) / kStep) + 1);
        for (int j = j0; j <= j1 && !reached; ++j) {
            for (int i = i0; i <= i1 && !reached; ++i) {
                reached = seen[static_cast<size_t>(j * w + i)] && std::fabs(px(i) - brick.pos.x) <= rx &&
                          std::fabs(py(j) - brick.pos.y) <= ry;
            }
        }
        // The result points into the level's own bricks, so the level has to outlive it.
        if (!reached) unreachable.push_back(&brick);
    }
    return unreachable;
}

TEST(BuiltInLevels, TableHoldsExactlyLevel001ToLevel060InOrder) {
    const auto& entries = CLevels::BuiltInLevels();
    ASSERT_EQ(entries.size(), 60u);
    for (int n = 1; n <= 60; ++n) EXPECT_EQ(entries[static_cast<size_t>(n - 1)].key, CLevels::LevelKey(n));
    CLevels::ResetToBuiltIn();
    EXPECT_EQ(CLevels::data().Count(), 60u);
}

TEST(BuiltInLevels, BrickCountsSequencesAndSolidCounts) {
    int total = 0;
    for (const Level& level : All()) {
        SCOPED_TRACE(level.key);
        ASSERT_NE(level.text, nullptr);
        EXPECT_EQ(level.bricks.size(), static_cast<size_t>(kBricks[static_cast<size_t>(level.number)]));
        EXPECT_EQ(level.schedule.szSpaceshipData, Sequence(level.number));
        const auto solids = std::count_if(level.bricks.begin(), level.bricks.end(),
                                          [](const Brick& b) { return b.kind == COLOUR::SOLID; });
        EXPECT_EQ(solids, Solids(level.number));
        std::string why;
        EXPECT_TRUE(CLevelValidator::CheckLevelString(*level.text, why)) << why;
        total += static_cast<int>(level.bricks.size());
    }
    // The sum of kBricks, so it has to change along with any entry there.
    EXPECT_EQ(total, 4712);
}

TEST(BuiltInLevels, BrickSizesByLevel) {
    for (const Level& level : All()) {
        const auto small =
            std::count_if(level.bricks.begin(), level.bricks.end(), [](const Brick& b) { return b.small; });
        const auto count = static_cast<long>(level.bricks.size());
        // Only level 14 gets -1, which stands for a mix of both sizes. Up to 13 no brick may be
        // small, and from 15 on all must be.
        const long expectedSmall = level.number <= 13 ? 0 : level.number >= 15 ? count : -1;
        if (expectedSmall >= 0) {
            EXPECT_EQ(small, expectedSmall)
                << level.key << (expectedSmall ? " must use small bricks only" : " must use big bricks only");
        } else {
            EXPECT_TRUE(small > 0 && small < count) << level.key << " must mix sizes";
        }
    }
}

TEST(BuiltInLevels, EachKindFirstOccursOnItsIntroductionLevel) {
    std::map<COLOUR, int> first;
    for (const Level& level : All()) {
        // try_emplace keeps the value already there, and the levels come in rising order, so what
        // remains is the first level of each kind.
        for (const Brick& b : level.bricks) first.try_emplace(b.kind, level.number);
    }
    for (const auto& [kind, level] : first) {
        const auto it = kIntroduced.find(kind);
        if (it == kIntroduced.end()) {
            ADD_FAILURE() << "kind " << static_cast<int>(kind) << " occurs (first on "
                          << CLevels::LevelKey(level) << ") but never should";
        } else {
            EXPECT_EQ(level, it->second)
                << "kind " << static_cast<int>(kind) << " first occurs on " << CLevels::LevelKey(level);
        }
    }
    // The loop above sees only kinds that occur; this one finds listed kinds that no level uses.
    for (const auto& [kind, level] : kIntroduced) {
        EXPECT_TRUE(first.contains(kind)) << "kind " << static_cast<int>(kind) << " never occurs";
    }
    // Power-ups: letter -> first level.
    const std::map<char, int> kShips = {{'B', 11}, {'Y', 19}, {'E', 26}, {'S', 35}, {'R', 57}};
    std::map<char, int> firstShip;
    for (const Level& level : All()) {
        for (const char c : level.schedule.szSpaceshipData) firstShip.try_emplace(c, level.number);
    }
    // Comparing whole maps also catches a letter that is unlisted or never used.
    EXPECT_EQ(firstShip, kShips);
}

TEST(BuiltInLevels, CentresInsideTheBrickAreaWithOneDecimal) {
    for (const Level& level : All()) {
        for (const Brick& b : level.bricks) {
            EXPECT_TRUE(b.pos.x >= -6.0f && b.pos.x <= 6.3f && b.pos.y >= -3.2f && b.pos.y <= 9.1f)
                << level.key << ": brick at " << b.x << "," << b.y << " is outside x -6.0..6.3, y -3.2..9.1";
            for (const std::string_view token : {b.x, b.y}) {
                const size_t dot = token.find('.');
                // The point and one digit make two characters: "-3.9" passes with 4 - 2, while
                // "7.60" leaves 3 and "4" has no point at all.
                EXPECT_TRUE(CLevelValidator::IsDecimal(token) && dot != std::string_view::npos &&
                            token.size() - dot == 2)
                    << level.key << ": coordinate \"" << token << "\" is not written with one decimal";
            }
        }
    }
}

TEST(BuiltInLevels, NoOverlapsExceptTheLevel014Pair) {
    int pairs014 = 0;
    for (const Level& level : All()) {
        for (size_t i = 0; i < level.bricks.size(); ++i) {
            // Starting after i visits each pair once and never compares a brick with itself.
            for (size_t j = i + 1; j < level.bricks.size(); ++j) {
                const Brick& a = level.bricks[i];
                const Brick& b = level.bricks[j];
                if (!Overlap(a, b)) continue;
                if (level.number == 14 && a.x == "-3.9" && a.y == "7.6" && b.x == "-3.9" && b.y == "7.6") {
                    ++pairs014;
                    continue;
                }
                ADD_FAILURE() << level.key << ": bricks at " << a.x << "," << a.y << " and " << b.x << ","
                              << b.y << " overlap";
            }
        }
    }
    // Counts pairs, not bricks: two bricks at one spot make 1 pair, three would make 3.
    EXPECT_EQ(pairs014, 1) << "Level014 must hold exactly two bricks at (-3.9, 7.6)";
}

// A ball can squeeze through a gap just wider than itself, but a player cannot aim for one: every
// breakable brick must be open to a ball twice as wide, so that the last ones are never hunted through a
// slot. Level 40 is given brick by brick and only has to be open to the ball itself.
TEST(BuiltInLevels, EveryBreakableBrickIsOpenToABallTwiceAsWide) {
    for (const Level& level : All()) {
        const float ball = level.number == 40 ? 0.64f : 1.28f;
        for (const Brick* b : Unreachable(level, ball)) {
            ADD_FAILURE() << level.key << ": brick at " << b->x << "," << b->y
                          << " is reached only through a gap narrower than " << ball << " between solids";
        }
    }
}

TEST(BuiltInLevels, OnlyTheLastShipsOfLevel054And057NeverDrop) {
    // The drop rule of the game: a letter is taken at the first removal that lifts the count above the gap.
    for (const Level& level : All()) {
        const auto removable = std::count_if(level.bricks.begin(), level.bricks.end(),
                                             [](const Brick& b) { return b.kind != COLOUR::SOLID; });
        float space = 0.0f;
        size_t index = 0;
        for (long removal = 0; removal < removable; ++removal) {
            space += 1.0f;
            // The count must exceed the gap, not just equal it, and the remainder carries over.
            // With a gap of 2.5 the third removal drops a ship and leaves 0.5; the fifth only
            // reaches 2.5, so the next drop comes at the sixth.
            if (space <= level.schedule.fSpaceshipGap) continue;
            space -= level.schedule.fSpaceshipGap;
            if (index < level.schedule.szSpaceshipData.size()) ++index;
        }
        const size_t letters = level.schedule.szSpaceshipData.size();
        // Level 54 has seven letters and level 57 six, so in both exactly one is left over when
        // the bricks run out.
        const size_t expected = level.number == 54 ? 6 : level.number == 57 ? 5 : letters;
        EXPECT_EQ(index, expected) << level.key << " drops " << index << " of " << letters << " spaceships";
    }
}

TEST(BuiltInLevels, TheThreeGivenLevelsAreExact) {
    EXPECT_EQ(
        *CLevels::data().Find("Level001"),
        ",-,-,-,R,0,-2.8,4.8,R,0,-1.4,4.8,R,0,0.0,4.8,R,0,1.4,4.8,R,0,2.8,4.8,R,0,-2.8,4.0,R,0,-1.4,4.0,R,0,"
        "0.0,4.0,R,0,1.4,4.0,R,0,2.8,4.0");
    EXPECT_EQ(
        *CLevels::data().Find("Level002"),
        ",-,-,-,R,0,-2.8,4.8,O,0,-1.4,4.8,R,0,0.0,4.8,O,0,1.4,4.8,R,0,2.8,4.8,R,0,-2.8,4.0,R,0,-1.4,4.0,O,0,"
        "0.0,4.0,R,0,1.4,4.0,R,0,2.8,4.0,R,0,-2.8,3.2,O,0,-1.4,3.2,R,0,0.0,3.2,O,0,1.4,3.2,R,0,2.8,3.2");
    // The adjacent pieces join into one string, so a number may be split between them: "0."
    // followed by "0" reads 0.0.
    EXPECT_EQ(*CLevels::data().Find("Level040"),
              "BEBESY,-,-,-,R,1,0.0,7.0,R,1,-0.7,6.3,R,1,0.0,6.3,R,1,0.7,6.3,R,1,-1.4,5.6,R,1,-0.7,5.6,R,1,0."
              "0,5.6,R,1,0.7,"
              "5.6,R,1,1.4,5.6,R,1,-2.1,4.9,M,1,-1.4,4.9,M,1,-0.7,4.9,M,1,0.0,4.9,M,1,0.7,4.9,M,1,1.4,4.9,R,"
              "1,2.1,4.9,R,1,-"
              "2.8,4.2,R,1,-2.1,4.2,M,1,-1.4,4.2,4,1,-0.7,4.2,4,1,0.0,4.2,4,1,0.7,4.2,M,1,1.4,4.2,R,1,2.1,4."
              "2,R,1,2.8,4.2,R,"
              "1,-2.8,3.5,R,1,-2.1,3.5,M,1,-1.4,3.5,4,1,-0.7,3.5,4,1,0.0,3.5,4,1,0.7,3.5,M,1,1.4,3.5,R,1,2.1,"
              "3.5,R,1,2.8,3."
              "5,R,1,-2.1,2.8,R,1,-1.4,2.8,M,1,-0.7,2.8,M,1,0.0,2.8,M,1,0.7,2.8,R,1,1.4,2.8,R,1,2.1,2.8,O,1,-"
              "0.7,2.1,O,1,0.0"
              ",2.1,O,1,0.7,2.1,5,1,0.0,1.4,Y,1,-0.7,0.7,Y,1,0.0,0.7,Y,1,0.7,0.7,Y,1,-2.8,0.0,Y,1,-2.1,0.0,Y,"
              "1,-1.4,0.0,Y,1"
              ",-0.7,0.0,5,1,0.0,0.0,Y,1,0.7,0.0,Y,1,1.4,0.0,Y,1,2.1,0.0,Y,1,2.8,0.0,Y,1,-3.5,-0.7,Y,1,-2.1,-"
              "0.7,Y,1,-0.7,"
              "-0.7,Y,1,0.7,-0.7,Y,1,2.1,-0.7,Y,1,3.5,-0.7");
}

}  // namespace
