// Line breaks: the fewest lines that fit, made even, so no paragraph ends on a lone word when it need not.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/sdl/line_breaks.hpp"
#include "engine/sdl/text_cache.hpp"
#include "tests/sdl/sdl_test_support.hpp"

namespace {

// Ten pixels a character, so widths can be read off the strings.
int Monospace(std::string_view s) {
    return static_cast<int>(s.size()) * 10;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct BreakCase {
    const char* text;
    int width;
    std::vector<std::string> lines;
};

TEST(LineBreaks, FewestLinesThatFitMadeEven) {
    const std::vector<BreakCase> cases = {
        // The greedy break would leave "bat." alone on the second line.
        {"Break one and your ball fades until it touches the bat.",
         520,
         {"Break one and your ball fades", "until it touches the bat."}},
        {"Fits on one line.", 400, {"Fits on one line."}},
        // Three lines are needed at this width; they come out even, not two full and a stub.
        {"aaa bbb ccc ddd eee fff ggg", 110, {"aaa bbb ccc", "ddd eee", "fff ggg"}},
        // A newline stays a break, and each paragraph is balanced on its own.
        {"One two three four five six.\nShort.", 200, {"One two three", "four five six.", "Short."}},
        // A word wider than the line stands alone rather than being cut.
        {"a incomprehensibilities b", 100, {"a", "incomprehensibilities", "b"}},
        {"  spaced   out  ", 400, {"spaced out"}},
        {"", 100, {""}},
    };
    for (const BreakCase& c : cases) {
        const std::string out = engine::sdl::BalanceLines(c.text, c.width, Monospace);
        std::vector<std::string> lines = Lines(out);
        if (lines.empty()) lines.emplace_back();
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(LineBreaks, NoLineIsWiderThanTheWidthUnlessOneWordIs) {
    const std::string text =
        "Where the ball lands on the bat decides where it goes: the ends send it off at a "
        "steep angle.";
    for (int width = 80; width <= 1000; width += 37) {
        const std::vector<std::string> lines = Lines(engine::sdl::BalanceLines(text, width, Monospace));
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines) {
            if (line.find(' ') != std::string::npos) {
                EXPECT_LE(Monospace(line), width) << width << ": " << line;
            }
        }
        // Balanced: the last line is not a lone word while the paragraph has more words than lines.
        if (lines.size() > 1 && lines.size() < 10) {
            EXPECT_NE(lines.back().find(' '), std::string::npos) << width;
        }
    }
}

class WrappedText : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(astro::test::StartSdl());
        std::string error;
        target = engine::sdl::OffscreenTarget::create(64, 64, error);
        ASSERT_TRUE(target) << error;
        cache = std::make_unique<engine::sdl::TextCache>(target->renderer());
        ASSERT_TRUE(cache->setFonts(engine::sdl::kDefaultRegularFont, engine::sdl::kDefaultBoldFont, error))
            << error;
    }
    std::unique_ptr<engine::sdl::OffscreenTarget> target;
    std::unique_ptr<engine::sdl::TextCache> cache;
};

TEST_F(WrappedText, ASentenceALittleLongerThanALineIsDrawnAsTwoEvenLines) {
    const char* sentence = "Break one and your ball fades from sight until it touches the bat.";
    const auto* line = cache->get(sentence, 20, false);
    ASSERT_NE(line, nullptr);
    const int wrap = line->width * 3 / 4;  // a line and a third
    const auto* wrapped = cache->get(sentence, 20, false, wrap);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_LE(wrapped->width, wrap);
    EXPECT_GT(wrapped->height, line->height * 3 / 2);
    EXPECT_LT(wrapped->height, line->height * 5 / 2);
    // Two halves of about the same length, not a full line and a remainder.
    EXPECT_LT(wrapped->width, line->width * 6 / 10);
}

}  // namespace
