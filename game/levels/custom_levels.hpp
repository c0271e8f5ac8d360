// LoadCustomLevels: adds or replaces levels from a player's "Levels.json", skipping the entries that are bad.
#pragma once

#include <filesystem>
#include <iosfwd>

/// Reads a level table in the exported format, keeps the entries whose key is "Level" + digits for a level
/// 1..100 and whose level string is well formed, and applies them with CLevels::AddOrUpdateLevels in file
/// order. Writes at most one line to `err`: the entries it skipped and why. A file that cannot be read, or is
/// not a level table at all, gets one line and changes nothing. Returns true when the file was read as a
/// level table (even if some entries were skipped).
bool LoadCustomLevels(const std::filesystem::path& path, std::ostream& err);
