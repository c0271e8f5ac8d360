// CLevelValidator: the strict reading of level keys, level strings and level table files from outside.
#pragma once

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

class CLevelValidator {
  public:
    // ---- Keys ---------------------------------------------------------------------------------------------
    /// The level number of a key "Level" + decimal digits, or nullopt for anything else (also for numbers
    /// too large for 32 bits).
    static std::optional<int32_t> LevelNumber(std::string_view szKey);

    // ---- Level strings ------------------------------------------------------------------------------------
    /// Checks a level string against the exported format: a header "letters,-,-,-", then complete records of
    /// a known kind code, a size flag "0" or "1" and two coordinates inside the canvas. On failure writes
    /// the first problem to `why` ("brick 3: unknown kind code "X"").
    static bool CheckLevelString(std::string_view szLevel, std::string& why);
    /// Checks a spaceship sequence: printable ASCII letters only, no ',' '"' or '\\'.
    static bool CheckSpaceships(std::string_view szSequence, std::string& why);
    /// True for an optional '-', digits, and optionally '.' followed by digits.
    static bool IsDecimal(std::string_view szToken);

    // ---- Level table files --------------------------------------------------------------------------------
    /// Reads the text of an exported "Levels.json": a line "{", one `{"key", "value"}` entry per line (a
    /// trailing ',' on all but the last), a line "};". Whitespace around lines and "\r\n" ends are accepted.
    /// Lines that are not entries are reported and skipped. Returns false when the text is not a level table
    /// at all (no opening or closing line); then entries are left empty.
    static bool ParseLevelTable(std::string_view szText, std::vector<CLevelFileEntry>& entries,
                                std::vector<CLevelProblem>& problems);
};
