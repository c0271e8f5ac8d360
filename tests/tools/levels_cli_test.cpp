// astrobrick-levels: commands, exit statuses and one line per problem naming the file and line.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/tools/tools_fixture.hpp"
#include "tools/levels_cli.hpp"

namespace {

class LevelsTool : public tools_test::ScratchFolder {
  protected:
    int Run(std::initializer_list<std::string_view> args) {
        out_.str("");
        err_.str("");
        return RunLevelsTool(std::vector<std::string_view>(args), out_, err_);
    }
    std::ostringstream out_, err_;
};

constexpr std::string_view kScene =
    "export \"Levels\"\n"
    "  level \"Level002\" shaceships=\"\"\n"
    "    brick _colour=RED _size=false x=0.0 y=1.0\n"
    "  level \"Level001\" shaceships=\"B\"\n"
    "    brick _colour=GREEN _size=true x=0.7 y=1.4\n";

TEST_F(LevelsTool, ExportWritesTheTableAndCheckFindsNothing) {
    const std::string scene = WriteFile("a.scene", kScene).string();
    const std::string table = (dir_ / "out.json").string();
    EXPECT_EQ(Run({"export", scene, "-o", table}), 0) << err_.str();
    EXPECT_EQ(tools_test::ReadFile(table),
              "\t{\n\t\t{\"Level001\", \"B,-,-,-,G,1,0.7,1.4\"},\n\t\t{\"Level002\", "
              "\",-,-,-,R,0,0.0,1.0\"}\n\t};\n");
    EXPECT_EQ(Run({"check", scene}), 0) << err_.str();
    EXPECT_NE(out_.str().find("2 levels, 2 bricks, no problems"), std::string::npos) << out_.str();
    EXPECT_EQ(Run({"check", table}), 0) << err_.str();
    EXPECT_EQ(err_.str(), "");
}

TEST_F(LevelsTool, ExportDefaultsToLevelsJsonInTheWorkingFolder) {
    const std::string scene = WriteFile("a.scene", kScene).string();
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    const int status = Run({"export", scene});
    std::filesystem::current_path(previous);
    EXPECT_EQ(status, 0) << err_.str();
    EXPECT_TRUE(std::filesystem::exists(dir_ / "Levels.json"));
}

TEST_F(LevelsTool, BadScenesExitOneWithALinePerProblemAndWriteNothing) {
    const std::string scene = WriteFile("bad.scene",
                                        "export \"Levels\"\n"
                                        "  level \"Level001\" shaceships=\"\"\n"
                                        "    brick _colour=RED _size=false x=one y=1.0\n"
                                        "    brick _colour=NOPE _size=false x=0.0 y=1.0\n")
                                  .string();
    const std::string table = (dir_ / "out.json").string();
    EXPECT_EQ(Run({"export", scene, "-o", table}), 1);
    EXPECT_EQ(err_.str(), scene + ":3: coordinate x=one is not a decimal number\n" + scene +
                              ":4: unknown kind _colour=NOPE\n");
    EXPECT_FALSE(std::filesystem::exists(table));
    EXPECT_EQ(Run({"check", scene}), 1);
    const std::string lines = err_.str();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
}

TEST_F(LevelsTool, BricksWithoutACodeAreRefusedByExportAndCheck) {
    const std::string scene = WriteFile("stone.scene",
                                        "export \"Levels\"\n"
                                        "  level \"Level001\" shaceships=\"\"\n"
                                        "    brick _colour=STONE3 _size=false x=0.0 y=1.0\n")
                                  .string();
    const std::string table = WriteFile("out.json", "old").string();
    EXPECT_EQ(Run({"export", scene, "-o", table}), 1);
    EXPECT_NE(err_.str().find(scene + ": Level001, Brick 1 at (0.0, 1.0): kind STONE3 has no code"),
              std::string::npos)
        << err_.str();
    EXPECT_EQ(tools_test::ReadFile(table), "old");
    EXPECT_EQ(Run({"check", scene}), 1);
    EXPECT_NE(err_.str().find("kind STONE3 has no code"), std::string::npos);
}

TEST_F(LevelsTool, CheckOfALevelTableNamesLines) {
    const std::string table = WriteFile("Levels.json",
                                        "\t{\n"
                                        "\t\t{\"Level001\", \",-,-,-,R,0,0.0,1.0\"},\n"
                                        "\t\t{\"Lvl2\", \",-,-,-,R,0,0.0,1.0\"},\n"
                                        "\t\t{\"Level003\", \",-,-,-,Z,0,0.0,1.0\"}\n"
                                        "\t};\n")
                                  .string();
    EXPECT_EQ(Run({"check", table}), 1);
    EXPECT_EQ(err_.str(), table + ":3: key \"Lvl2\" is not \"Level\" followed by digits\n" + table +
                              ":4: Level003: brick 1: unknown kind code \"Z\"\n");
}

TEST_F(LevelsTool, UsageErrorsExitTwo) {
    for (const auto& args : std::vector<std::vector<std::string_view>>{{},
                                                                       {"frobnicate"},
                                                                       {"export"},
                                                                       {"export", "a", "b"},
                                                                       {"export", "a", "-o"},
                                                                       {"export", "a", "-x"},
                                                                       {"check"},
                                                                       {"check", "a", "b"}}) {
        out_.str("");
        err_.str("");
        EXPECT_EQ(RunLevelsTool(args, out_, err_), 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_NE(err_.str().find("usage:"), std::string::npos);
    }
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out_.str().find("export SCENE [-o FILE]"), std::string::npos);
    EXPECT_EQ(Run({"export", (dir_ / "missing.scene").string()}), 1);
    EXPECT_NE(err_.str().find("missing.scene: cannot read the scene file"), std::string::npos) << err_.str();
}

}  // namespace
