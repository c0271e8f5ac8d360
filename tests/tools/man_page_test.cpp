// Manual pages: roff escaping, the option tables rendered in full, and templates that cannot ship a hole.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "src/exit_codes.hpp"
#include "src/options.hpp"
#include "src/window_options.hpp"
#include "tools/levels_cli.hpp"
#include "tools/manual/controls.hpp"
#include "tools/manual/man_page.hpp"

namespace {

TEST(ManPage, TextThatRoffWouldReadAsCommandsIsEscaped) {
    struct Case {
        const char* text;
        const char* roff;
    };
    // C++ doubles every backslash in these literals: the expected "\\&." is \&. in the page. \&
    // prints nothing but keeps the dot or quote from being first on its line, and \e prints a
    // backslash.
    const Case cases[] = {
        {"plain words", "plain words"},
        {".starts like a request", "\\&.starts like a request"},
        {"'starts like a request", "\\&'starts like a request"},
        {"a\nb\n.c", "a\nb\n\\&.c"},             // on any line, not only the first
        {"C:\\path", "C:\\epath"},               // a backslash is printed, not an escape
        {"use --level N", "use \\-\\-level N"},  // option names keep their hyphen-minus
        {"(-o FILE)", "(\\-o FILE)"},
        {"one-way and slow-down", "one-way and slow-down"},  // ordinary hyphens stay hyphens
        {"mid.dot and it's", "mid.dot and it's"},
    };
    for (const Case& c : cases) EXPECT_EQ(manual::RoffText(c.text), c.roff) << c.text;
}

TEST(ManPage, TermsSetLiteralsInBoldAndValueNamesInItalics) {
    // Words in capitals such as N, SCENE and FILE are value names and become italic; option names
    // and commands become bold. Brackets stay in the normal font, so the markup has to open and
    // close inside them.
    const std::vector<manual::Entry> entries = {{"--level N", "start level N"},
                                                {"export SCENE [-o FILE]", "write the table"}};
    EXPECT_EQ(manual::RoffEntries(entries),
              ".TP\n\\fB\\-\\-level\\fR \\fIN\\fR\nstart level N\n"
              ".TP\n\\fBexport\\fR \\fISCENE\\fR [\\fB\\-o\\fR \\fIFILE\\fR]\nwrite the table\n");
}

TEST(ManPage, EveryOptionThatHelpPrintsIsInTheGamesManual) {
    // The window options are added to the same command line as the program's own, so its entries
    // are the full set that --help prints. The page is built from those entries and then searched
    // for each of them.
    astro::ProgramOptions options;
    astro::WindowProgramOptions windowOptions;
    engine::CommandLine commandLine = astro::programCommandLine(options);
    astro::addWindowOptions(commandLine, windowOptions);
    std::vector<manual::Entry> entries;
    for (const auto& e : commandLine.entries()) entries.push_back({e.term, e.help});
    const std::string page = manual::RoffEntries(entries);
    const std::string usage = commandLine.usage();
    // Without a lower bound the loop below would pass on an empty list.
    ASSERT_GT(entries.size(), 20u);
    for (const auto& e : commandLine.entries()) {
        EXPECT_NE(usage.find(e.term), std::string::npos) << e.term << " is not in --help";
        // Cuts the term at its first space, so "--level N" gives "--level", the part set in bold.
        // A term without a space is kept whole, as find then returns npos.
        const std::string name = e.term.substr(0, e.term.find(' '));
        EXPECT_NE(page.find("\\fB" + manual::RoffText(name) + "\\fR"), std::string::npos) << name;
        EXPECT_NE(page.find(manual::RoffText(e.help)), std::string::npos) << e.help;
    }
}

TEST(ManPage, TheLevelToolsUsageBecomesOneEntryPerCommand) {
    // The usage text repeats the tool's name in front of each command; the terms must come out
    // without it.
    const std::vector<manual::Entry> entries = manual::EntriesFromUsage(LevelsToolUsage());
    // An ASSERT, since the next lines index into the list.
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(entries[0].term, "export SCENE [-o FILE]");
    EXPECT_EQ(entries[0].help, "write the level table (default: ./Levels.json; - is standard output)");
    EXPECT_EQ(entries[1].term, "check FILE");
    bool version = false;
    for (const manual::Entry& e : entries) {
        EXPECT_FALSE(e.help.empty()) << e.term;
        version = version || e.term == "--version";
    }
    EXPECT_TRUE(version);

    // A description wrapped onto a line of its own stays with its command.
    const auto wrapped = manual::EntriesFromUsage(
        "usage: tool run FILE   runs the file\n"
        "                       and reports\n"
        "       tool --help     show this\n");
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0].help, "runs the file and reports");
    EXPECT_EQ(wrapped[1].term, "--help");
}

TEST(ManPage, TheExitStatusesThatHelpPrintsBecomeOneEntryEach) {
    const std::vector<manual::Entry> entries = manual::EntriesFromTable(astro::kExitCodesHelp);
    ASSERT_EQ(entries.size(), 3u);
    // The term is the status number as text. Comparing it with the index also fixes the order: 0,
    // 1, 2.
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].term, std::to_string(i));
    // The line wrapped in --help is one sentence in the manual.
    EXPECT_EQ(entries[2].help.find("  "), std::string::npos) << entries[2].help;
    EXPECT_NE(entries[2].help.find("created, pointer script"), std::string::npos) << entries[2].help;
}

TEST(ManPage, TemplatesAreFilledOrRefused) {
    std::string out, error;
    // A value may run over several lines: the line holding only @OPTIONS@ is replaced by three,
    // and the text around it stays as it is.
    ASSERT_TRUE(manual::FillTemplate(".TH X 6 \"@DATE@\"\n@OPTIONS@\nend\n",
                                     {{"DATE", "2026-12-24"}, {"OPTIONS", ".TP\n\\fB\\-a\\fR\nx"}}, out,
                                     error));
    EXPECT_EQ(out, ".TH X 6 \"2026-12-24\"\n.TP\n\\fB\\-a\\fR\nx\nend\n");

    // OPTIONS has a value, though an empty one, and that counts as filled. Only the marker without
    // any value is refused, and the error names it so that the template can be corrected.
    EXPECT_FALSE(manual::FillTemplate("@OPTIONS@ @TYPO@", {{"OPTIONS", ""}}, out, error));
    EXPECT_NE(error.find("@TYPO@"), std::string::npos) << error;
    // A lone @ that forms no marker is refused as well, so a template cannot contain one as
    // ordinary text.
    EXPECT_FALSE(manual::FillTemplate("mail me @ home", {}, out, error));
}

TEST(ManPage, TheControlsOfTheReadmeAndTheManualComeFromOneTable) {
    // Reads the README from the source tree, so the test does not depend on the folder it is
    // started in. If the file cannot be opened the text stays empty, and the search below fails
    // instead of passing unnoticed.
    std::ifstream in(std::string(ASTRO_SOURCE_DIR) + "/README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    EXPECT_NE(readme.str().find(manual::ControlsMarkdown()), std::string::npos)
        << "README.md's controls table differs from tools/manual/controls.cpp; it should read:\n"
        << manual::ControlsMarkdown();
    const std::string roff = manual::ControlsRoff();
    // The keyboard text goes through the same escaping as the page before the search; otherwise a
    // key with a special character would not be found.
    for (const manual::Control& c : manual::Controls()) {
        EXPECT_NE(roff.find(manual::RoffText(c.keyboard)), std::string::npos) << c.action;
    }
}

}  // namespace
