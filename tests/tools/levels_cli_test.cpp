// astrobrick-levels: commands, exit statuses and one line per problem naming the file and line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "game/levels/custom_levels.hpp"
#include "game/levels/levels.hpp"

#include "tests/tools/tools_fixture.hpp"
#include "tools/levels_cli.hpp"

namespace {

// Runs the tool's entry function inside the test process, with string streams for standard output
// and error and a scratch folder for the files. A test writes a scene or table there, calls Run,
// then checks the status, the two streams and what is on disk.
class LevelsTool : public tools_test::ScratchFolder {
  protected:
    // Both streams are emptied first, so what a test reads afterwards belongs to the latest
    // command alone. A text needed across two runs must be copied out before the second.
    int Run(std::initializer_list<std::string_view> args) {
        out_.str("");
        err_.str("");
        return RunLevelsTool(std::vector<std::string_view>(args), out_, err_);
    }
    std::ostringstream out_, err_;
};

// Level002 stands before Level001 on purpose: the exported table must come out in level order, not
// in scene order. The two bricks also differ in colour and size, so that swapped fields would
// show.
constexpr std::string_view kScene =
    "export \"Levels\"\n"
    "  level \"Level002\" shaceships=\"\"\n"
    "    brick _colour=RED _size=false x=0.0 y=1.0\n"
    "  level \"Level001\" shaceships=\"B\"\n"
    "    brick _colour=GREEN _size=true x=0.7 y=1.4\n";

TEST_F(LevelsTool, ExportWritesTheTableAndCheckFindsNothing) {
    // For Level001 the value starts with the shaceships text B, and its brick becomes G,1,0.7,1.4:
    // colour code, size as 1 or 0, x and y. Level002 has no shaceships, so its value starts with a
    // bare comma.
    const std::string scene = WriteFile("a.scene", kScene).string();
    const std::string table = (dir_ / "out.json").string();
    EXPECT_EQ(Run({"export", scene, "-o", table}), 0) << err_.str();
    EXPECT_EQ(tools_test::ReadFile(table),
              "\t{\n\t\t{\"Level001\", \"B,-,-,-,G,1,0.7,1.4\"},\n\t\t{\"Level002\", "
              "\",-,-,-,R,0,0.0,1.0\"}\n\t};\n");
    // check takes either format: first the scene, then the table just exported from it.
    EXPECT_EQ(Run({"check", scene}), 0) << err_.str();
    EXPECT_NE(out_.str().find("2 levels, 2 bricks, no problems"), std::string::npos) << out_.str();
    EXPECT_EQ(Run({"check", table}), 0) << err_.str();
    // This covers the check of the table only, as Run emptied the stream before it.
    EXPECT_EQ(err_.str(), "");
}

TEST_F(LevelsTool, DashIsStandardOutputAndDoubleDashEndsTheOptions) {
    const std::string scene = WriteFile("a.scene", kScene).string();
    // A file called "-" would appear in the working folder, so the test moves into the scratch
    // folder to look for it. Nothing between the two changes of folder can leave the test early
    // through an assertion, so the old folder is put back before the results are judged.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    const int status = Run({"export", scene, "-o", "-"});
    const bool dashFile = std::filesystem::exists(dir_ / "-");
    std::filesystem::current_path(previous);
    EXPECT_EQ(status, 0) << err_.str();
    EXPECT_FALSE(dashFile);
    EXPECT_EQ(out_.str(),
              "\t{\n\t\t{\"Level001\", \"B,-,-,-,G,1,0.7,1.4\"},\n\t\t{\"Level002\", "
              "\",-,-,-,R,0,0.0,1.0\"}\n\t};\n");
    // A file whose name starts with a dash, after "--".
    const std::string dashed = WriteFile("-a.scene", kScene).string();
    // The name has to be relative here: with the folder in front, it would no longer start with a
    // dash.
    std::filesystem::current_path(dir_);
    const int checked = Run({"check", "--", "-a.scene"});
    std::filesystem::current_path(previous);
    EXPECT_EQ(checked, 0) << err_.str();
    // Without the "--" the same name is taken for an option, which is a usage error and not a
    // missing file.
    EXPECT_EQ(Run({"check", "-a.scene"}), 2);
    // --help wins over a mistake beside it; -V is the version.
    EXPECT_EQ(Run({"export", "--bogus", "--help"}), 0);
    EXPECT_NE(out_.str().find("usage: astrobrick-levels"), std::string::npos);
    EXPECT_EQ(Run({"-V"}), 0);
    EXPECT_TRUE(out_.str().starts_with("astrobrick-levels ")) << out_.str();
}

TEST_F(LevelsTool, BricksOnOneSpotAreExplainedByExportAndCheckAlike) {
    // The third brick shares only its y with the others. It must not be counted, so exactly one
    // pair is reported.
    const std::string scene = WriteFile("twin.scene",
                                        "export \"Levels\"\n"
                                        "  level \"Level001\" shaceships=\"\"\n"
                                        "    brick _colour=RED _size=false x=-1.4 y=4.8\n"
                                        "    brick _colour=RED _size=false x=-1.4 y=4.8\n"
                                        "    brick _colour=RED _size=false x=0.0 y=4.8\n")
                                  .string();
    const std::string said =
        scene +
        ": Level001: 1: Brick 2 lies on the spot of Brick 1, (-1.4, 4.8); the game spawns "
        "both, so both must be broken\n";
    // Bricks on one spot are a remark and not a fault: both commands still exit 0, and the table
    // is written.
    EXPECT_EQ(Run({"export", scene, "-o", (dir_ / "t.json").string()}), 0);
    // The export's own log line, then what it means.
    EXPECT_EQ(err_.str(), "Level001: 1\n" + said);
    EXPECT_EQ(Run({"check", scene}), 0);
    EXPECT_EQ(err_.str(), said);
    EXPECT_NE(out_.str().find("no problems (1 brick lies on another's spot"), std::string::npos)
        << out_.str();
}

TEST_F(LevelsTool, ExportDefaultsToLevelsJsonInTheWorkingFolder) {
    const std::string scene = WriteFile("a.scene", kScene).string();
    // The default name is relative to the working folder, so the test moves to the scratch folder
    // first; otherwise the table would land wherever the tests were started.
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
    // check must report the same two problems, one line each, with no summary line on the error
    // stream.
    const std::string lines = err_.str();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
}

TEST_F(LevelsTool, BricksWithoutACodeAreRefusedByExportAndCheck) {
    // STONE3 is a kind the scene reader knows, unlike NOPE above, so the scene itself reads well.
    // The fault arises only when a table code is wanted, and it names the level and brick instead
    // of a line.
    const std::string scene = WriteFile("stone.scene",
                                        "export \"Levels\"\n"
                                        "  level \"Level001\" shaceships=\"\"\n"
                                        "    brick _colour=STONE3 _size=false x=0.0 y=1.0\n")
                                  .string();
    // The table exists beforehand with other contents, to show that a refused export leaves an
    // earlier file as it was and does not empty it first.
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
    EXPECT_EQ(err_.str(), table +
                              ":3: key \"Lvl2\" is not \"Level\" followed by the level number (Level001 .. "
                              "Level100)\n" +
                              table + ":4: Level003: brick 1: unknown kind code \"Z\"\n");
}

// Each table holds one entry the game refuses; check must refuse it too, for the same reason.
TEST_F(LevelsTool, CheckOfATableRefusesWhatTheGameRefuses) {
    // The first half is a std::string because one entry is put together with 38 nines; the second
    // can be a view, as it points at a literal. Level100 is refused with 61 named as the first
    // number missing before it, so levels up to 60 count as present although the table does not
    // list them.
    const std::pair<std::string, std::string_view> kCases[] = {
        {"{\"Level001\", \",-,-,-,R,0,50.0,1.0\"}", "Level001: brick 1: x 50.0 lies outside the play field"},
        {"{\"Level001\", \",-,-,-,R,0," + std::string(38, '9') + ",1.0\"}", "is not a decimal number"},
        {"{\"Level101\", \",-,-,-,R,0,0.0,1.0\"}", "level 101 is outside 1..100"},
        {"{\"Level5\", \",-,-,-,R,0,0.0,1.0\"}", "key \"Level5\" must be written \"Level005\""},
        {"{\"Level001\", \",-,-,-,\"}", "Level001: the level has no bricks"},
        {"{\"Level100\", \",-,-,-,R,0,0.0,1.0\"}", "Level100: level 61 is missing before it"},
    };
    for (const auto& [entry, problem] : kCases) {
        const std::string text = "\t{\n\t\t" + entry + "\n\t};\n";
        const std::string table = WriteFile("Levels.json", text).string();
        EXPECT_EQ(Run({"check", table}), 1) << entry;
        const std::string said = err_.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.rfind(table + ":2: ", 0), 0u) << said;
        EXPECT_NE(err_.str().find(problem), std::string::npos) << err_.str();
        // The same text goes through the game's own loader, so a rule changed on one side alone
        // fails here. The reset below restores the built-in levels, so that no case is judged on
        // top of what an earlier one left.
        std::ostringstream gameErr;
        ApplyCustomLevels(text, table, gameErr);
        EXPECT_NE(gameErr.str().find(problem), std::string::npos)
            << "the game says the same: " << gameErr.str();
        CLevels::ResetToBuiltIn();
    }
}

TEST_F(LevelsTool, SceneCheckAndExportRefuseWhatTheGameRefusesAndWriteNothing) {
    // Levels 1 to 101, each with one valid brick, so that the number of the last level is the only
    // thing wrong.
    std::string hundredAndOne = "export \"Levels\"\n";
    for (int i = 1; i <= 101; ++i)
        hundredAndOne += "  level \"Level" + std::to_string(i) +
                         "\" shaceships=\"\"\n    brick _colour=RED "
                         "_size=false x=0.0 y=1.0\n";
    // One brick more than the limit of 1000. They all lie on one spot, so remarks about that may
    // appear as well; the loop below therefore searches for the problem within the output.
    std::string tooMany = "export \"Levels\"\n  level \"Level001\" shaceships=\"\"\n";
    for (int i = 0; i < 1001; ++i) tooMany += "    brick _colour=RED _size=true x=0.0 y=1.0\n";
    const std::pair<std::string, std::string_view> kCases[] = {
        {"export \"Levels\"\n  level \"Level001\" shaceships=\"\"\n    brick _colour=RED _size=false x=50.0 "
         "y=1.0\n",
         "Level001: brick 1: x 50.0 lies outside the play field"},
        {"export \"Levels\"\n  level \"Level001\" shaceships=\"\"\n    brick _colour=RED _size=false x=7.06 "
         "y=1.0\n",
         "x 7.1 lies outside the play field"},  // inside as placed, outside once rounded for the file
        {"export \"Levels\"\n  level \"Level001\" shaceships=\"B\"\n", "Level001: the level has no bricks"},
        {hundredAndOne, "level 101 is outside 1..100"},
        {tooMany, "Level001: the level has 1001 bricks, more than 1000"},
    };
    // check and export are held to the same rules. The output path is shared by all the cases, so
    // a table written by any of them would be noticed.
    for (const auto& [text, problem] : kCases) {
        const std::string scene = WriteFile("a.scene", text).string();
        const std::string table = (dir_ / "out.json").string();
        EXPECT_EQ(Run({"check", scene}), 1) << problem;
        EXPECT_NE(err_.str().find(problem), std::string::npos) << err_.str();
        EXPECT_EQ(Run({"export", scene, "-o", table}), 1) << problem;
        EXPECT_NE(err_.str().find(problem), std::string::npos) << err_.str();
        EXPECT_FALSE(std::filesystem::exists(table)) << problem;
    }
}

TEST_F(LevelsTool, ExportWritesOnlyToARegularFileOrANewPath) {
    const std::string scene = WriteFile("a.scene", kScene).string();
    const std::filesystem::path target = WriteFile("precious.txt", "keep me");
    std::filesystem::create_symlink(target, dir_ / "link.json");
    // An ASSERT, because without the pipe the case below would be testing a new path instead.
    ASSERT_EQ(::mkfifo((dir_ / "pipe.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir_ / "folder.json");
    const std::pair<std::filesystem::path, std::string_view> kRefused[] = {
        {dir_ / "link.json", "it is a symbolic link"},
        {dir_ / "pipe.json", "it is a named pipe"},
        {dir_ / "folder.json", "it is a folder"},
        {"/dev/null", "it is a device"},
    };
    // The status is 2, as for other mistakes on the command line, not the 1 of a bad scene. The
    // kind of file has to be found out before opening: opening a pipe for writing waits until
    // someone reads it, and the test would hang.
    for (const auto& [path, found] : kRefused) {
        EXPECT_EQ(Run({"export", scene, "-o", path.string()}), 2) << path;
        EXPECT_EQ(err_.str(), "astrobrick-levels: -o " + path.string() + ": " + std::string(found) +
                                  "; write to a regular file or a new path\n");
    }
    // The link must be neither replaced by a file nor written through to its target, so both ends
    // are looked at.
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.json"));
    EXPECT_EQ(tools_test::ReadFile(target), "keep me");
    // The very file that was out of reach through the link may be overwritten when it is named
    // directly.
    EXPECT_EQ(Run({"export", scene, "-o", target.string()}), 0) << "a regular file is replaced";
    EXPECT_NE(tools_test::ReadFile(target), "keep me");
}

TEST_F(LevelsTool, CheckReadsOnlyRegularFiles) {
    // Reading a pipe with no writer would wait for ever and /dev/zero has no end, so both must be
    // turned down by their type before any content is read.
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    for (const std::string& path : {(dir_ / "pipe").string(), std::string("/dev/zero")}) {
        EXPECT_EQ(Run({"check", path}), 1);
        const std::string said = err_.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        // The text stops at "it is a" because the two paths differ in what follows. The status is
        // 1 here, as for a file that cannot be read, while an unsuitable -o path gives 2.
        EXPECT_NE(said.find(path + ": cannot read the file: it is a"), std::string::npos) << said;
    }
}

TEST_F(LevelsTool, UsageErrorsExitTwo) {
    // The first row is a call without any arguments. The others cover an unknown command, missing
    // or surplus files, -o without its value and an unknown option.
    for (const auto& args : std::vector<std::vector<std::string_view>>{{},
                                                                       {"frobnicate"},
                                                                       {"export"},
                                                                       {"export", "a", "b"},
                                                                       {"export", "a", "-o"},
                                                                       {"export", "a", "-x"},
                                                                       {"check"},
                                                                       {"check", "a", "b"}}) {
        // Run takes a braced list and not a vector, so the tool is called directly and the streams
        // are emptied by hand.
        out_.str("");
        err_.str("");
        EXPECT_EQ(RunLevelsTool(args, out_, err_), 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_NE(err_.str().find("usage:"), std::string::npos);
    }
    // Asking for help is no error and its text goes to standard output, whereas the usage shown
    // after a mistake goes to the error stream.
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out_.str().find("export SCENE [-o FILE]"), std::string::npos);
    // The command line is well formed here, so a file that does not exist gives 1 and not 2.
    EXPECT_EQ(Run({"export", (dir_ / "missing.scene").string()}), 1);
    EXPECT_NE(err_.str().find("missing.scene: cannot read the scene file"), std::string::npos) << err_.str();
}

}  // namespace
