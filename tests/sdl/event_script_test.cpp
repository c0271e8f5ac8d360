// Event scripts: the text format and its errors.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/sdl/event_script.hpp"

namespace {

using engine::sdl::parseEventScript;
using engine::sdl::ScriptStep;

// Feeds script text to parseEventScript and checks the steps it yields, or the one error line it
// leaves. A good parse gives ScriptSteps in time order, and one line of text may become two steps.
// A failed parse returns false with no steps, and its error starts with the file name and line
// number. loadEventScript is tested here only on paths it refuses, and smokeScript only for its
// order and its first and last steps.
TEST(EventScript, ReadsStepsSkippingCommentsAndBlankLines) {
    std::vector<ScriptStep> steps;
    std::string error;
    // The text has one \r\n ending and no newline after its last line, so the parser has to drop
    // the carriage return and still take "3 focus-lost" as a step.
    ASSERT_TRUE(
        parseEventScript("# drag and let go\n\n1.5 down 0.5 0.8\r\n1.6 move 0.2 0.8\n2 up 0.2 0.8\n2.5 back\n"
                         "3 focus-lost",
                         "s.txt", steps, error))
        << error;
    // Seven lines go in and five steps come out: the comment and the blank line give none. The
    // assert also stops the test before the indexing below could run past the end.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Down);
    EXPECT_FLOAT_EQ(steps[1].x, 0.2f);
    EXPECT_EQ(steps[2].kind, ScriptStep::Kind::Up);
    EXPECT_EQ(steps[3].kind, ScriptStep::Kind::Back);
    EXPECT_EQ(steps[4].kind, ScriptStep::Kind::FocusLost);
    EXPECT_FLOAT_EQ(steps[4].at, 3.f);
}

TEST(EventScript, BadLinesAreNamedByFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 down 0.5", "s.txt:1: \"down\" takes 2 numbers"},
        {"1 jump 0.5 0.5", "s.txt:1: unknown action \"jump\""},
        {"x down 0.5 0.5", "s.txt:1: bad time \"x\""},
        {"-1 down 0.5 0.5", "s.txt:1: bad time \"-1\""},
        {"2 down 0.5 0.5\n1 up 0.5 0.5", "s.txt:2: time goes backwards"},
        {"1 down 1.5 0.5", "s.txt:1: position must be two numbers in 0 ... 1"},
        {"1 down nan 0.5", "s.txt:1: position must be two numbers in 0 ... 1"},
        {"1", "s.txt:1: missing action"},
        {"1 back 0.5 0.5", "s.txt:1: \"back\" takes 0 numbers"},
        {"1 key Hyperspace", "s.txt:1: unknown key \"Hyperspace\""},
        {"1 key", "s.txt:1: \"key\" takes one name"},
        {"1 pad z", "s.txt:1: unknown pad button \"z\""},
        {"1 pad-unplug 0", "s.txt:1: \"pad-unplug\" takes 0 numbers"},
        {"1 device-reset now", "s.txt:1: \"device-reset\" takes 0 numbers"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(parseEventScript(c.text, "s.txt", steps, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // In the backwards-time case the first line has already parsed well, so this holds only if
        // a failure hands back no partial result.
        EXPECT_TRUE(steps.empty());
    }
}

TEST(EventScript, KeyAndPadTapsAreADownAndAnUpInTimeOrder) {
    using K = ScriptStep::Kind;
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(
        parseEventScript("1 key Space\n1.02 keydown Left\n2 pad a\n2.5 padup start\n3 pad-unplug\n"
                         "4 device-reset\n",
                         "s.txt", steps, error))
        << error;
    // A tap's up is sorted in by time, not placed right after its down. Space goes up at 1 +
    // kTapSeconds, after Left at 1.02, and pad a goes up before the padup at 2.5, so this order
    // needs kTapSeconds to lie between 0.02 and 0.5.
    const std::vector<K> kinds = {K::KeyDown, K::KeyDown, K::KeyUp,     K::PadDown,
                                  K::PadUp,   K::PadUp,   K::PadUnplug, K::DeviceReset};
    ASSERT_EQ(steps.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(steps[i].kind, kinds[i]) << i;
    EXPECT_EQ(steps[0].code, SDL_SCANCODE_SPACE);
    EXPECT_EQ(steps[1].code, SDL_SCANCODE_LEFT) << "Left goes down before the Space tap lets go";
    EXPECT_FLOAT_EQ(steps[2].at, 1.0f + engine::sdl::kTapSeconds);
    EXPECT_EQ(steps[3].code, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(steps[5].code, SDL_CONTROLLER_BUTTON_START);
}

TEST(EventScript, AFileThatIsMissingOrNotARegularFileIsOneLine) {
    const std::pair<std::string, std::string> kCases[] = {
        {"/nonexistent/script.txt", "/nonexistent/script.txt: cannot be read (No such file or directory)"},
        // Read whole, /dev/zero would fill the memory before the first line ends.
        {"/dev/zero", "/dev/zero: cannot be read (it is a character device, not a regular file)"},
    };
    for (const auto& [path, said] : kCases) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(engine::sdl::loadEventScript(path, steps, error));
        EXPECT_EQ(error, said);
    }
}

TEST(EventScript, SmokeScriptEndsWithTheButtonUp) {
    const auto steps = engine::sdl::smokeScript();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().kind, ScriptStep::Kind::Down);
    EXPECT_EQ(steps.back().kind, ScriptStep::Kind::Up);
    // Equal times are allowed; only a step back in time fails.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].at, steps[i - 1].at);
}

}  // namespace
