// CBuildjson: the export root of the authoring scene: orders and numbers the levels and writes "Levels.json".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "tools/level_level.hpp"

/// What lies at an export path when it is not a regular file ("a symbolic link", "a device", ...); empty for
/// a regular file or a new path, the only things an export replaces.
std::string OutputKind(const std::filesystem::path& file);

class CBuildjson : public engine::Component {
  public:
    // ---- Export -------------------------------------------------------------------------------------------
    /// The export: collects the child levels, sorts them by name (byte-wise: our level names are ASCII, so
    /// this matches a culture-aware comparison), renames them "Level001" .. in that order, sorts each level's
    /// bricks (Sort, with its log lines) and writes the table to `file`. Nothing is written when a brick has
    /// a kind without a code (BLANK, STONE2, STONE3), a non-finite position, or a level a sequence that the
    /// format cannot carry: each such problem is appended to `problems` and false is returned. The new table
    /// is written beside `file` and renamed over it once complete, so a failed write keeps the old file
    /// whole.
    bool Sort(const std::filesystem::path& file, std::vector<std::string>& problems);
    /// The same export without writing: true when Text() is then the table Sort would write.
    bool Prepare(std::vector<std::string>& problems);
    /// Sort into "Levels.json" in the working directory, reporting problems on the world's log.
    bool Sort();

    /// Sorts and renames like the export and returns the problems it would refuse, writing nothing, and
    /// then what the game's level validator refuses in the text the export would write (bricks off the
    /// field, empty or oversized levels, a 101st level).
    std::vector<std::string> Check();

    /// Child objects carrying a CLevelLevel, in child order.
    std::vector<CLevelLevel*> Levels() const;
    /// A brick on the spot of the one before it in reading order (the first brick: on (0, 0)), as Sort logs
    /// it: "Level014: 1" is `level` Level014, `index` 1. Two bricks on one spot are both spawned in play.
    struct SharedSpot {
        std::string level;
        size_t index = 0;
        float x = 0.f;
        float y = 0.f;
    };
    /// Every such spot, in level order, once the levels are ordered (after Check or Sort).
    std::vector<SharedSpot> SharedSpots() const;
    /// The whole table text for the levels in child order, as written by Sort.
    std::string Text() const;

  private:
    void OrderLevels();
    std::vector<std::string> Problems() const;
    std::vector<std::string> GameProblems() const;
};
