// LoadCustomLevels: validation at the boundary, then the same add-or-replace rule as the built-in table.
#include "game/levels/custom_levels.hpp"

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level_validator.hpp"
#include "game/levels/levels.hpp"

namespace {

constexpr int32_t kHighestLevel = 100;

bool ReadWholeFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    text = std::move(buffer).str();
    return true;
}

}  // namespace

bool LoadCustomLevels(const std::filesystem::path& path, std::ostream& err) {
    const std::string file = path.string();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        err << file << ": cannot read the level file: it is a folder\n";
        return false;
    }
    std::string text;
    if (!ReadWholeFile(path, text)) {
        err << file << ": cannot read the level file\n";
        return false;
    }
    std::vector<CLevelFileEntry> entries;
    std::vector<CLevelProblem> problems;
    if (!CLevelValidator::ParseLevelTable(text, entries, problems)) {
        err << file << ":" << problems.front().nLine << ": " << problems.front().szWhat
            << "; no levels loaded\n";
        return false;
    }

    std::vector<std::string> skipped;
    for (const CLevelProblem& problem : problems) {
        skipped.push_back("line " + std::to_string(problem.nLine) + " (" + problem.szWhat + ")");
    }
    std::vector<std::pair<std::string, std::string>> good;
    for (CLevelFileEntry& entry : entries) {
        const std::string where = "line " + std::to_string(entry.nLine);
        const auto number = CLevelValidator::LevelNumber(entry.key);
        std::string why;
        if (!number) {
            why = "key is not \"Level\" followed by digits";
        } else if (*number < 1 || *number > kHighestLevel) {
            why = "level " + std::to_string(*number) + " is outside 1.." + std::to_string(kHighestLevel);
        } else if (!CLevelValidator::CheckLevelString(entry.value, why)) {
            // why is filled in
        } else {
            good.emplace_back(std::move(entry.key), std::move(entry.value));
            continue;
        }
        skipped.push_back("\"" + entry.key + "\" at " + where + " (" + why + ")");
    }
    CLevels::AddOrUpdateLevels(good);

    if (!skipped.empty()) {
        err << file << ": loaded " << good.size() << " level" << (good.size() == 1 ? "" : "s")
            << ", skipped ";
        for (size_t i = 0; i < skipped.size(); ++i) err << (i ? "; " : "") << skipped[i];
        err << "\n";
    }
    return true;
}
