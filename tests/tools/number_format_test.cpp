// AppendTenths: the "0.0" pattern with halves away from zero, whatever the locale.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "tools/number_format.hpp"

namespace {

// Checks AppendTenths through a wrapper that gives it an empty string and returns what was
// appended. The tests cover chosen rounding cases, a round trip over a grid of tenths, and output
// while the global locales use a decimal comma.
std::string Tenths(float v) {
    std::string s;
    AppendTenths(s, v);
    return s;
}

TEST(NumberFormat, RoundsToTenthsWithHalvesAwayFromZero) {
    // 9.95f is stored as about 9.9499998 yet must give 10.0, so rounding the exact binary value
    // would fail. A negative that rounds to zero loses its sign.
    const std::pair<float, std::string_view> kCases[] = {
        {-0.68f, "-0.7"}, {12.0f, "12.0"}, {4.75f, "4.8"},        {-4.75f, "-4.8"},     {4.8f, "4.8"},
        {-2.8f, "-2.8"},  {0.0f, "0.0"},   {-0.0f, "0.0"},        {-0.04f, "0.0"},      {0.05f, "0.1"},
        {-0.05f, "-0.1"}, {9.95f, "10.0"}, {-9.96f, "-10.0"},     {99.95f, "100.0"},    {0.249f, "0.2"},
        {1.25f, "1.3"},   {6.3f, "6.3"},   {-6.2999997f, "-6.3"}, {1e7f, "10000000.0"}, {0.7f * 3.0f, "2.1"}};
    for (const auto& [value, text] : kCases) EXPECT_EQ(Tenths(value), text) << value;
}

TEST(NumberFormat, EveryGridCoordinateWritesBackAsTyped) {
    for (int tenths = -112; tenths <= 112; ++tenths) {
        // The sign is written apart because -5 / 10 is 0, which would turn -0.5 into 0.5.
        const std::string typed = (tenths < 0 ? "-" : "") + std::to_string(std::abs(tenths) / 10) + "." +
                                  std::to_string(std::abs(tenths) % 10);
        EXPECT_EQ(Tenths(std::stof(typed)), tenths == 0 ? "0.0" : typed);
    }
}

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(NumberFormat, IgnoresACommaDecimalLocale) {
    // The locale owns the new facet and deletes it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) break;
    }
    // Both strings are made before the locales are restored.
    const std::string a = Tenths(-4.75f), b = Tenths(12.0f);
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
    EXPECT_EQ(a, "-4.8");
    EXPECT_EQ(b, "12.0");
}

}  // namespace
