// LoadCustomLevels: validation at the boundary, then the same add-or-replace rule as the built-in table.
#include "game/levels/custom_levels.hpp"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/regular_file.hpp"
#include "game/levels/level_validator.hpp"
#include "game/levels/levels.hpp"

// Brings a level file into the level table in two steps: LoadCustomLevels reads the text with a
// size limit, and ApplyCustomLevels checks it and stores the entries that pass. All checking is
// finished before the table is touched, so an unreadable file or one without the table's frame
// changes nothing.
bool LoadCustomLevels(const std::filesystem::path& path, std::ostream& err) {
    std::string text;
    std::string why;
    if (!engine::readRegularFile(path, CLevelValidator::MAX_TABLE_FILE, text, why)) {
        err << path.string() << ": cannot read the level file: " << why << "; no levels loaded\n";
        return false;
    }
    return ApplyCustomLevels(text, path.string(), err);
}

bool ApplyCustomLevels(std::string_view text, std::string_view file, std::ostream& err) {
    std::vector<CLevelFileEntry> entries;
    std::vector<CLevelProblem> problems;
    if (!CLevelValidator::CheckTable(text, entries, problems)) {
        err << file << ":" << problems.front().nLine << ": " << problems.front().szWhat
            << "; no levels loaded\n";
        return false;
    }
    std::vector<std::pair<std::string, std::string>> good;
    good.reserve(entries.size());
    // Key and string are moved out, so the entries must not be read after this loop.
    for (CLevelFileEntry& entry : entries) good.emplace_back(std::move(entry.key), std::move(entry.value));
    CLevels::AddOrUpdateLevels(good);

    // A file whose entries were all bad still gets here and reports "loaded 0 levels" with the
    // reasons, and the result is still true.
    if (!problems.empty()) {
        err << file << ": loaded " << good.size() << " level" << (good.size() == 1 ? "" : "s")
            << ", skipped ";
        for (size_t i = 0; i < problems.size(); ++i)
            err << (i ? "; " : "") << "line " << problems[i].nLine << " (" << problems[i].szWhat << ")";
        err << "\n";
    }
    return true;
}
