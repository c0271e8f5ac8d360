// astro-check-catalogues ENGLISH.mo LOCALE_DIR PO...: run by the build after msgfmt; names every text a
// catalogue lacks or gets wrong and fails, so a gap never reaches a player. Reads each language's
// LOCALE_DIR/CODE/LC_MESSAGES/astrobrick.mo.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/texts/catalogue.hpp"
#include "tools/texts/catalogue_check.hpp"

// Exit status 2 means bad usage, 1 an unreadable English catalogue or at least one problem, 0 none
// found. With no PO arguments, only the English catalogue is loaded and the run succeeds.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: astro-check-catalogues ENGLISH.mo LOCALE_DIR [PO...]\n");
        return 2;
    }
    engine::Catalogue english;
    std::string error;
    if (!engine::Catalogue::load(argv[1], english, error)) {
        std::fprintf(stderr, "astro-check-catalogues: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // Problems are counted rather than ending the run at the first, so one build names the gaps of
    // every language given.
    size_t problems = 0;
    for (int i = 3; i < argc; ++i) {
        const std::filesystem::path po(argv[i]);
        const std::string name = "po/" + po.filename().string();
        // The PO file itself is not opened here: its stem supplies the language code and its file
        // name labels the messages. For example, po/de.po selects the compiled catalogue of "de"
        // under LOCALE_DIR.
        const std::filesystem::path mo = engine::Catalogue::fileIn(argv[2], po.stem().string(), "astrobrick");
        engine::Catalogue translated;
        if (!engine::Catalogue::load(mo, translated, error)) {
            std::fprintf(stderr, "%s: its compiled catalogue %s: %s\n", name.c_str(), mo.c_str(),
                         error.c_str());
            // An unloadable catalogue counts as a single problem, and the loop moves on because
            // there is nothing to compare with the English texts.
            ++problems;
            continue;
        }
        for (const std::string& line : texts_check::CheckCatalogue(english, translated, name)) {
            std::fprintf(stderr, "%s\n", line.c_str());
            ++problems;
        }
    }
    if (problems > 0) {
        std::fprintf(stderr,
                     "astro-check-catalogues: %zu problems; translate or mend them in po/ (msgmerge --update "
                     "po/CODE.po build/po/astrobrick.pot brings in new texts)\n",
                     problems);
        return 1;
    }
    return 0;
}
