// Fuzzes the catalogue reader (a .mo file, with its header's plural rule): it must refuse or read whole,
// and what it reads must answer every lookup with one of its own forms.
#include "engine/texts/catalogue.hpp"
#include "engine/texts/texts.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Catalogue catalogue;
    std::string error;
    if (!engine::Catalogue::read(fuzz::Text(data, size), catalogue, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) fuzz::Fail("a refusal without one line");
        if (!catalogue.entries().empty()) fuzz::Fail("a refused catalogue kept entries");
        return 0;
    }
    const engine::Texts texts("xx", catalogue);
    for (const engine::Catalogue::Entry& e : catalogue.entries()) {
        if (e.idPlural.empty()) {
            if (!e.forms.front().empty() && catalogue.find(e.context, e.id).empty())
                fuzz::Fail("a read text is not found");
            continue;
        }
        for (const unsigned long n : {0UL, 1UL, 2UL, 5UL, 11UL, 21UL, 101UL, 4294967295UL}) {
            if (catalogue.pluralRule().formFor(n) >= catalogue.pluralRule().forms())
                fuzz::Fail("a plural form past the last");
            (void)texts.trn(e.id, e.idPlural, static_cast<long>(n));
        }
    }
    return 0;
}
