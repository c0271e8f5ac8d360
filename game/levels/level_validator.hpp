// CLevelValidator: the one strict reading of level keys, level strings and level table files from outside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One problem found in a file, with its 1-based line.
struct CLevelProblem {
    int32_t nLine = 0;
    std::string szWhat;
};

/// One `{"key", "value"}` entry of a level table file.
struct CLevelFileEntry {
    std::string key;
    std::string value;
    int32_t nLine = 0;
};

/// The game's loader and both level-tool commands read through this class, so a table the tool passes is a
/// table the game plays.
class CLevelValidator {
  public:
    // ---- Limits -------------------------------------------------------------------------------------------
    // Every built-in level fits with room to spare (the largest has 234 bricks and 8 spaceships); beyond
    // these a level is hostile, not ambitious: 23,000 bricks on one spot bring the physics down.
    static constexpr int32_t HIGHEST_LEVEL = 100;              ///< level numbers run 1 .. this
    static constexpr size_t MAX_BRICKS = 1000;                 ///< brick records per level
    static constexpr size_t MAX_SPACESHIPS = 100;              ///< letters of a spaceship sequence
    static constexpr size_t MAX_LEVEL_STRING = 32 * 1024;      ///< characters of one level string
    static constexpr size_t MAX_TABLE_FILE = 4 * 1024 * 1024;  ///< bytes of a level table file
    static constexpr size_t MAX_WHOLE_DIGITS = 3;              ///< digits before a coordinate's '.'
    static constexpr size_t MAX_FRACTION_DIGITS = 4;           ///< digits after it

    // ---- Keys ---------------------------------------------------------------------------------------------
    /// The number of a key "Level" + decimal digits, or nullopt for anything else (also for numbers too
    /// large for 32 bits). Lenient about the spelling: "Level5" gives 5.
    static std::optional<int32_t> LevelNumber(std::string_view szKey);
    /// The level number of a key spelt exactly as play looks it up ("Level005", 1 .. HIGHEST_LEVEL);
    /// otherwise nullopt with the problem in `why`, naming the expected spelling where there is one.
    static std::optional<int32_t> CheckKey(std::string_view szKey, std::string& why);

    // ---- Level strings ------------------------------------------------------------------------------------
    /// Checks a level string against the exported format: a header "letters,-,-,-", then 1 .. MAX_BRICKS
    /// complete records of a known kind code, a size flag "0" or "1" and two finite coordinates inside the
    /// play field. On failure writes the first problem to `why` ("brick 3: unknown kind code "X"").
    static bool CheckLevelString(std::string_view szLevel, std::string& why);
    /// Checks a spaceship sequence: at most MAX_SPACESHIPS printable ASCII letters, no ',' '"' or '\\'.
    static bool CheckSpaceships(std::string_view szSequence, std::string& why);
    /// True for an optional '-', 1 .. MAX_WHOLE_DIGITS digits, and optionally '.' followed by
    /// 1 .. MAX_FRACTION_DIGITS digits.
    static bool IsDecimal(std::string_view szToken);
    /// CheckKey and CheckLevelString together: what one table entry must pass to be played.
    static bool CheckEntry(std::string_view szKey, std::string_view szLevel, std::string& why);

    // ---- Level table files --------------------------------------------------------------------------------
    /// Reads the text of an exported "Levels.json": a line "{", one `{"key", "value"}` entry per line (a
    /// trailing ',' on all but the last), a line "};". Whitespace around lines and "\r\n" ends are accepted.
    /// Lines that are not entries are reported and skipped; CheckEntry runs on every entry: `entries` keeps
    /// the good ones in file order and each bad one becomes a problem ("Level003: brick 1: unknown kind code
    /// "X""), sorted by line. So does a good entry past a gap in the level numbers, the built-in levels
    /// counted
    /// ("Level100" alone leaves 61 to 99 missing). Returns false when the text is not a level table at all
    /// (no opening or closing line).
    static bool CheckTable(std::string_view szText, std::vector<CLevelFileEntry>& entries,
                           std::vector<CLevelProblem>& problems);
};
