// CLevels: the game's one level table, filled with the built-in levels on first use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/level_table.hpp"

class CLevels {
  public:
    // ---- The table ----------------------------------------------------------------------------------------
    /// The table, built from the 60 built-in levels the first time it is used.
    static const CLevelTable& data();
    /// For each pair in order: replaces the string of an existing key or adds the key.
    static void AddOrUpdateLevels(const std::vector<std::pair<std::string, std::string>>& kvps);
    /// Puts the table back to exactly the built-in levels (tests and tools start from a known table).
    static void ResetToBuiltIn();

    // ---- Keys ---------------------------------------------------------------------------------------------
    /// "Level" + the number zero-padded to at least three digits: 1 -> "Level001", 1234 -> "Level1234".
    static std::string LevelKey(int32_t nLevel);

    // ---- Built-in levels ----------------------------------------------------------------------------------
    /// One entry of the compiled-in table, in file order.
    struct BuiltIn {
        std::string_view key;
        std::string_view value;
    };
    /// The compiled-in levels exactly as exported to game/levels/Levels.json.
    static const std::vector<BuiltIn>& BuiltInLevels();

  private:
    static CLevelTable& Table();
};
