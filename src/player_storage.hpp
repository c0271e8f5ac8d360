// Where the player's data lives for one run: the preferences store and the folder for whole-file blobs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/data_folder.hpp"
#include "engine/prefs/preferences.hpp"

namespace astro {

/// Opens the store in `dataDir` (the per-user data folder when empty) and hands its blob folder to
/// CPlayerPrefs. With no usable folder the game plays on in memory; problems get one line on stderr.
/// Stays where it is made: CPlayerPrefs keeps a pointer to the folder.
class PlayerStorage {
  public:
    explicit PlayerStorage(const std::string& dataDir);
    ~PlayerStorage();
    PlayerStorage(const PlayerStorage&) = delete;
    PlayerStorage& operator=(const PlayerStorage&) = delete;

    /// The preferences store.
    engine::Preferences& preferences() { return prefs_; }

  private:
    static std::filesystem::path folderFor(const std::string& dataDir);

    std::filesystem::path dir_;
    engine::Preferences prefs_;
    std::optional<engine::DataFolder> folder_;
};

}  // namespace astro
