// The game's preferences store: typed values by key, visible at once, written to disk only by save().
#include "engine/prefs/preferences.hpp"

#include <chrono>
#include <ostream>
#include <system_error>
#include <vector>

#include "engine/prefs/move_aside.hpp"
#include "engine/prefs/prefs_database.hpp"

namespace engine {
namespace {

// A missing key and a value of another kind both come back as null, since std::get_if yields null
// when the variant holds a different type. The getters therefore need a single test to fall back
// to their default. The pointer refers into the map and is good only until that entry is replaced
// or erased.
template <typename T>
const T* find(const PrefMap& values, std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

// These are defaulted here because the header only forward-declares PrefsDatabase, and the
// unique_ptr needs the complete type to destroy it.
Preferences::Preferences() = default;
Preferences::Preferences(Preferences&&) noexcept = default;
Preferences& Preferences::operator=(Preferences&&) noexcept = default;
Preferences::~Preferences() = default;

Preferences Preferences::inMemory() {
    return Preferences();
}

// Every early return hands back a usable store whose db_ is still null, which is what makes
// isPersistent() false and save() refuse.
Preferences Preferences::open(const std::filesystem::path& path, std::ostream& err) {
    Preferences prefs;
    prefs.err_ = &err;
    if (path.empty()) {
        err << "preferences: no file given; settings are kept in memory only this session\n";
        return prefs;
    }
    std::error_code ec;
    // Absolute, so that messages say where the file is and a name like ":memory:" stays a plain file name.
    prefs.path_ = std::filesystem::absolute(path, ec);
    // On an error absolute() returns an empty path, so the path as given is used instead.
    if (ec) prefs.path_ = path;
    const std::string where = prefs.path_.string();

    if (const auto folder = prefs.path_.parent_path(); !folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            err << "preferences: cannot create folder " << folder.string() << " (" << ec.message()
                << "); settings are kept in memory only this session\n";
            return prefs;
        }
    }

    PrefsDatabase::Opened opened = PrefsDatabase::open(prefs.path_);
    if (opened.status == PrefsDatabase::Status::kDamaged) {
        std::string why;
        const auto moved = moveAside(prefs.path_, std::chrono::system_clock::now(), why);
        if (moved.empty()) {
            err << "preferences: " << where << " is unreadable (" << opened.reason
                << ") and could not be moved aside (" << why
                << "); starting with defaults, kept in memory only this session\n";
            return prefs;
        }
        // Kept as a copy because the next line overwrites opened, and the messages below still
        // need the first reason.
        const std::string reason = opened.reason;
        // The damaged file has left this name, so this open creates a new store. It is tried once:
        // a second failure of any kind means playing in memory.
        opened = PrefsDatabase::open(prefs.path_);
        if (opened.status != PrefsDatabase::Status::kOk) {
            err << "preferences: " << where << " was unreadable (" << reason << "); moved it to "
                << moved.string() << " but cannot make a new one (" << opened.reason
                << "); settings are kept in memory only this session\n";
            return prefs;
        }
        err << "preferences: " << where << " was unreadable (" << reason << "); moved it to "
            << moved.string() << " and started with defaults\n";
    } else if (opened.status == PrefsDatabase::Status::kUnusable) {
        err << "preferences: cannot use " << where << " (" << opened.reason
            << "); settings are kept in memory only this session\n";
        return prefs;
    }

    // Taken before the read-only check, so a file that cannot be written still supplies its saved
    // settings.
    prefs.values_ = std::move(opened.values);
    if (opened.skippedRows > 0)
        err << "preferences: ignored " << opened.skippedRows << " unreadable entries in " << where << "\n";
    if (opened.readOnly) {
        err << "preferences: " << where << " is read-only; changes are kept in memory only this session\n";
        return prefs;
    }
    prefs.db_ = std::move(opened.db);
    return prefs;
}

std::int32_t Preferences::getInt(std::string_view key, std::int32_t def) const {
    const auto* v = find<std::int32_t>(values_, key);
    return v ? *v : def;
}

// After setInt("volume", 3), getFloat("volume", 0.5f) returns 0.5: nothing is converted between
// kinds.
float Preferences::getFloat(std::string_view key, float def) const {
    const auto* v = find<float>(values_, key);
    return v ? *v : def;
}

std::string Preferences::getString(std::string_view key, std::string_view def) const {
    const auto* v = find<std::string>(values_, key);
    return v ? *v : std::string(def);
}

bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::setInt(std::string_view key, std::int32_t value) {
    set(key, value);
}
void Preferences::setFloat(std::string_view key, float value) {
    set(key, value);
}
void Preferences::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

// Only the key is queued, so setting one key five times between saves writes one row, with the
// last value.
void Preferences::set(std::string_view key, PrefValue value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    pending_.emplace(key);
}

// A key set and deleted before any save stays pending and becomes a DELETE that matches no row,
// which is harmless.
void Preferences::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    pending_.emplace(key);
}

bool Preferences::save() {
    if (!db_) return false;
    if (pending_.empty()) return true;
    std::vector<PrefChange> changes;
    changes.reserve(pending_.size());
    // A pending key no longer in values_ was deleted, and a null value tells write() to erase its
    // row. The other pointers refer into values_, so the map must not change until write()
    // returns.
    for (const std::string& key : pending_) {
        const auto it = values_.find(key);
        changes.push_back({key, it == values_.end() ? nullptr : &it->second});
    }
    std::string reason;
    if (!db_->write(changes, reason)) {
        if (!saveFailureReported_ && err_) {
            *err_ << "preferences: cannot save to " << path_.string() << " (" << reason
                  << "); changes are kept in memory and saving goes on trying\n";
        }
        saveFailureReported_ = true;
        return false;
    }
    // Cleared only after the commit, since a failed write is rolled back whole and needs every key
    // again. Clearing before the callback also keeps pending whatever keys the callback itself
    // sets.
    pending_.clear();
    saveFailureReported_ = false;
    if (onSaved_) onSaved_();
    return true;
}

}  // namespace engine
