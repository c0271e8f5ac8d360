// Command-line parsing: the program's options, value checks and the one-line errors (exit status 2).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/command_line.hpp"
#include "src/options.hpp"

namespace {

// Feeds argument lists to the parser and checks the values it stores, the flags in its result and
// the wording of its errors. Options write into variables the caller owns, so a target is declared
// first, the command line is built around it, and the target is read after the parse. Some tests
// use the program's own option set, others a small tool with bounds chosen for the case. The tests
// at the end start the built binaries, since exit statuses and printed output do not show in a
// parse result.
engine::CommandLine::Result parseProgram(astro::ProgramOptions& options, std::vector<std::string_view> args) {
    const engine::CommandLine cl = astro::programCommandLine(options);
    return cl.parse(args);
}

TEST(CommandLine, ProgramOptionsInBothSpellings) {
    astro::ProgramOptions options;
    // Covers a bare flag, a value in the next argument and a value joined with '='. The
    // hexadecimal 0xff must arrive as 255, so the seed cannot be read as decimal only.
    const auto result = parseProgram(options, {"--headless", "--frames", "30", "--seed=0xff"});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.seed, 255u);

    astro::ProgramOptions defaults;
    ASSERT_TRUE(parseProgram(defaults, {}).ok);
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.frames, 0);  // headless runs end at the level's message or --seconds
    EXPECT_TRUE(parseProgram(defaults, {"--help"}).helpRequested);
    EXPECT_TRUE(parseProgram(defaults, {"--version"}).versionRequested);
    EXPECT_FALSE(parseProgram(defaults, {"--help"}).versionRequested);
}

TEST(CommandLine, BadInputGivesOneLineNamingTheOption) {
    struct Case {
        std::vector<std::string_view> args;
        std::string mustMention;
    };
    // The text to find is the option's name or the quoted bad value, whichever tells the user what
    // to correct. 99999999999 is above 2147483647, the largest 32-bit int, so it must be refused
    // and not wrapped. "0x" is a prefix without digits.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "--frames"},                 // missing value
        {{"--frames", "ten"}, "'ten'"},             // not a number
        {{"--frames", "12abc"}, "'12abc'"},         // trailing junk
        {{"--frames", "-1"}, "--frames"},           // below range
        {{"--frames", "99999999999"}, "--frames"},  // overflow
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "0x"}, "--seed"},
        {{"--headless=yes"}, "--headless"},  // a flag takes no value
        {{"headless"}, "headless"},          // stray word
    };
    for (const Case& c : cases) {
        astro::ProgramOptions options;
        const auto result = parseProgram(options, c.args);
        EXPECT_FALSE(result.ok) << c.mustMention;
        EXPECT_NE(result.error.find(c.mustMention), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(result.error.rfind("astrobrick: ", 0), 0u) << result.error;
    }
}

TEST(CommandLine, NumbersAndTextsAreChecked) {
    float seconds = 0.f;
    std::string dir;
    engine::CommandLine cl("tool");
    cl.number("--seconds", "S", seconds, 0.f, 3600.f, "run time")
        .text("--data-dir", "DIR", dir, "data folder");
    EXPECT_TRUE(cl.parse(std::vector<std::string_view>{"--seconds", "2.5", "--data-dir", "/tmp/x"}).ok);
    EXPECT_FLOAT_EQ(seconds, 2.5f);
    EXPECT_EQ(dir, "/tmp/x");
    // Each value fails for its own reason: 1e9 is a valid number but above 3600, -1 is below 0,
    // and 1.5s has text left over. nan needs its own care, because it compares false with both
    // bounds and would slip through a check for "too small or too large".
    for (std::string_view bad : {"nan", "inf", "-1", "1e9", "", "1.5s"}) {
        EXPECT_FALSE(cl.parse(std::vector<std::string_view>{"--seconds", bad}).ok) << bad;
    }
    EXPECT_FALSE(cl.parse(std::vector<std::string_view>{"--data-dir="}).ok);
    const std::string usage = cl.usage();
    EXPECT_NE(usage.find("--seconds S"), std::string::npos);
    EXPECT_NE(usage.find("--help"), std::string::npos);
    // The usage text and the manual are both made from entries(): every entry is one usage line.
    for (const auto& e : cl.entries()) {
        // The two leading spaces and the space after the term tie the match to an entry's own
        // line, so a term mentioned inside another help text is less likely to satisfy it.
        EXPECT_NE(usage.find("  " + e.term + " "), std::string::npos) << e.term;
        EXPECT_NE(usage.find(e.help + "\n"), std::string::npos) << e.help;
    }
    // The test never registered --version, so the command line adds it by itself, and it must stay
    // last.
    EXPECT_EQ(cl.entries().back().term, "--version");
}

TEST(CommandLine, AnArgumentWithAControlCharacterStaysOnOneLine) {
    int n = 0;
    engine::CommandLine cl("tool");
    cl.integer("--n", "N", n, 0, 9, "a digit");
    // One newline sits in an unknown option and one in a bad value, as both kinds of error quote
    // what the user typed. The '?' expected below shows that the character is replaced and not
    // just dropped.
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"--he\nlp"}, std::vector<std::string_view>{"--n", "1\n2"}}) {
        const auto result = cl.parse(args);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
        EXPECT_NE(result.error.find('?'), std::string::npos) << result.error;
    }
    // The temporary string lives until the end of this statement, long enough for the view to be
    // parsed. An error under 200 characters means the argument is cut before it is quoted.
    const auto huge = cl.parse(std::vector<std::string_view>{std::string(100000, 'x')});
    EXPECT_LT(huge.error.size(), 200u);
}

TEST(CommandLine, HelpWinsDoubleDashEndsTheOptionsAndDashVIsTheVersion) {
    int level = 0;
    bool flag = false;
    engine::CommandLine cl("tool");
    cl.integer("--level", "N", level, 1, 9, "level").flag("--flag", flag, "a flag");
    struct Case {
        std::vector<std::string_view> args;
        bool ok, help, version;
        std::string_view error;
    };
    // Help wins even when an earlier argument is wrong: 99 is outside 1 to 9, yet -h makes the
    // result ok. After "--" the same --help is an ordinary word, and this tool accepts none, so it
    // becomes an error. A "--" with nothing behind it is fine.
    const Case kCases[] = {
        {{"--bogus", "--help"}, true, true, false, ""},
        {{"--level", "99", "-h"}, true, true, false, ""},
        {{"-V"}, true, false, true, ""},
        {{"--flag", "--"}, true, false, false, ""},
        {{"--", "--help"}, false, false, false, "tool: unexpected argument '--help'"},
        {{"--flag", "--", "file"}, false, false, false, "tool: unexpected argument 'file'"},
    };
    // The same command line parses every row, so a result must not carry anything over from the
    // row before.
    for (const Case& c : kCases) {
        const auto result = cl.parse(c.args);
        EXPECT_EQ(result.ok, c.ok) << c.args.front();
        EXPECT_EQ(result.helpRequested, c.help) << c.args.front();
        EXPECT_EQ(result.versionRequested, c.version) << c.args.front();
        EXPECT_TRUE(result.error.starts_with(c.error)) << result.error;
    }
}

#ifdef ASTRO_BINARY_DIR
TEST(CommandLine, ProgramExitStatuses) {
    const std::filesystem::path program = std::filesystem::path(ASTRO_BINARY_DIR) / "astrobrick";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "astrobrick not built";
    // std::system returns a wait status, not the exit code, so it has to be unpacked. A program
    // ended by a signal gives -1, which matches neither 0 nor 2 and so fails the check.
    auto run = [&](const std::string& args) {
        const int status = std::system((program.string() + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--headless --frames 5 --seed 3"), 0);
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(run("--frames nope"), 2);
    EXPECT_EQ(run("--what"), 2);
    EXPECT_EQ(run("--what --help"), 0);
}

TEST(CommandLine, BothProgramsPrintTheirVersion) {
    for (const char* name : {"astrobrick", "astrobrick-levels"}) {
        const std::filesystem::path program = std::filesystem::path(ASTRO_BINARY_DIR) / name;
        if (!std::filesystem::exists(program)) GTEST_SKIP() << name << " not built";
        std::FILE* pipe = ::popen((program.string() + " --version").c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char line[128] = {};
        const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        // The pipe is closed before the result of the read is asserted, because a failing ASSERT
        // leaves the test at once and would skip the close.
        const int status = ::pclose(pipe);
        ASSERT_TRUE(read) << name;
        // regex_match must cover the whole line including its newline: "astrobrick 1.2.3" passes,
        // while "astrobrick 1.2" or extra words after the number do not.
        EXPECT_TRUE(std::regex_match(line, std::regex(std::string(name) + " [0-9]+\\.[0-9]+\\.[0-9]+\n")))
            << line;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
    }
}
#endif

}  // namespace
