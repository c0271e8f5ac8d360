// LoadCustomLevels: adds or replaces levels from a player's "Levels.json", skipping the entries that are bad.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string_view>

/// Reads a level table in the exported format (a regular file of at most CLevelValidator::MAX_TABLE_FILE
/// bytes), keeps the entries that CLevelValidator::CheckEntry passes and applies them with
/// CLevels::AddOrUpdateLevels in file order. Writes at most one line to `err`: the entries it skipped and
/// why. A file that cannot be read, or is not a level table at all, gets one line and changes nothing.
/// Returns true when the file was read as a level table (even if some entries were skipped).
bool LoadCustomLevels(const std::filesystem::path& path, std::ostream& err);

/// LoadCustomLevels on text already read; `file` names it in the message.
bool ApplyCustomLevels(std::string_view text, std::string_view file, std::ostream& err);
