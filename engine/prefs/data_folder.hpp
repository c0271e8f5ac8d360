// The app's data folder: whole-file blobs by plain file name, written atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// Whole-file blobs in one folder. Names come from stored strings, so this is where they are checked: a name
/// that could leave the folder or is not a plain file name is refused (write false, read nullopt, exists
/// false), silently. A write goes to a temporary file in the same folder, is synced and then renamed over the
/// old file, so a crash leaves either the old or the new content, never a mix.
class DataFolder {
  public:
    // ---- Setting up ----

    /// A folder at root, created on the first write. err gets one line when writes start failing and must
    /// outlive the folder object.
    DataFolder(std::filesystem::path root, std::ostream& err);

    /// The folder's path.
    const std::filesystem::path& root() const { return root_; }

    /// True for a plain file name: not empty, not "." and without "/", "\\", "..", or a NUL.
    static bool isSafeName(std::string_view name);

    // ---- Blobs ----

    /// Replaces the whole file name with bytes. False when the name is refused or the file cannot be written;
    /// the first failure in a row is reported on the error stream.
    bool write(std::string_view name, std::span<const std::uint8_t> bytes);
    /// The whole content of the file name; nullopt when it is missing, unreadable or the name is refused.
    std::optional<std::vector<std::uint8_t>> read(std::string_view name) const;
    /// True when a file name exists in the folder (false for a refused name).
    bool exists(std::string_view name) const;

    // ---- Housekeeping ----

    /// Deletes the temporary files that killed writes left behind (ours by name, and no writer holds their
    /// lock), so they cannot pile up; returns how many. Called once at start.
    std::size_t removeStaleTemporaries();

  private:
    bool reportFailure(std::string_view what, int error, std::string_view name);

    std::filesystem::path root_;
    std::ostream* err_;
    bool failureReported_ = false;
};

// ---- Where player data lives ----

/// Looks up an environment variable; null when it is not set.
using EnvLookup = std::function<const char*(const char*)>;

/// "$XDG_DATA_HOME/astrobrick" when that is an absolute path, else "$HOME/.local/share/astrobrick" when HOME
/// is; an empty path when neither is (play then runs in memory, and the program says so). A window back end
/// may pass its own folder instead.
std::filesystem::path defaultDataDir(const EnvLookup& env);
/// defaultDataDir over the process environment.
std::filesystem::path defaultDataDir();

}  // namespace engine
