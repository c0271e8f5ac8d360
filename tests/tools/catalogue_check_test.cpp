// The build's catalogue check: each kind of gap or mismatch is named with its catalogue and its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/texts/catalogue.hpp"
#include "tests/engine/mo_test_support.hpp"
#include "tools/texts/catalogue_check.hpp"

namespace {

using namespace std::string_literals;

// The entry with the empty id is the header of a gettext catalogue. It sets the plural rule for
// the counting texts below: with n != 1, a count of 1 takes form 0 and other counts take form 1,
// so a counting text carries two translations.
const std::string kHeader =
    "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n";

// The header is added here, so the tests list just their own texts. A failed read is an EXPECT
// because ASSERT cannot be used in a function that returns a value; the test then goes on with
// whatever the catalogue holds.
engine::Catalogue Read(std::vector<mo_test::MoText> texts) {
    texts.push_back({"", kHeader});
    engine::Catalogue catalogue;
    std::string error;
    EXPECT_TRUE(engine::Catalogue::read(mo_test::MakeMo(std::move(texts)), catalogue, error)) << error;
    return catalogue;
}

engine::Catalogue English() {
    // \x04 separates a context from its text and \0 separates singular from plural. The s suffix
    // keeps the bytes after \0; a plain literal turned into a string would end there.
    return Read({{"PAUSED", "PAUSED"},
                 {"Level %d", "Level %d"},
                 {"title\x04OK", "OK"},
                 {"%d point\0%d points"s, "%d point\0%d points"s},
                 {"More games by %s", "More games by %s"}});
}

TEST(CatalogueCheck, ASoundCatalogueHasNoProblems) {
    const engine::Catalogue german = Read({{"PAUSED", "PAUSE"},
                                           {"Level %d", "Level %d"},
                                           {"title\x04OK", "OK"},
                                           {"%d point\0%d points"s, "%d Punkt\0%d Punkte"s},
                                           {"More games by %s", "Mehr Spiele von %s"}});
    EXPECT_EQ(texts_check::CheckCatalogue(English(), german, "po/de.po"), std::vector<std::string>{});
}

TEST(CatalogueCheck, NamesEveryGapAndEveryWrongPlaceholder) {
    // PAUSED is left out altogether. OK without its context is a different key from the titled
    // one, so that single row gives two problems: the titled text is untranslated and the bare one
    // is stale.
    const engine::Catalogue broken = Read({{"Level %d", "Level"},                           // lost %d
                                           {"%d point\0%d points"s, "%d Punkt\0Punkte"s},   // one form
                                           {"More games by %s", "Mehr Spiele von %s, %d"},  // extra
                                           {"OK", "OK"},                                    // no context
                                           {"GONE", "WEG"}});                               // stale
    // The vectors are compared whole, so order counts too: the English texts by key, with % before
    // L, M, P and t, then the stale ones. Plural forms count from 0, so "Punkte" is form 1; form 0
    // kept its %d and gets no line.
    const std::vector<std::string> expected = {
        "po/de.po: \"%d point\" (plural form 1) has placeholders none where the English has %d",
        "po/de.po: \"Level %d\" has placeholders none where the English has %d",
        "po/de.po: \"More games by %s\" has placeholders %s %d where the English has %s",
        "po/de.po: \"PAUSED\" is not translated",
        "po/de.po: \"OK\" (title) is not translated",
        "po/de.po: \"GONE\" is no longer a text of the game; remove it",
        "po/de.po: \"OK\" is no longer a text of the game; remove it",
    };
    EXPECT_EQ(texts_check::CheckCatalogue(English(), broken, "po/de.po"), expected);
}

TEST(CatalogueCheck, ACountingTextMustStayACountingText) {
    // Both ids with a changed plural still match their English text by the singular part, so
    // neither is reported as missing or stale. The placeholders all agree, which leaves just the
    // two changes of kind.
    const engine::Catalogue flat = Read({{"PAUSED", "PAUSE"},
                                         {"Level %d\0Levels %d"s, "Level %d\0Level %d"s},
                                         {"title\x04OK", "OK"},
                                         {"%d point", "%d Punkte"},
                                         {"More games by %s", "Mehr Spiele von %s"}});
    const std::vector<std::string> problems = texts_check::CheckCatalogue(English(), flat, "po/de.po");
    const std::vector<std::string> expected = {
        "po/de.po: \"%d point\" counts in English but has no plural forms",
        "po/de.po: \"Level %d\" counts nothing in English but has plural forms",
    };
    EXPECT_EQ(problems, expected);
}

}  // namespace
