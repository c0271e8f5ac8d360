// The game's preferences store: typed values by key, visible at once, written to disk only by save().
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_value.hpp"

namespace engine {

class PrefsDatabase;

/// Integers, floats and strings by key. Reads see every write at once (an in-memory map); the file changes
/// only in save(), which writes all pending changes in one transaction, so a crash or kill at any moment
/// leaves the last saved set readable. A key holds one kind at a time: reading it as another kind returns the
/// default. A store that cannot use its file (unwritable folder, file in use, damaged file that cannot be
/// moved) plays on in memory and says so once on the error stream; it never throws.
class Preferences {
  public:
    // ---- Opening ----

    /// Preferences file name inside the data folder.
    static constexpr std::string_view kFileName = "prefs.db";

    /// Opens or creates the file at path, creating its folder. A file that is not a preferences database or
    /// is damaged is renamed to "<path>.bad-YYYYMMDD-HHMMSS" and play starts from defaults; err gets one line
    /// for that and for any other trouble. err must outlive the store (later save failures go there too).
    static Preferences open(const std::filesystem::path& path, std::ostream& err);

    /// A store with no file: everything works except that save() has nowhere to write. For tests and for
    /// running with no usable data folder.
    static Preferences inMemory();

    Preferences(Preferences&&) noexcept;
    Preferences& operator=(Preferences&&) noexcept;
    ~Preferences();  ///< changes not saved by then are dropped

    /// True when save() writes to a file.
    bool isPersistent() const { return db_ != nullptr; }

    // ---- Reading ----

    /// The integer under key, or def when the key is absent or holds another kind.
    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
    /// The float under key, or def when the key is absent or holds another kind (an integer is not a float).
    float getFloat(std::string_view key, float def = 0.0f) const;
    /// The string under key, or def when the key is absent or holds another kind.
    std::string getString(std::string_view key, std::string_view def = {}) const;
    /// True when key holds a value of any kind.
    bool hasKey(std::string_view key) const;

    // ---- Writing ----

    /// Stores an integer under key, replacing whatever the key held.
    void setInt(std::string_view key, std::int32_t value);
    /// Stores a float under key, replacing whatever the key held.
    void setFloat(std::string_view key, float value);
    /// Stores a string under key, replacing whatever the key held.
    void setString(std::string_view key, std::string_view value);
    /// Removes key; reads then return their defaults.
    void deleteKey(std::string_view key);

    // ---- Saving ----

    /// Writes every change since the last successful save in one transaction. Returns true when they are on
    /// disk. On failure the values stay in memory, pending, for the next save; the first failure in a row is
    /// reported on the error stream, later ones are not. A store without a file returns false silently.
    bool save();
    /// Runs `saved` after each save that wrote changes (a browser copies the file to its own storage then).
    void setOnSaved(std::function<void()> saved) { onSaved_ = std::move(saved); }

  private:
    Preferences();
    void set(std::string_view key, PrefValue value);

    PrefMap values_;
    std::set<std::string, std::less<>> pending_;  // keys changed or deleted since the last save
    std::unique_ptr<PrefsDatabase> db_;
    std::filesystem::path path_;
    std::ostream* err_ = nullptr;
    bool saveFailureReported_ = false;
    std::function<void()> onSaved_;
};

}  // namespace engine
