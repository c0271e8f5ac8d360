// Whole numbers: the browser build's strtof reading says yes and no exactly where from_chars does.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "engine/parse_float.hpp"

namespace {

TEST(ParseFloat, TheStrtofReadingAgreesWithFromCharsOnEveryKindOfText) {
    const std::string_view cases[] = {"1.5",   "-2",
                                      "0",     "-0",
                                      "3e2",   "1E-3",
                                      ".5",    "5.",
                                      "inf",   "-inf",
                                      "nan",   "1e39",
                                      "",      " 1",
                                      "+1",    "1 ",
                                      "1.5s",  "0x10",
                                      "0X1p3", "1,5",
                                      "--1",   "e5",
                                      "-",     ".",
                                      "\t2",   "12345678901234567890"};
    for (std::string_view text : cases) {
        SCOPED_TRACE(testing::Message() << '"' << text << '"');
        float a = 7.f, b = 7.f;
        const bool fromChars = engine::parseFloat(text, a);
        const bool strtof = engine::parseFloatByStrtof(text, b);
        if (text == "1e39") {
            // Out of range: from_chars refuses it, strtof gives infinity; the command line refuses both
            // by their bounds.
            EXPECT_FALSE(fromChars);
            EXPECT_TRUE(!strtof || std::isinf(b));
            continue;
        }
        EXPECT_EQ(fromChars, strtof);
        if (fromChars && strtof && !std::isnan(a)) {
            EXPECT_EQ(a, b);
        }
    }
}

}  // namespace
