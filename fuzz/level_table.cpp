// Fuzzes the --levels file as the game reads it: at most one line of complaint, and every entry that
// reaches the level table passes the validator.
#include <sstream>

#include "fuzz/fuzz_support.hpp"
#include "game/levels/custom_levels.hpp"
#include "game/levels/level_validator.hpp"
#include "game/levels/levels.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ostringstream err;
    ApplyCustomLevels(fuzz::Text(data, size), "fuzz.json", err);
    const std::string said = err.str();
    if (std::count(said.begin(), said.end(), '\n') > 1) fuzz::Fail("more than one line about one file");
    std::string why;
    const auto& builtIn = CLevels::BuiltInLevels();
    const auto& entries = CLevels::data().Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // The built-in levels are checked by the tests; only what the file changed is checked here.
        if (i < builtIn.size() && entries[i].value == builtIn[i].value) continue;
        if (!CLevelValidator::CheckEntry(entries[i].key, entries[i].value, why))
            fuzz::Fail("a refused level was loaded");
    }
    CLevels::ResetToBuiltIn();
    return 0;
}
