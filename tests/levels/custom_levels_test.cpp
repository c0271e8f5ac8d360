// LoadCustomLevels and the strict checks behind it, on small files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "game/levels/custom_levels.hpp"
#include "game/levels/level_validator.hpp"
#include "game/levels/levels.hpp"
#include "shared/extension_methods.hpp"

namespace {

namespace fs = std::filesystem;

// Writes small level files into a directory of the test's own and loads them into the static table
// behind CLevels. Tests judge a load by the returned bool, the error text and the table. That
// table outlives the fixture, so TearDown must restore the built-in levels, or the next test's
// counts would depend on test order.
class CustomLevels : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id separates test processes running side by side and the test name separates
        // tests within one, so remove_all does not delete files another is using.
        dir_ = fs::temp_directory_path() / ("astro_custom_levels_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        CLevels::ResetToBuiltIn();
        fs::remove_all(dir_);
    }
    fs::path Write(std::string_view text, const std::string& name = "Levels.json") {
        const fs::path path = dir_ / name;
        // Binary mode keeps line ends and sizes byte for byte. The stream is a temporary, so the
        // file is closed at the end of this statement, before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path dir_;
};

// Level001 replaces a built-in entry and Level061 follows directly on the 60 built-in ones, so the
// count becomes 61. A load without problems must print nothing.
TEST_F(CustomLevels, GoodFileReplacesAndAddsLevelsSilently) {
    const fs::path path = Write(
        "\t{\n\t\t{\"Level001\", \"B,-,-,-,G,1,0.7,1.4\"},\n\t\t{\"Level061\", "
        "\",-,-,-,R,0,0.0,0.0\"}\n\t};\n");
    std::ostringstream err;
    EXPECT_TRUE(LoadCustomLevels(path, err));
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(*CLevels::data().Find("Level001"), "B,-,-,-,G,1,0.7,1.4");
    ASSERT_TRUE(CLevels::data().Contains("Level061"));
    EXPECT_EQ(*CLevels::data().Find("Level061"), ",-,-,-,R,0,0.0,0.0");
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
    // Copied by value before the load, to show afterwards that a refused replacement leaves the
    // built-in text in place.
    const std::string level003 = *CLevels::data().Find("Level003");
    std::ostringstream err;
    EXPECT_TRUE(LoadCustomLevels(path, err));
    const std::string line = err.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    for (const std::string_view part :
         {"loaded 1 level,", "line 3 (Level003: brick 1: unknown kind code \"X\")",
          "line 4 (Level004: brick 1: size flag", "line 5 (Level005: brick 1: y",
          "line 6 (key \"Level101\": level 101 is outside 1..100)", "line 7 (key \"Levelx\" is not",
          "line 8 (not an entry", "line 9 (Level006: the last brick record is incomplete"}) {
        EXPECT_NE(line.find(part), std::string::npos) << "missing \"" << part << "\" in: " << line;
    }
    EXPECT_EQ(*CLevels::data().Find("Level002"), ",-,-,-,R,0,1.4,4.8");
    EXPECT_EQ(*CLevels::data().Find("Level003"), level003);
    EXPECT_FALSE(CLevels::data().Contains("Level101"));
}

// A level past a gap in the numbers would get a map button nothing leads to, and "next" would start the
// missing level: such entries are refused, the ones before the gap still load.
TEST_F(CustomLevels, LevelsPastAGapInTheNumbersAreRefused) {
    struct Case {
        std::vector<int> levels;
        size_t count;
        std::string_view said;
    };
    // The table starts with levels 1 to 60. Given 61 and 63, level 61 extends the run and loads,
    // while 63 is refused for want of 62, leaving 61 levels. Level 30 replaces an existing one, so
    // the count stays 60.
    const Case cases[] = {
        {{100}, 60u, "loaded 0 levels, skipped line 2 (Level100: level 61 is missing before it"},
        {{61, 63}, 61u, "loaded 1 level, skipped line 3 (Level063: level 62 is missing before it"},
        {{62, 61}, 62u, ""},  // the order in the file does not matter
        {{30}, 60u, ""},
    };
    for (const Case& c : cases) {
        std::string text = "{\n";
        for (size_t i = 0; i < c.levels.size(); ++i)
            text += "{\"" + CLevels::LevelKey(c.levels[i]) + "\", \",-,-,-,R,0,0.0,1.0\"}" +
                    (i + 1 < c.levels.size() ? ",\n" : "\n");
        text += "};\n";
        std::ostringstream err;
        EXPECT_TRUE(ApplyCustomLevels(text, "Levels.json", err));
        EXPECT_EQ(CLevels::data().Count(), c.count) << text;
        if (c.said.empty()) {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        }
        // The count alone would not reveal a gap; finding every key from 1 to Count does.
        for (size_t n = 1; n <= CLevels::data().Count(); ++n)
            EXPECT_TRUE(CLevels::data().Contains(CLevels::LevelKey(static_cast<int32_t>(n)))) << n;
        // TearDown runs once, after the whole loop, so each case has to restore the 60 levels for
        // the next.
        CLevels::ResetToBuiltIn();
    }
}

// Here the file as a whole is refused, so the call returns false, unlike a table with bad entries,
// which returns true.
TEST_F(CustomLevels, UnreadableOrFramelessFilesChangeNothingWithOneLineEach) {
    const fs::path pipe = dir_ / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // One byte over the cap, and a valid table underneath: the size alone refuses it.
    std::string oversized = "{\n{\"Level001\", \",-,-,-,R,0,0.0,0.0\"}\n};\n";
    oversized.resize(CLevelValidator::MAX_TABLE_FILE + 1, '\n');
    const std::pair<fs::path, std::string_view> kCases[] = {
        {dir_ / "missing.json", "No such file"},
        {dir_, "it is a folder, not a regular file"},
        {pipe, "it is a named pipe, not a regular file"},  // would block for ever on a plain open
        {"/dev/zero", "it is a character device"},         // would fill the memory on a plain read
        {Write(oversized, "big.json"), "larger than 4 MiB"},
        {Write("{\"Level001\", \",-,-,-,R,0,0.0,0.0\"}\n", "frameless.json"), "not a level table"},
        {Write("", "empty.json"), "not a level table"},
    };
    for (const auto& [path, problem] : kCases) {
        std::ostringstream err;
        EXPECT_FALSE(LoadCustomLevels(path, err)) << path;
        const std::string text = err.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_EQ(text.rfind(path.string(), 0), 0u) << "names the file: " << text;
        EXPECT_NE(text.find(problem), std::string::npos) << text;
    }
    // The oversized and frameless files both hold a different Level001, so its text, and not just
    // the count, shows that neither was applied.
    EXPECT_EQ(CLevels::data().Count(), 60u);
    EXPECT_EQ(*CLevels::data().Find("Level001"), CLevels::BuiltInLevels()[0].value);
}

// The message spells out 20 problems and counts the other 4980, so its length does not grow with
// the file. The good entry comes last, which shows that reading goes on after the listing stops.
TEST_F(CustomLevels, AFloodOfBadLinesGetsAShortLine) {
    std::string text = "{\n";
    for (int i = 0; i < 5000; ++i) text += "garbage,\n";
    text += "{\"Level002\", \",-,-,-,R,0,0.0,0.0\"}\n};\n";
    std::ostringstream err;
    EXPECT_TRUE(LoadCustomLevels(Write(text), err));
    const std::string line = err.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    EXPECT_LT(line.size(), 3000u);
    EXPECT_NE(line.find("loaded 1 level,"), std::string::npos) << line;
    EXPECT_NE(line.find("and 4980 more problems"), std::string::npos) << line;
}

TEST(LevelValidator, LevelStringsAgainstTheExportedFormat) {
    const std::string kNan = "B,-,-,-,R,0," + std::string(349, '9') + ".0,1.0";  // parses to inf, then NaN
    const std::string kManyDigits = "B,-,-,-,R,0,0." + std::string(38, '1') + ",1.0";
    std::string kTooMany = ",-,-,-";
    for (size_t i = 0; i <= CLevelValidator::MAX_BRICKS; ++i) kTooMany += ",R,1,0.0,0.0";
    const std::string kLongSequence =
        std::string(CLevelValidator::MAX_SPACESHIPS + 1, 'B') + ",-,-,-,R,0,0,0";
    // The commas alone fill MAX_LEVEL_STRING and the text in front pushes the string past it. The
    // length must be the reported reason, although the empty fields are wrong too.
    const std::string kLongString = ",-,-,-,R,0,0,0" + std::string(CLevelValidator::MAX_LEVEL_STRING, ',');
    // The views point into the strings above, which must outlive this table. A decimal comma
    // surfaces as a broken record: in R,0,1.0,1,0 the y is 1 and the leftover 0 starts a record
    // that is not completed. Field limits are inclusive: 7.1 and -11.3 fail here, 7.0 and -11.2
    // pass below.
    const std::pair<std::string_view, std::string_view> kBad[] = {
        {kNan, "is not a decimal number"},
        {kManyDigits, "is not a decimal number"},
        {"B,-,-,-,R,0,1234.0,1.0", "is not a decimal number"},
        {kTooMany, "1001 bricks, more than 1000"},
        {kLongSequence, "101 letters"},
        {kLongString, "longer than 32768"},
        {",-,-,-", "no bricks"},
        {",-,-,-,", "no bricks"},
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
    std::string full = ",-,-,-";
    // Exactly MAX_BRICKS records of 17 characters plus a header of 6 make 17006 characters, so
    // this sits on the brick limit but under the length limit.
    for (size_t i = 0; i < CLevelValidator::MAX_BRICKS; ++i) full += ",R,1,-6.9999,11.2";
    for (const std::string_view good : {std::string_view("BEBESY,-,-,-,4,1,-0.7,4.2,R,0,7.0,-11.2"),
                                        std::string_view("Q,-,-,-,9,1,0,11"), std::string_view(full)}) {
        EXPECT_TRUE(CLevelValidator::CheckLevelString(good, why)) << good.substr(0, 60) << " -> " << why;
    }
}

// Comparisons with NaN are false, so a check of the form v < low || v > high would let it through.
// The long run of nines is the x of kNan in the test above; this proves that it really parses to a
// non-finite value.
TEST(LevelValidator, NonFiniteNumbersNeverPassTheFieldCheck) {
    // Whatever the digit rule lets through, a reading that is not finite must fail on its own.
    for (const std::string_view token : {"999.9999", "-999.9999", "0.0001", "7.0"}) {
        const float v = CExtensionMethods::ParseFloatFast(token);
        EXPECT_TRUE(std::isfinite(v)) << token;
    }
    const float nan = CExtensionMethods::ParseFloatFast(std::string(349, '9') + ".0");
    EXPECT_FALSE(std::isfinite(nan)) << "the fixture must reproduce the NaN";
}

// CheckKey accepts one spelling per level, the one LevelKey writes: 5 is Level005, not Level5 or
// Level0005. An accepted key gives its number; a refused one converts to false and leaves the
// reason in why.
TEST(LevelValidator, KeysMustBeSpeltAsPlayLooksThemUp) {
    const std::pair<std::string_view, std::string_view> kBad[] = {
        {"Level5", "must be written \"Level005\""},
        {"Level0005", "must be written \"Level005\""},
        {"Level0100", "must be written \"Level100\""},
        {"Level000", "level 0 is outside 1..100"},
        {"Level101", "level 101 is outside 1..100"},
        {"level001", "is not \"Level\" followed by the level number"},
        {"Level1234567890", "is not \"Level\""},
    };
    for (const auto& [key, problem] : kBad) {
        std::string why;
        EXPECT_FALSE(CLevelValidator::CheckKey(key, why)) << key;
        EXPECT_NE(why.find(problem), std::string::npos) << key << " -> " << why;
    }
    std::string why;
    EXPECT_EQ(CLevelValidator::CheckKey("Level001", why), 1);
    EXPECT_EQ(CLevelValidator::CheckKey("Level100", why), 100);
    for (int32_t n = 1; n <= CLevelValidator::HIGHEST_LEVEL; ++n)
        EXPECT_EQ(CLevelValidator::CheckKey(CLevels::LevelKey(n), why), n) << "play's own spelling passes";
}

// LevelNumber applies neither the range nor the three-digit rule, so Level1234 gives 1234 here
// although CheckKey would refuse it.
TEST(LevelValidator, LevelKeys) {
    EXPECT_EQ(CLevelValidator::LevelNumber("Level001"), 1);
    EXPECT_EQ(CLevelValidator::LevelNumber("Level1234"), 1234);
    // A sign, a space or a trailing letter refuses the key, as do a missing number and this one of
    // ten digits.
    for (const std::string_view bad :
         {"Level", "level001", "Level-1", "Level1a", "Level 1", "Level1234567890"}) {
        EXPECT_FALSE(CLevelValidator::LevelNumber(bad)) << bad;
    }
}

}  // namespace
