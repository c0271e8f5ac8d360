// Moving a damaged file out of the way without ever deleting or overwriting anything.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

// ---- Moving aside ----

/// Renames file to "<file>.bad-YYYYMMDD-HHMMSS" (local time of when; "-2", "-3"... appended when that name is
/// taken) and carries its SQLite side files ("-journal", "-wal", "-shm") along under the new name, so a stale
/// journal can never be replayed into a fresh file. Returns the new path, or an empty path with why set.
std::filesystem::path moveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point when,
                                std::string& why);

}  // namespace engine
