// Fuzzes `astrobrick-levels check` on a file's text (a level table or a scene): when it says "no problems"
// about a table, the game loads that table without a word. Each input is read twice: as the text itself,
// and as the choices of the exporter's grammar, which builds a table check passes most of the time, so
// that most executions reach the promise.
#include <sstream>

#include "fuzz/fuzz_support.hpp"
#include "fuzz/level_grammar.hpp"
#include "game/levels/custom_levels.hpp"
#include "game/levels/levels.hpp"
#include "tools/levels_cli.hpp"

namespace {

void CheckThenLoad(std::string_view text) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = CheckText("fuzz.txt", text, out, err);
    const size_t start = text.find_first_not_of(" \t\r\n");
    const bool table = start != std::string_view::npos && text[start] == '{';
    if (status == 0 && table) {
        std::ostringstream gameErr;
        if (!ApplyCustomLevels(text, "fuzz.txt", gameErr) || !gameErr.str().empty())
            fuzz::Fail("check passed a table that the game complains about");
        CLevels::ResetToBuiltIn();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckThenLoad(fuzz::Text(data, size));
    FuzzedDataProvider in(data, size);
    CheckThenLoad(fuzz::GrammarTable(in));
    return 0;
}
