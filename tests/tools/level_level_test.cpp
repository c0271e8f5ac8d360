// CLevelBrick preview and CLevelLevel ordering, naming, the same-spot log line and the entry text.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "tools/level_level.hpp"

namespace {

// Tests a single level held in memory: how CLevelLevel orders and names its bricks, what it logs
// and the text it writes, and how CLevelBrick shows its kind through a sprite. Tests add bricks
// through the fixture, then call Sort, Write or WriteLevel and compare child order, log lines or
// text. The preview tests instead set a brick's fields and run a frame of the world, which is when
// the changes reach the sprite renderer.
class LevelFixture : public ::testing::Test {
  protected:
    LevelFixture() {
        world_.log().setSink([this](std::string_view line) { log_.emplace_back(line); });
        level_ = &world_.createObject("Level003").addComponent<CLevelLevel>();
    }
    // Bricks join the level in the order of the calls, so a test chooses the unsorted order by the
    // order in which it adds them.
    CLevelBrick& Brick(float x, float y, CBrick::COLOUR kind = CBrick::COLOUR::RED, bool small = false) {
        engine::GameObject& object = world_.createObject("b", &level_->gameObject());
        object.setLocalPosition({x, y});
        CLevelBrick& brick = object.addComponent<CLevelBrick>();
        brick._colour = kind;
        brick._size = small;
        return brick;
    }
    // Names are listed in child order, so one comparison covers both the naming and the order of
    // the objects.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const engine::GameObject* child : level_->gameObject().children())
            names.push_back(child->name());
        return names;
    }
    engine::World world_;
    CLevelLevel* level_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(LevelFixture, SortPutsBricksInReadingOrderAndNamesThem) {
    CLevelBrick& a = Brick(1.4f, 4.0f);
    CLevelBrick& b = Brick(-1.4f, 4.8f);
    CLevelBrick& c = Brick(0.0f, 4.0f);
    world_.createObject("note", &level_->gameObject());  // no brick: skipped, stays after the bricks
    level_->Sort();
    // Higher rows come first, then smaller x: b at y = 4.8, then c and a at y = 4.0 with x = 0.0
    // and 1.4.
    EXPECT_EQ(level_->Bricks(), (std::vector<CLevelBrick*>{&b, &c, &a}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Brick 1", "Brick 2", "Brick 3", "note"}));
    EXPECT_TRUE(log_.empty());
}

TEST_F(LevelFixture, BrickSortComparesRowsExactlyThenColumns) {
    const CLevelBrick& high = Brick(5.0f, 4.8f);
    // This is the next float below 4.8f. With any tolerance the two would share a row and low, far
    // to the left at x = -5.0, would come first; the exact comparison puts high first.
    const CLevelBrick& low = Brick(-5.0f, 4.7999997f);
    const CLevelBrick& left = Brick(-1.0f, 4.8f);
    const CLevelBrick& same = Brick(-1.0f, 4.8f);
    EXPECT_EQ(CLevelLevel::BrickSort(high, low), -1);
    EXPECT_EQ(CLevelLevel::BrickSort(low, high), 1);
    EXPECT_EQ(CLevelLevel::BrickSort(left, high), -1);
    EXPECT_EQ(CLevelLevel::BrickSort(high, left), 1);
    // Equal positions compare as 0, though these are two separate bricks.
    EXPECT_EQ(CLevelLevel::BrickSort(left, same), 0);
}

TEST_F(LevelFixture, SameSpotAsThePreviousBrickLogsOneLine) {
    Brick(0.7f, 2.1f);
    Brick(-0.7f, 2.1f);
    // A different kind on the same spot: only the position counts.
    Brick(-0.7f, 2.1f, CBrick::COLOUR::BLUE);
    level_->Sort();
    // The number is the index from 0 in sorted order. The two bricks at x = -0.7 take places 0 and
    // 1, and the second of them is logged.
    EXPECT_EQ(log_, (std::vector<std::string>{"Level003: 1"}));
    log_.clear();
    level_->Write();  // the same ordering without the check
    EXPECT_TRUE(log_.empty());
}

TEST_F(LevelFixture, FirstBrickAtTheOriginLogsPositionZero) {
    Brick(0.0f, 0.0f);
    Brick(0.7f, 0.0f);
    level_->Sort();
    // The first brick is checked as if a brick at (0, 0) had come before it, so at the origin it
    // logs index 0. The second brick, at x = 0.7, adds no line.
    EXPECT_EQ(log_, (std::vector<std::string>{"Level003: 0"}));
}

TEST_F(LevelFixture, PositionsAreWorldPositions) {
    level_->gameObject().setLocalPosition({1.0f, -1.0f});
    Brick(0.4f, 5.8f);
    std::string entry;
    level_->WriteLevel(entry);
    // The level's own offset is added to the brick's: 1.0 + 0.4 = 1.4 and -1.0 + 5.8 = 4.8.
    EXPECT_EQ(entry, "\t\t{\"Level003\", \",-,-,-,R,0,1.4,4.8\"}");
}

TEST_F(LevelFixture, WriteLevelWritesCodesSizesAndRoundedCoordinates) {
    level_->shaceships = "BEY";
    Brick(-0.68f, 4.75f, CBrick::COLOUR::ICE, true);
    Brick(12.0f, -4.75f, CBrick::COLOUR::TIMER);
    // The text starts non-empty to show that WriteLevel appends and doesn't replace what the
    // caller gathered so far.
    std::string entry = "x";
    level_->WriteLevel(entry);
    // ICE is written as 2 with size 1 for small, TIMER as 9 with size 0. Coordinates keep one
    // decimal: -0.68 becomes -0.7 and 4.75 becomes 4.8.
    EXPECT_EQ(entry, "x\t\t{\"Level003\", \"BEY,-,-,-,2,1,-0.7,4.8,9,0,12.0,-4.8\"}");
}

TEST_F(LevelFixture, EmptyLevelEndsWithTheHeaderComma) {
    std::string entry;
    level_->WriteLevel(entry);
    EXPECT_EQ(entry, "\t\t{\"Level003\", \",-,-,-,\"}");
}

TEST_F(LevelFixture, PreviewSqueezesSmallBricksAndFollowsTheKind) {
    const engine::Sprite red{"red"}, stone2{"stone2"};
    CLevelBrick& brick = Brick(0.0f, 0.0f, CBrick::COLOUR::RED, true);
    brick.spriteRenderer = &brick.gameObject().addComponent<engine::SpriteRenderer>();
    brick.spriteRedBig = &red;
    brick.spriteStone2Big = &stone2;
    world_.frame(1.0f / 60.0f);
    // A small brick is halved in width only; its height stays.
    EXPECT_EQ(brick.gameObject().localScale(), (engine::Vec2{0.5f, 1.0f}));
    EXPECT_TRUE(brick.spriteRenderer->enabled());
    EXPECT_EQ(brick.spriteRenderer->sprite(), &red);

    brick._size = false;
    brick._colour = CBrick::COLOUR::STONE2;
    world_.frame(1.0f / 60.0f);
    // The scale is set from the flag and not multiplied onto the old one, so a brick made big
    // again returns to full width.
    EXPECT_EQ(brick.gameObject().localScale(), (engine::Vec2{1.0f, 1.0f}));
    EXPECT_EQ(brick.spriteRenderer->sprite(), &stone2);

    brick._colour = CBrick::COLOUR::BLANK;  // hidden, sprite kept
    world_.frame(1.0f / 60.0f);
    EXPECT_FALSE(brick.spriteRenderer->enabled());
    EXPECT_EQ(brick.spriteRenderer->sprite(), &stone2);
}

TEST_F(LevelFixture, EveryKindPreviewsWithItsOwnSpriteField) {
    const CLevelBrick& brick = Brick(0.0f, 0.0f);
    // Collects the addresses of the sprite fields, not the sprites they point to, so the fields
    // needn't be filled for the test. insert().second turns false when two kinds lead to the same
    // field.
    std::set<const engine::Sprite* const*> fields;
    for (const CBrickKinds::KIND& kind : CBrickKinds::kKinds) {
        // The table also has rows that IsKind rejects; those aren't required to have a field.
        if (!CBrickKinds::IsKind(kind.colour)) continue;
        const engine::Sprite* const* field = brick.SpriteField(kind.colour);
        ASSERT_NE(field, nullptr) << kind.title;
        EXPECT_TRUE(fields.insert(field).second) << kind.title << " shares a field";
    }
    // The generated fields keep the table's order.
    EXPECT_EQ(brick.SpriteField(CBrick::COLOUR::RED), &brick.spriteRedBig);
    EXPECT_EQ(brick.SpriteField(CBrick::COLOUR::STONE2), &brick.spriteStone2Big);
    EXPECT_EQ(brick.SpriteField(CBrick::COLOUR::TIMER), &brick.spriteTimerBig);
    // Values that aren't real kinds, even one below the enum's range, must give null and not the
    // address of some neighbouring field.
    EXPECT_EQ(brick.SpriteField(CBrick::COLOUR::BLANK), nullptr);
    EXPECT_EQ(brick.SpriteField(CBrick::COLOUR::TOTAL), nullptr);
    EXPECT_EQ(brick.SpriteField(static_cast<CBrick::COLOUR>(-1)), nullptr);
}

}  // namespace
