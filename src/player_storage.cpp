// Opening the player's data folder for a run of the program.
#include "src/player_storage.hpp"

#include <iostream>

#include "progress/player_prefs.hpp"

namespace astro {

std::filesystem::path PlayerStorage::folderFor(const std::string& dataDir) {
    return dataDir.empty() ? engine::defaultDataDir() : std::filesystem::path(dataDir);
}

PlayerStorage::PlayerStorage(const std::string& dataDir)
    : dir_(folderFor(dataDir)),
      prefs_(dir_.empty() ? engine::Preferences::inMemory()
                          : engine::Preferences::open(dir_ / engine::Preferences::kFileName, std::cerr)) {
    if (dir_.empty()) {
        std::cerr << "astrobrick: no home folder (HOME and XDG_DATA_HOME unset or not absolute): progress "
                     "will not be kept after this run; set HOME or pass --data-dir\n";
    } else {
        folder_.emplace(dir_, std::cerr);
        // Killed blob writes leave their temporary files; without this they would pile up for ever.
        folder_->removeStaleTemporaries();
    }
    CPlayerPrefs::SetDataFolder(folder_ ? &*folder_ : nullptr);
}

PlayerStorage::~PlayerStorage() {
    CPlayerPrefs::SetDataFolder(nullptr);
}

}  // namespace astro
