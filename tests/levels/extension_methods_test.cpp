// ParseIntFast / ParseFloatFast: the hand-written readers, also under a comma-decimal locale.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "game/brick.hpp"
#include "game/levels/level_reader.hpp"
#include "game/levels/levels.hpp"
#include "shared/extension_methods.hpp"

namespace {

// Digits are collected in order, other characters are skipped, and a minus anywhere makes the
// result negative without toggling: 1-2 is -12, --5 is -5 and 4.8 is 48. An empty string gives 0.
TEST(ParseIntFast, DigitsInOrderAndAnyMinusNegates) {
    const std::pair<std::string_view, int32_t> kCases[] = {{"0", 0},
                                                           {"42", 42},
                                                           {"-7", -7},
                                                           {"1-2", -12},
                                                           {"a1b2c", 12},
                                                           {"12-", -12},
                                                           {"", 0},
                                                           {"--5", -5},
                                                           {"2147483647", 2147483647},
                                                           {"-2147483648", INT32_MIN},
                                                           {"4.8", 48}};
    for (const auto& [text, expected] : kCases)
        EXPECT_EQ(CExtensionMethods::ParseIntFast(text), expected) << text;
    // Overflow wraps instead of being undefined: 2^32 + 5 reads as 5.
    EXPECT_EQ(CExtensionMethods::ParseIntFast("4294967301"), 5);
}

// The digits form one whole number, which is divided by ten for each character after the last dot,
// digit or not: 0.25 is 25 over 100, 1.2.3 is 123 over 10, and 1.x is 1 over 10.
TEST(ParseFloatFast, DividesByTenPerCharacterAfterTheLastDot) {
    const std::pair<std::string_view, float> kCases[] = {
        {"4.8", 4.8f}, {"-2.8", -2.8f}, {"0.0", 0.0f},    {"-1.4", -1.4f},  {"12", 12.0f},
        {"6.3", 6.3f}, {"-0.7", -0.7f}, {"9.1", 9.1f},    {"0.25", 0.25f},  {"1.x", 0.1f},
        {"5.", 5.0f},  {"", 0.0f},      {"1.2.3", 12.3f}, {"-3.25", -3.25f}};
    for (const auto& [text, expected] : kCases)
        EXPECT_EQ(CExtensionMethods::ParseFloatFast(text), expected) << text;
}

TEST(ParseFloatFast, MatchesTheNearestFloatForEveryGridCoordinate) {
    // Every coordinate the table can hold, -11.2 .. 11.2 in tenths, reads as the nearest float.
    for (int tenths = -112; tenths <= 112; ++tenths) {
        // The sign is written separately because integer division loses it: -7 / 10 is 0, so -0.7
        // would come out as 0.7.
        std::string text = (tenths < 0 ? "-" : "") + std::to_string(std::abs(tenths) / 10) + "." +
                           std::to_string(std::abs(tenths) % 10);
        EXPECT_EQ(CExtensionMethods::ParseFloatFast(text), static_cast<float>(tenths / 10.0)) << text;
    }
}

// A numpunct that writes decimals with a comma, as many device languages do.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    // With a dot as thousands separator, a locale-aware reader could take the dot in 4.8 for
    // grouping.
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Flattens the built-in levels' coordinates into x, y pairs in reading order, so two runs compare
// element by element.
std::vector<float> AllCoordinates() {
    std::vector<float> values;
    for (const CLevels::BuiltIn& level : CLevels::BuiltInLevels()) {
        ReadLevelString(level.value, [&](CBrick::COLOUR, bool, engine::Vec2 p) {
            values.push_back(p.x);
            values.push_back(p.y);
        });
    }
    return values;
}

TEST(ParseFloatFast, ReadsTheSameUnderACommaDecimalLocale) {
    const std::vector<float> reference = AllCoordinates();
    // The locale takes ownership of the facet. It has no name, so it is not certain to change the
    // C library's locale, which is switched separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // A C locale with a comma decimal too, when the machine has one installed.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    bool haveCommaC = false;
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
        // setlocale returns null for a locale that is not installed; an accepted name still has to
        // prove its comma.
        if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
            haveCommaC = true;
            break;
        }
    }
    const std::vector<float> underComma = AllCoordinates();
    const float sample = CExtensionMethods::ParseFloatFast("-2.8");
    // Both locales go back before the checks, so failure messages and later tests run under the
    // old ones. previousC is a copy because later setlocale calls may overwrite the returned
    // buffer.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);

    EXPECT_EQ(underComma, reference);
    EXPECT_EQ(sample, -2.8f);
    if (!haveCommaC) std::printf("note: no comma-decimal C locale installed; checked the C++ locale only\n");
}

}  // namespace
