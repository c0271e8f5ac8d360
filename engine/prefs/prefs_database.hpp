// The preferences file on disk: opening and checking it, loading its rows, writing changes in one
// transaction.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/prefs/prefs_value.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A pending change for the file: the key's new value, or null when the key was deleted.
struct PrefChange {
    std::string_view key;
    const PrefValue* value = nullptr;
};

/// One open, checked preferences database. Rollback journal (mode DELETE) with synchronous=FULL: a save cut
/// short by a crash or a kill leaves a hot journal that the next open rolls back, and a save that returned is
/// on the disk even after a power cut. Not WAL: saves are rare (end of a level, closing options) so its speed
/// buys nothing, and between saves the store is one self-contained file, so moving a bad file aside or
/// copying the data folder can never part the database from a WAL holding its latest commits.
class PrefsDatabase {
  public:
    // ---- Opening ----

    /// How an open went: usable, a file that is not ours or is damaged (safe to move aside), or a file or
    /// folder that cannot be used right now (left alone: busy, missing rights, a folder in the way).
    enum class Status { kOk, kDamaged, kUnusable };

    /// What open() found: the database (when kOk), the rows it holds and why it failed otherwise.
    struct Opened {
        Status status = Status::kUnusable;
        std::unique_ptr<PrefsDatabase> db;
        PrefMap values;
        std::size_t skippedRows = 0;  ///< rows whose value does not fit their kind; left out of values
        bool readOnly = false;        ///< the file is write-protected: values load, nothing can be saved
        std::string reason;           ///< SQLite's or our own words when status is not kOk
    };

    /// Opens or creates the file, makes a new database ours, checks format, schema, pages and indexes, and
    /// loads the rows. Anything but a regular file (a pipe, a device, a folder) is unusable, never opened;
    /// a file of zero bytes is damaged (we never leave one behind).
    static Opened open(const std::filesystem::path& path);

    /// The schema this code writes, exactly as it is stored; any other schema is treated as not ours.
    static constexpr std::string_view kCreateTable =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), "
        "value)";

    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;
    ~PrefsDatabase();

    // ---- Writing ----

    /// Writes every change in one transaction; on failure the file keeps its earlier rows and reason says
    /// why. The file is reached through regularFilesVfs(), so a pipe made beside it during the run fails the
    /// write at once (reason names it) instead of hanging it.
    bool write(std::span<const PrefChange> changes, std::string& reason);

  private:
    PrefsDatabase(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}
    bool prepare(std::string& reason);

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace engine
