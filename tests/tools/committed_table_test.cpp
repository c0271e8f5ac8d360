// The committed authoring scene is the one source of the table: exporting it gives the committed file.
#include <gtest/gtest.h>

#include <sstream>

#include "game/levels/levels.hpp"
#include "tests/tools/tools_fixture.hpp"
#include "tools/levels_cli.hpp"

namespace {

class CommittedTable : public tools_test::ScratchFolder {};

TEST_F(CommittedTable, ExportOfTheSceneEqualsLevelsJsonByteForByte) {
    const std::string scene = std::string(ASTRO_SOURCE_DIR) + "/game/levels/levels.scene";
    const std::string committed = std::string(ASTRO_SOURCE_DIR) + "/game/levels/Levels.json";
    const std::string exported = (dir_ / "Levels.json").string();
    std::ostringstream out, err;
    const std::vector<std::string_view> args = {"export", scene, "-o", exported};
    ASSERT_EQ(RunLevelsTool(args, out, err), 0) << err.str();
    // The only log line: Level014's two bricks on one spot, which the game knows about, and what it means.
    EXPECT_EQ(err.str(),
              "Level014: 1\n" + scene +
                  ": Level014: 1: Brick 2 lies on the spot of Brick 1, (-3.9, 7.6); the game spawns both, "
                  "so both must be broken\n");
    const std::string text = tools_test::ReadFile(exported);
    EXPECT_EQ(text, tools_test::ReadFile(committed))
        << "game/levels/Levels.json is out of date: run astrobrick-levels export game/levels/levels.scene -o "
           "game/levels/Levels.json";
}

TEST_F(CommittedTable, TheGameIsBuiltFromTheCommittedFile) {
    // The compiled-in entries are the file's lines, in order.
    const std::string committed =
        tools_test::ReadFile(std::string(ASTRO_SOURCE_DIR) + "/game/levels/Levels.json");
    std::string rebuilt = "\t{\n";
    const auto& levels = CLevels::BuiltInLevels();
    for (size_t i = 0; i < levels.size(); ++i) {
        rebuilt += "\t\t{\"" + std::string(levels[i].key) + "\", \"" + std::string(levels[i].value) + "\"}";
        rebuilt += i + 1 < levels.size() ? ",\n" : "\n";
    }
    rebuilt += "\t};\n";
    EXPECT_EQ(rebuilt, committed) << "rebuild the game after changing Levels.json";
}

}  // namespace
