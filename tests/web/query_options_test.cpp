// The page's query: each parameter does what its command-line option does, and a bad one is said once and
// changes nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "src/web/query_options.hpp"

namespace {

using Query = std::vector<std::pair<std::string, std::string>>;

// Passes name and value pairs to ApplyQuery and looks at its two results, the filled
// ProgramOptions and the log. An empty log is part of the expectation, since a refused pair would
// leave a line there. The six values all differ from what the second test expects of refused ones,
// so a pair that was ignored would show.
TEST(PageQuery, EachParameterSetsWhatItsOptionSets) {
    astro::ProgramOptions o;
    std::ostringstream log;
    astro::ApplyQuery({{"level", "14"},
                       {"autoplay", "1"},
                       {"seed", "99"},
                       {"lang", "pt_BR"},
                       {"press", "ButtonLevel1,ButtonPlay"},
                       {"events", "1"}},
                      o, log);
    EXPECT_EQ(log.str(), "");
    EXPECT_EQ(o.level, 14);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.seed, 99u);
    EXPECT_EQ(o.lang, "pt_BR");
    EXPECT_EQ(o.press, "ButtonLevel1,ButtonPlay");
    EXPECT_EQ(o.events, astro::kConsoleEvents);
}

// The struct pairs one bad parameter with the text its message must contain. Options that exist on
// the command line are named with "--", page-only refusals with "?".
TEST(PageQuery, ABadParameterGetsOneLineAndTheOthersStillApply) {
    struct Case {
        Query query;
        const char* mentions;
    };
    const Case cases[] = {
        {{{"level", "0"}}, "--level"},
        {{{"level", "abc"}}, "--level"},
        {{{"level", ""}}, "--level"},
        {{{"seed", "-3"}}, "--seed"},
        {{{"autoplay", "yes"}}, "?autoplay"},
        {{{"events", "2"}}, "?events"},
        {{{"headless", "1"}}, "?headless"},
        {{{"data-dir", "/tmp"}}, "?data-dir"},
        {{{"level\nx", "3"}}, "not a parameter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        astro::ProgramOptions o;
        std::ostringstream log;
        Query query = c.query;
        // A good pair follows the bad one, so the loop also shows that a refusal does not end the
        // reading. For seed=-3 the later 5 must still be taken.
        query.emplace_back("seed", "5");
        astro::ApplyQuery(query, o, log);
        const std::string text = log.str();
        EXPECT_NE(text.find(c.mentions), std::string::npos) << text;
        // Exactly one newline is expected even for the name "level\nx", so a line break inside a
        // name must not reach the log as it is.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_EQ(o.level, 0);
        EXPECT_FALSE(o.autoplay);
        EXPECT_TRUE(o.events.empty());
        EXPECT_TRUE(o.dataDir.empty());
        EXPECT_EQ(o.seed, 5u);
    }
}

TEST(PageQuery, FlagsCanBeTurnedOffAndTheLastValueWins) {
    astro::ProgramOptions o;
    std::ostringstream log;
    astro::ApplyQuery({{"autoplay", "1"}, {"autoplay", "0"}, {"level", "3"}, {"level", "7"}, {"events", ""}},
                      o, log);
    EXPECT_EQ(log.str(), "");
    EXPECT_FALSE(o.autoplay);
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.events, astro::kConsoleEvents);  // a bare ?events turns it on
}

TEST(PageQuery, ArgumentsSplitAtTheFirstEqualsSign) {
    // The first entry is the program name and yields no pair, so five arguments give four pairs.
    // "lang=a=b" keeps its second equals sign in the value, and "autoplay" without one gets an
    // empty value.
    const char* argv[] = {"astrobrick", "level=3", "press=wait:1,ButtonPlay", "autoplay", "lang=a=b"};
    const Query pairs = astro::QueryPairs(5, const_cast<char**>(argv));
    const Query expected{{"level", "3"}, {"press", "wait:1,ButtonPlay"}, {"autoplay", ""}, {"lang", "a=b"}};
    EXPECT_EQ(pairs, expected);
}

}  // namespace
