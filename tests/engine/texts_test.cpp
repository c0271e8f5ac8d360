// Texts: plural rules from catalogue headers, the .mo reader on sound and damaged files, the English
// fallback, placeholders, and the choice of a language from the player's list.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/texts/catalogue.hpp"
#include "engine/texts/plural_rule.hpp"
#include "engine/texts/texts.hpp"
#include "tests/engine/mo_test_support.hpp"

namespace {

using mo_test::MakeMo;
using mo_test::MoText;

// The plural text is pasted in as it stands, so a caller gives it with its own closing semicolon,
// or leaves something out to make a faulty header. The charset is fixed at UTF-8; a test that
// needs another charset writes its header by hand.
std::string Header(const std::string& plural) {
    return "Language: pl\nContent-Type: text/plain; charset=UTF-8\nPlural-Forms: " + plural + "\n";
}

// The last digit alone does not settle the form. 22 ends in 2 and 22%100 is at least 20, so it
// takes form 1, but 12 also ends in 2 and lies between 10 and 19, so it takes form 2.
const std::string kPolish =
    "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

// Four entries, counting the header under the empty id. The damage test below has that four in its
// loop bound, so an entry added here must be counted there too.
std::string PolishMo() {
    using namespace std::string_literals;
    // The s suffix matters on the plural entry: a plain literal turned into a string would end at
    // its first NUL and lose the other forms. The \x04 divides a context from its text.
    return MakeMo({{"", Header(kPolish)},
                   {"PAUSED", "PAUZA"},
                   {"button\x04OK", "Dobrze"},
                   {"%d point\0%d points"s, "%d punkt\0%d punkty\0%d punktów"s}});
}

// ---- Plural rules ----

TEST(PluralRule, EachLanguagesHeaderPicksItsFormForEveryCount) {
    struct Case {
        std::string header;
        std::map<unsigned long, unsigned long> forms;  // n -> form
    };
    // The Czech row closes its bracket before the question mark, so the expression has to be read
    // on to the semicolon. The last row needs whole-number division: for n=3, 3*2/4 is 1, giving
    // form 1, while n=4 gives 2 and so form 7, which is past the three declared.
    const std::vector<Case> cases = {
        {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {11, 1}}},
        {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},  // French
        {kPolish, {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {14, 2}, {22, 1}, {25, 2}, {102, 1}, {112, 2}}},
        {"nplurals=4; plural=(n%100==1 ? 0 : n%100==2 ? 1 : n%100==3 || n%100==4 ? 2 : 3);",
         {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {101, 0}, {102, 1}, {111, 3}}},  // Slovenian
        {"nplurals=3; plural=(n==1 ? 0 : (n==0 || (n%100 > 0 && n%100 < 20)) ? 1 : 2);",
         {{0, 1}, {1, 0}, {19, 1}, {20, 2}, {101, 1}, {120, 2}}},  // Romanian
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {11, 2}, {21, 0}, {2, 1}, {12, 2}, {10, 2}}},                                 // Lithuanian
        {"nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;", {{1, 0}, {3, 1}, {5, 2}}},  // Czech
        {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
        // Operators the common rules do not use, and a form past the last, which falls back to the first.
        {"nplurals=3;plural=!(n-1) ? 0 : n*2/4+1-1 <= 1 ? 1 : 7;", {{1, 0}, {2, 1}, {3, 1}, {4, 0}}},
    };
    for (const Case& c : cases) {
        engine::PluralRule rule;
        std::string error;
        // An assertion, not an expectation, because a rule that was not parsed would still answer
        // with English forms and bury the real error under wrong counts.
        ASSERT_TRUE(engine::PluralRule::parse(c.header, rule, error)) << c.header << ": " << error;
        for (const auto& [n, form] : c.forms) EXPECT_EQ(rule.formFor(n), form) << c.header << " n=" << n;
    }
}

TEST(PluralRule, AMalformedHeaderIsRefusedWithItsReason) {
    // Each second string is only a part of the expected message, so the wording around it may
    // change freely. The row with 200 brackets is well formed and is refused for its depth alone.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plural=(n != 1);", "nplurals"},
        {"nplurals=2;", "nplurals"},
        {"nplurals=0; plural=0;", "nplurals is not a number"},
        {"nplurals=x; plural=0;", "nplurals is not a number"},
        {"nplurals=2; plural=(n != 1;", "\")\" expected"},
        {"nplurals=2; plural=n ? 1;", "\":\" expected"},
        {"nplurals=2; plural=n == ;", "ends early"},
        {"nplurals=2; plural=k;", "unexpected \"k\""},
        {"nplurals=2; plural=n 1;", "unexpected \"1\""},
        {"nplurals=2; plural=" + std::string(200, '(') + "n" + std::string(200, ')') + ";", "too deeply"},
    };
    for (const auto& [header, why] : cases) {
        // A new rule for every header, so the last two checks see the default state and not what
        // an earlier case left.
        engine::PluralRule rule;
        std::string error;
        EXPECT_FALSE(engine::PluralRule::parse(header, rule, error)) << header;
        EXPECT_NE(error.find(why), std::string::npos) << header << ": " << error;
        EXPECT_EQ(rule.formFor(1), 0u);  // left as it was: English
        EXPECT_EQ(rule.formFor(2), 1u);
    }
}

// ---- Catalogues ----

TEST(Catalogue, ReadsTextsContextsAndPluralFormsInEitherByteOrder) {
    for (const bool bigEndian : {false, true}) {
        using namespace std::string_literals;
        engine::Catalogue catalogue;
        std::string error;
        // The same entries are written in both byte orders, and every check below must hold for
        // each, so nothing but the reading of the words may depend on the order.
        const std::string bytes = MakeMo({{"", Header(kPolish)},
                                          {"PAUSED", "PAUZA"},
                                          {"button\x04OK", "Dobrze"},
                                          {"%d point\0%d points"s, "%d punkt\0%d punkty\0%d punktów"s}},
                                         bigEndian);
        ASSERT_TRUE(engine::Catalogue::read(bytes, catalogue, error)) << error;
        EXPECT_EQ(catalogue.find("", "PAUSED"), "PAUZA");
        EXPECT_EQ(catalogue.find("button", "OK"), "Dobrze");
        // An empty result stands for "not found"; Texts turns that into the English text further
        // down.
        EXPECT_EQ(catalogue.find("", "OK"), "");  // the context is part of the key
        EXPECT_EQ(catalogue.header("Language"), "pl");
        // Four entries went in; the one with the empty id is reached through header() instead.
        EXPECT_EQ(catalogue.entries().size(), 3u);  // the header is no text

        // From here the catalogue's own plural rule does the choosing: 3 and 22 give form 1, 5
        // gives form 2, and the count then replaces %d in the chosen form.
        const engine::Texts texts("pl", catalogue);
        EXPECT_EQ(texts.trn("%d point", "%d points", 1), "1 punkt");
        EXPECT_EQ(texts.trn("%d point", "%d points", 3), "3 punkty");
        EXPECT_EQ(texts.trn("%d point", "%d points", 5), "5 punktów");
        EXPECT_EQ(texts.trn("%d point", "%d points", 22), "22 punkty");
        EXPECT_EQ(texts.tr("RESUME"), "RESUME");  // no translation: the English, never empty
        EXPECT_EQ(texts.trn("%d ball", "%d balls", 2), "2 balls");
        EXPECT_EQ(texts.trc("button", "OK"), "Dobrze");
    }
}

TEST(Catalogue, ADamagedFileIsRefusedWholeAtEveryLengthAndEveryFlippedWord) {
    const std::string sound = PolishMo();
    // Cut short anywhere, it is refused or (cut inside the last string's trailing NUL only) read whole.
    for (size_t length = 0; length < sound.size(); ++length) {
        engine::Catalogue catalogue;
        std::string error;
        if (engine::Catalogue::read(sound.substr(0, length), catalogue, error)) {
            // The loop ends before the full size, so size - 1 is the single length that may pass:
            // all that is lost there is the final NUL.
            EXPECT_GE(length, sound.size() - 1) << "read a catalogue cut at " << length;
        } else {
            EXPECT_FALSE(error.empty());
            // A refusal must not leave half a catalogue behind, even when the cut comes after
            // entries that could be read.
            EXPECT_TRUE(catalogue.entries().empty());
        }
    }
    // A wild count, length or offset in any word is caught, never read past the end; the hash table's
    // two words are not read at all.
    for (size_t word = 8; word < 28 + 8 * 4 * 2; word += 4) {
        std::string broken = sound;
        // In a little-endian file byte 3 of a word is its highest, so the value becomes at least
        // 0x7f000000, far beyond the size of this file. The loop starts at 8, after the magic
        // number and the revision, and runs through the 28-byte header and two tables of four
        // length and offset pairs, 64 bytes, up to 92.
        broken[word + 3] = static_cast<char>(0x7f);
        engine::Catalogue catalogue;
        std::string error;
        // In the .mo header these two words hold the hash table's size and offset. Damage to them
        // must go unnoticed, so the expected result is true just here.
        const bool hashWord = word == 20 || word == 24;
        EXPECT_EQ(engine::Catalogue::read(broken, catalogue, error), hashWord) << "word at " << word;
    }
}

TEST(Catalogue, ForeignOrUnsoundContentIsRefusedWithOneLine) {
    using namespace std::string_literals;
    // The byte \xc3 opens a two-byte UTF-8 sequence that never ends. The entry with two Polish
    // forms is refused because its header declares three.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not a catalogue at all", "not a gettext message catalogue"},
        {"", "not a gettext message catalogue"},
        {MakeMo({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"A", "\xe4"}}), "not UTF-8"},
        {MakeMo({{"", Header(kPolish)}, {"A", "\xc3"}}), "not UTF-8"},
        {MakeMo({{"", Header("nplurals=2; plural=(n;")}}), "Plural-Forms"},
        {MakeMo({{"", Header(kPolish)}, {"%d point\0%d points"s, "%d punkt\0%d punkty"s}}), "plural forms"},
        // What a damaged file says is quoted in its one line with its line breaks made harmless.
        {MakeMo({{"", Header(kPolish)}, {"two\nlines\0%d points"s, "a\0b"s}}),
         "\"two?lines\" has 2 plural forms"},
    };
    for (const auto& [bytes, why] : cases) {
        engine::Catalogue catalogue;
        std::string error;
        EXPECT_FALSE(engine::Catalogue::read(bytes, catalogue, error)) << why;
        EXPECT_NE(error.find(why), std::string::npos) << error;
        // The row whose id holds a line break is the one that puts this to the test, as its
        // message quotes the id.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// ---- Placeholders and the choice of language ----

TEST(TextsPlaceholders, AreFilledInOrderAndAFaultyPatternShowsRatherThanCrashes) {
    EXPECT_EQ(engine::fillIn("Level %d", {"7"}), "Level 7");
    EXPECT_EQ(engine::fillIn("%s by %s", {"Games", "Marrowby"}), "Games by Marrowby");
    EXPECT_EQ(engine::fillIn("100%% and %d", {"3"}), "100% and 3");
    // With too few values the leftover placeholder stays in the text.
    EXPECT_EQ(engine::fillIn("%d and %d", {"1"}), "1 and %d");
    // Neither an unknown letter nor a lone percent sign at the end uses up a value.
    EXPECT_EQ(engine::fillIn("%n %x %", {"1"}), "%n %x %");
    EXPECT_EQ(engine::placeholdersOf("%d of %s, 100%%"), (std::vector<std::string>{"%d", "%s"}));
    EXPECT_EQ(engine::placeholdersOf("%x"), (std::vector<std::string>{"%x"}));
    // The two texts name their placeholders in a different order and still compare equal, so a
    // translation may reorder them. Braces that are empty or hold spaces are not counted.
    EXPECT_EQ(engine::placeholdersOf("{product} by {publisher}, %d {not a name} {}"),
              engine::placeholdersOf("%d: {publisher} {product}"));
}

TEST(LanguageChoice, TheFirstLanguageTheGameHasWinsAndEnglishStopsTheSearch) {
    // The answer is the code of the catalogue to use, which may differ from the one asked for, as
    // with sr and sh; empty means the game lacks it. English gets an empty answer here too, so
    // chooseLanguage has to know it by itself.
    const auto have = [](std::string_view code) -> std::string_view {
        if (code == "de" || code == "fr") return code;
        if (code == "sr" || code == "hr") return "sh";
        return {};
    };
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"de"}, "de"},       {{"ja", "fr", "de"}, "fr"},  // a language the game lacks is passed over
        {{"en", "de"}, "en"},                              // English is had too
        {{"sr"}, "sh"},       {{"ja", "ko"}, "en"},       {{}, "en"},
    };
    for (const auto& [preferred, chosen] : cases) EXPECT_EQ(engine::chooseLanguage(preferred, have), chosen);
}

}  // namespace
