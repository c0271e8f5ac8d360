// LoadCustomLevels and the strict checks behind it, on small files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "game/levels/custom_levels.hpp"
#include "game/levels/level_validator.hpp"
#include "game/levels/levels.hpp"

namespace {

namespace fs = std::filesystem;

class CustomLevels : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("astro_custom_levels_" + std::to_string(::getpid()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        CLevels::ResetToBuiltIn();
        fs::remove_all(dir_);
    }
    fs::path Write(std::string_view text) {
        const fs::path path = dir_ / "Levels.json";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path dir_;
};

TEST_F(CustomLevels, GoodFileReplacesAndAddsLevelsSilently) {
    const fs::path path =
        Write("\t{\n\t\t{\"Level001\", \"B,-,-,-,G,1,0.7,1.4\"},\n\t\t{\"Level061\", \",-,-,-,\"}\n\t};\n");
    std::ostringstream err;
    EXPECT_TRUE(LoadCustomLevels(path, err));
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(*CLevels::data().Find("Level001"), "B,-,-,-,G,1,0.7,1.4");
    EXPECT_EQ(*CLevels::data().Find("Level061"), ",-,-,-,");
    EXPECT_EQ(CLevels::data().Count(), 61u);
}

TEST_F(CustomLevels, BadEntriesAreSkippedWithOneLineNamingEach) {
    const fs::path path = Write(
        "{\r\n"
        "{\"Level002\", \",-,-,-,R,0,1.4,4.8\"},\r\n"
        "{\"Level003\", \",-,-,-,X,0,1.4,4.8\"},\r\n"
        "{\"Level004\", \",-,-,-,R,2,1.4,4.8\"},\r\n"
        "{\"Level005\", \",-,-,-,R,0,1,4a\"},\r\n"
        "{\"Level101\", \",-,-,-,R,0,1.4,4.8\"},\r\n"
        "{\"Levelx\", \",-,-,-,R,0,1.4,4.8\"},\r\n"
        "garbage\r\n"
        "{\"Level006\", \",-,-,-,R,0,1.4\"}\r\n"
        "};\r\n");
    const std::string level003 = *CLevels::data().Find("Level003");
    std::ostringstream err;
    EXPECT_TRUE(LoadCustomLevels(path, err));
    const std::string line = err.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    for (const std::string_view part :
         {"loaded 1 level,", "\"Level003\" at line 3 (brick 1: unknown kind code \"X\")",
          "\"Level004\" at line 4 (brick 1: size flag", "\"Level005\" at line 5 (brick 1: y",
          "\"Level101\" at line 6 (level 101 is outside 1..100)", "\"Levelx\" at line 7 (key is not",
          "line 8 (not an entry", "\"Level006\" at line 9 (the last brick record is incomplete"}) {
        EXPECT_NE(line.find(part), std::string::npos) << "missing \"" << part << "\" in: " << line;
    }
    EXPECT_EQ(*CLevels::data().Find("Level002"), ",-,-,-,R,0,1.4,4.8");
    EXPECT_EQ(*CLevels::data().Find("Level003"), level003);
    EXPECT_FALSE(CLevels::data().Contains("Level101"));
}

TEST_F(CustomLevels, UnreadableOrFramelessFilesChangeNothing) {
    std::ostringstream err;
    EXPECT_FALSE(LoadCustomLevels(dir_ / "missing.json", err));
    EXPECT_FALSE(LoadCustomLevels(dir_, err));
    EXPECT_FALSE(LoadCustomLevels(Write("{\"Level001\", \",-,-,-,\"}\n"), err));
    EXPECT_FALSE(LoadCustomLevels(Write(""), err));
    const std::string text = err.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
    EXPECT_NE(text.find("missing.json: cannot read"), std::string::npos) << text;
    EXPECT_NE(text.find("not a level table"), std::string::npos) << text;
    EXPECT_EQ(CLevels::data().Count(), 60u);
    EXPECT_EQ(*CLevels::data().Find("Level001"), CLevels::BuiltInLevels()[0].value);
}

TEST(LevelValidator, LevelStringsAgainstTheExportedFormat) {
    const std::pair<std::string_view, std::string_view> kBad[] = {
        {"B,-,-", "header"},
        {"B,x,-,-", "placeholder 1"},
        {"B\",-,-,-", "spaceship sequence"},
        {"B,-,-,-,R,0,1.0", "incomplete"},
        {"B,-,-,-,,0,1.0,1.0", "unknown kind code"},
        {"B,-,-,-,R,,1.0,1.0", "size flag"},
        {"B,-,-,-,R,0,1.0,1,0", "incomplete"},
        {"B,-,-,-,R,0,1e3,1.0", "x \"1e3\""},
        {"B,-,-,-,R,0,.5,1.0", "x \".5\""},
        {"B,-,-,-,R,0,7.1,1.0", "outside the play field"},
        {"B,-,-,-,R,0,0.0,-11.3", "outside the play field"},
    };
    for (const auto& [level, problem] : kBad) {
        std::string why;
        EXPECT_FALSE(CLevelValidator::CheckLevelString(level, why)) << level;
        EXPECT_NE(why.find(problem), std::string::npos) << level << " -> " << why;
    }
    std::string why;
    for (const std::string_view good :
         {",-,-,-", ",-,-,-,", "BEBESY,-,-,-,4,1,-0.7,4.2,R,0,7.0,-11.2", "Q,-,-,-,9,1,0,11"}) {
        EXPECT_TRUE(CLevelValidator::CheckLevelString(good, why)) << good << " -> " << why;
    }
}

TEST(LevelValidator, LevelKeys) {
    EXPECT_EQ(CLevelValidator::LevelNumber("Level001"), 1);
    EXPECT_EQ(CLevelValidator::LevelNumber("Level1234"), 1234);
    for (const std::string_view bad :
         {"Level", "level001", "Level-1", "Level1a", "Level 1", "Level1234567890"}) {
        EXPECT_FALSE(CLevelValidator::LevelNumber(bad)) << bad;
    }
}

}  // namespace
