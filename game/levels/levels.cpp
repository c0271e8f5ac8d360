// CLevels: the built-in table compiled from the exported Levels.json, and the key format.
#include "game/levels/levels.hpp"

#include <cstdint>

namespace {

struct RawLevel {
    const char* key;
    const char* value;
};

// The exported file is a brace-initialiser list ending in "};", so it completes this declaration.
constexpr RawLevel kRawLevels[] =
#include "game/levels/Levels.json"

    void FillBuiltIn(CLevelTable & table) {
    table.Clear();
    for (const RawLevel& level : kRawLevels) table.AddOrUpdate(level.key, level.value);
}

}  // namespace

CLevelTable& CLevels::Table() {
    static CLevelTable table = [] {
        CLevelTable t;
        FillBuiltIn(t);
        return t;
    }();
    return table;
}

const CLevelTable& CLevels::data() {
    return Table();
}

void CLevels::AddOrUpdateLevels(const std::vector<std::pair<std::string, std::string>>& kvps) {
    CLevelTable& table = Table();
    for (const auto& [key, value] : kvps) table.AddOrUpdate(key, value);
}

void CLevels::ResetToBuiltIn() {
    FillBuiltIn(Table());
}

std::string CLevels::LevelKey(int32_t nLevel) {
    // Written by hand: std::format and streams would be locale- and allocation-heavier than needed.
    const bool bNegative = nLevel < 0;
    uint32_t magnitude = bNegative ? 0u - static_cast<uint32_t>(nLevel) : static_cast<uint32_t>(nLevel);
    char digits[16];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0);
    while (count < 3) digits[count++] = '0';
    std::string key = "Level";
    if (bNegative) key += '-';
    while (count > 0) key += digits[--count];
    return key;
}

const std::vector<CLevels::BuiltIn>& CLevels::BuiltInLevels() {
    static const std::vector<BuiltIn> levels = [] {
        std::vector<BuiltIn> v;
        for (const RawLevel& level : kRawLevels) v.push_back(BuiltIn{level.key, level.value});
        return v;
    }();
    return levels;
}
