// CPlayerPrefs: prefixing keys and checking blob names before they reach the store or the data folder.
#include "progress/player_prefs.hpp"

#include "engine/prefs/data_folder.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/world.hpp"

namespace {
// Puts the per-user prefix in front of a caller's key, then passes the access on: numbers and
// strings go to the current world's preferences store, blobs to a file in the data folder. Both
// routes build their names with Key, so the prefix held in the store also decides which blob files
// are used. The store is looked up again on each call, while the folder pointer is kept per
// thread, so SetDataFolder has to run on the thread that later reads or writes blobs.
thread_local engine::DataFolder* tDataFolder = nullptr;
}  // namespace

void CPlayerPrefs::SetDataFolder(engine::DataFolder* rFolder) {
    tDataFolder = rFolder;
}

engine::Preferences* CPlayerPrefs::Store() {
    engine::World* world = engine::World::current();
    return world == nullptr ? nullptr : world->preferences();
}

std::string CPlayerPrefs::Key(std::string_view szKey) {
    std::string key;
    // Reads the store directly, because GetString would call Key again without end. With prefix
    // "ab" the key "Score7" becomes "ab_Score7"; with no store it becomes "_Score7".
    if (const engine::Preferences* store = Store()) key = store->getString(PREFIX_KEY);
    key += '_';
    key += szKey;
    return key;
}

std::optional<std::string> CPlayerPrefs::BlobName(std::string_view szKey) {
    // The prefix and the key both come from outside the code (the store, a caller); a "/" or ".." in
    // either would read or write elsewhere on disk.
    std::string name = Key(szKey);
    if (!engine::DataFolder::isSafeName(name)) return std::nullopt;
    return name;
}

void CPlayerPrefs::Save() {
    if (engine::Preferences* store = Store()) store->save();
}

void CPlayerPrefs::SetInt(std::string_view szKey, int32_t value) {
    if (engine::Preferences* store = Store()) store->setInt(Key(szKey), value);
}

void CPlayerPrefs::SetFloat(std::string_view szKey, float value) {
    if (engine::Preferences* store = Store()) store->setFloat(Key(szKey), value);
}

void CPlayerPrefs::SetString(std::string_view szKey, std::string_view value) {
    if (engine::Preferences* store = Store()) store->setString(Key(szKey), value);
}

int32_t CPlayerPrefs::GetInt(std::string_view szKey, int32_t defaultValue) {
    const engine::Preferences* store = Store();
    return store == nullptr ? defaultValue : store->getInt(Key(szKey), defaultValue);
}

float CPlayerPrefs::GetFloat(std::string_view szKey, float defaultValue) {
    const engine::Preferences* store = Store();
    return store == nullptr ? defaultValue : store->getFloat(Key(szKey), defaultValue);
}

std::string CPlayerPrefs::GetString(std::string_view szKey, std::string_view defaultValue) {
    const engine::Preferences* store = Store();
    return store == nullptr ? std::string(defaultValue) : store->getString(Key(szKey), defaultValue);
}

bool CPlayerPrefs::SetBytes(std::string_view szKey, std::span<const uint8_t> image) {
    const std::optional<std::string> name = BlobName(szKey);
    // A refused name and a thread with no folder both end here, before anything is written.
    if (!name || tDataFolder == nullptr) return false;
    return tDataFolder->write(*name, image);
}

std::vector<uint8_t> CPlayerPrefs::GetBytes(std::string_view szKey) {
    const std::optional<std::string> name = BlobName(szKey);
    if (!name || tDataFolder == nullptr) return {};
    std::optional<std::vector<uint8_t>> bytes = tDataFolder->read(*name);
    // A failed read gives the same empty vector as a refused name or an empty file, so callers
    // can't tell them apart.
    return bytes ? std::move(*bytes) : std::vector<uint8_t>{};
}
