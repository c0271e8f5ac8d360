// Fuzzes `astrobrick-levels check` on a file's text (a level table or a scene): when it says "no problems"
// about a table, the game loads that table without a word.
#include <sstream>

#include "fuzz/fuzz_support.hpp"
#include "game/levels/custom_levels.hpp"
#include "game/levels/levels.hpp"
#include "tools/levels_cli.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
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
    return 0;
}
