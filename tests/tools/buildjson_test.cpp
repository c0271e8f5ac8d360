// CBuildjson: level ordering and numbering, the exact file text, refusals and the all-or-nothing write.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "tests/tools/tools_fixture.hpp"
#include "tools/buildjson.hpp"

namespace {

// Builds level trees in memory and checks what CBuildjson::Sort makes of them: the new names and
// order, the exact bytes of the table, and the problems it lists. The fixture hangs CBuildjson on
// a root object; Level adds levels under that root and Brick adds bricks under a level. A test
// then calls Sort with a path in the scratch folder and a list for the problems. When Sort
// refuses, the tests also look at the folder, since the old file must survive and no temporary
// file may stay behind.
class Export : public tools_test::ScratchFolder {
  protected:
    void SetUp() override {
        // The base class has to run first: the tests depend on the scratch folder behind dir_.
        ScratchFolder::SetUp();
        // Each line is copied into a string, because the view passed to the sink needn't outlive
        // the call.
        world_.log().setSink([this](std::string_view line) { log_.emplace_back(line); });
        root_ = &world_.createObject("Export");
        build_ = &root_->addComponent<CBuildjson>();
    }
    // The reference stays tied to the same component after Sort renames and reorders the objects,
    // so tests can follow a level by it.
    CLevelLevel& Level(const std::string& name, const std::string& ships = "") {
        CLevelLevel& level = world_.createObject(name, root_).addComponent<CLevelLevel>();
        level.shaceships = ships;
        return level;
    }
    void Brick(CLevelLevel& level, float x, float y, CBrick::COLOUR kind = CBrick::COLOUR::RED,
               bool small = false) {
        // The name "b" is only a placeholder; problems below speak of "Brick 1" and so on,
        // numbered by sorted position.
        engine::GameObject& object = world_.createObject("b", &level.gameObject());
        object.setLocalPosition({x, y});
        CLevelBrick& brick = object.addComponent<CLevelBrick>();
        brick._colour = kind;
        brick._size = small;
    }
    engine::World world_;
    engine::GameObject* root_ = nullptr;
    CBuildjson* build_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(Export, TwoLevelsGiveTheFourLineFile) {
    CLevelLevel& first = Level("Level001", "B");
    // Added right to left on purpose: the file must list x = -1.4 before 0.0 in the same row.
    Brick(first, 0.0f, 4.8f);
    Brick(first, -1.4f, 4.8f);
    Level("Level002");
    std::vector<std::string> problems;
    const auto file = dir_ / "Levels.json";
    ASSERT_TRUE(build_->Sort(file, problems)) << problems.front();
    // An entry is the ship sequence, three "-" fields and then four fields per brick: kind code, 1
    // for small or 0, x and y. A level without bricks still gets its entry here, and the last
    // entry has no comma after it.
    EXPECT_EQ(tools_test::ReadFile(file),
              "\t{\n"
              "\t\t{\"Level001\", \"B,-,-,-,R,0,-1.4,4.8,R,0,0.0,4.8\"},\n"
              "\t\t{\"Level002\", \",-,-,-,\"}\n"
              "\t};\n");
    EXPECT_TRUE(problems.empty());
}

TEST_F(Export, LevelsAreSortedByNameAndRenumbered) {
    CLevelLevel& seven = Level("Level007");
    CLevelLevel& one = Level("Level001");
    world_.createObject("Notes", root_);  // no level: skipped
    CLevelLevel& three = Level("Level003");
    // Each brick's y repeats its level's old number, so the file shows which level ended up under
    // which name: old 7 becomes Level003 and still has y = 7.0.
    Brick(seven, 0.0f, 7.0f);
    Brick(one, 0.0f, 1.0f);
    Brick(three, 0.0f, 3.0f);
    std::vector<std::string> problems;
    ASSERT_TRUE(build_->Sort(dir_ / "Levels.json", problems));
    EXPECT_EQ(one.gameObject().name(), "Level001");
    EXPECT_EQ(three.gameObject().name(), "Level002");
    EXPECT_EQ(seven.gameObject().name(), "Level003");
    // The components are the same ones as before, now in sorted order; only their objects' names
    // changed.
    EXPECT_EQ(build_->Levels(), (std::vector<CLevelLevel*>{&one, &three, &seven}));
    EXPECT_EQ(
        tools_test::ReadFile(dir_ / "Levels.json"),
        "\t{\n\t\t{\"Level001\", \",-,-,-,R,0,0.0,1.0\"},\n\t\t{\"Level002\", \",-,-,-,R,0,0.0,3.0\"},\n"
        "\t\t{\"Level003\", \",-,-,-,R,0,0.0,7.0\"}\n\t};\n");
}

TEST_F(Export, KindsWithoutACodeRefuseTheWholeExportAndKeepTheOldFile) {
    const auto file = WriteFile("Levels.json", "old table\n");
    CLevelLevel& good = Level("Level001");
    Brick(good, 0.0f, 1.0f);
    CLevelLevel& bad = Level("Level002");
    // Bricks are added out of reading order. The problems must come sorted by y downwards, then by
    // x, so BLANK at (0.0, 2.0) is Brick 1 although it was added second. All three are listed, so
    // the export doesn't stop at the first.
    Brick(bad, 1.4f, 2.0f, CBrick::COLOUR::STONE2);
    Brick(bad, 0.0f, 2.0f, CBrick::COLOUR::BLANK);
    Brick(bad, 0.0f, 1.0f, CBrick::COLOUR::STONE3, true);
    std::vector<std::string> problems;
    EXPECT_FALSE(build_->Sort(file, problems));
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "Level002, Brick 1 at (0.0, 2.0): kind BLANK has no code in the level format",
                            "Level002, Brick 2 at (1.4, 2.0): kind STONE2 has no code in the level format",
                            "Level002, Brick 3 at (0.0, 1.0): kind STONE3 has no code in the level format"}));
    EXPECT_EQ(tools_test::ReadFile(file), "old table\n");
    // Counts the entries of the folder: 1 means the old table alone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file is left";
}

TEST_F(Export, SequencesTheFormatCannotCarryAreRefused) {
    // The comma separates the fields of an entry, so a sequence containing one would shift all the
    // fields after it.
    Level("Level001", "B,E");
    std::vector<std::string> problems;
    EXPECT_FALSE(build_->Sort(dir_ / "Levels.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Level001: spaceship sequence \"B,E\""), std::string::npos) << problems[0];
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Levels.json"));
}

TEST_F(Export, ANewTableReplacesTheOldOneWhole) {
    // The old content is far longer than the new table, so any of it left behind would show at the
    // end.
    const auto file = WriteFile("Levels.json", std::string(10000, 'x'));
    Brick(Level("Level001"), 0.0f, 1.0f);
    std::vector<std::string> problems;
    ASSERT_TRUE(build_->Sort(file, problems));
    EXPECT_EQ(tools_test::ReadFile(file), "\t{\n\t\t{\"Level001\", \",-,-,-,R,0,0.0,1.0\"}\n\t};\n");
}

TEST_F(Export, AFileThatCannotBeCreatedIsReported) {
    Brick(Level("Level001"), 0.0f, 1.0f);
    std::vector<std::string> problems;
    EXPECT_FALSE(build_->Sort(dir_ / "no-such-folder" / "Levels.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot create"), std::string::npos) << problems[0];
}

TEST_F(Export, AFolderInTheWayIsReportedAndLeftAlone) {
    // The inner folder proves below that the contents survived too, not just a folder of that
    // name.
    std::filesystem::create_directories(dir_ / "Levels.json" / "inside");
    Brick(Level("Level001"), 0.0f, 1.0f);
    std::vector<std::string> problems;
    EXPECT_FALSE(build_->Sort(dir_ / "Levels.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Levels.json is a folder; write to a regular file or a new path"),
              std::string::npos)
        << problems[0];
    EXPECT_TRUE(std::filesystem::exists(dir_ / "Levels.json" / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file is left";
}

TEST_F(Export, NonFinitePositionsAreRefusedBeforeSorting) {
    CLevelLevel& level = Level("Level001");
    Brick(level, 0.0f, 1.0f);
    // NaN compares false with every number, so a sort by position has no consistent place for it.
    Brick(level, std::numeric_limits<float>::quiet_NaN(), 1.0f);
    std::vector<std::string> problems;
    EXPECT_FALSE(build_->Sort(dir_ / "Levels.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("not a finite number"), std::string::npos);
}

TEST_F(Export, DefaultSortWritesLevelsJsonInTheWorkingFolder) {
    // The working folder belongs to the whole process. It is put back before the assertion, since
    // a failed ASSERT returns at once and would leave later tests in the scratch folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    CLevelLevel& level = Level("Level009");
    Brick(level, 0.0f, 0.0f);  // first brick at the origin: one log line
    const bool ok = build_->Sort();
    std::filesystem::current_path(previous);
    ASSERT_TRUE(ok);
    EXPECT_EQ(tools_test::ReadFile(dir_ / "Levels.json"),
              "\t{\n\t\t{\"Level001\", \",-,-,-,R,0,0.0,0.0\"}\n\t};\n");
    // The line carries the new name, not Level009, so renumbering comes before the bricks are
    // checked.
    EXPECT_EQ(log_, (std::vector<std::string>{"Level001: 0"}));
}

}  // namespace
