// Fuzzes blob names: the input is the stored "PlayFabID" prefix, a newline and the caller's key. A blob is
// either refused or lands as exactly one plain file directly inside the data folder, and reads back.
#include <sstream>

#include "engine/prefs/data_folder.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/world.hpp"
#include "fuzz/fuzz_support.hpp"
#include "progress/player_prefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::World world;
    static engine::Preferences prefs = engine::Preferences::inMemory();
    static std::ostringstream err;
    static engine::DataFolder folder(fuzz::Scratch() / "blobs", err);
    world.makeCurrent();
    world.setPreferences(&prefs);
    CPlayerPrefs::SetDataFolder(&folder);

    const std::string_view text = fuzz::Text(data, size);
    const size_t newline = text.find('\n');
    const std::string_view prefix = text.substr(0, newline);
    const std::string_view key =
        newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    prefs.setString(CPlayerPrefs::PREFIX_KEY, prefix);

    const std::vector<uint8_t> bytes(text.begin(), text.end());
    const bool written = CPlayerPrefs::SetBytes(key, bytes);
    std::error_code ec;
    size_t files = 0;
    std::string only;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.root(), ec)) {
        ++files;
        only = entry.path().lexically_relative(folder.root()).string();
    }
    if (written) {
        const auto name = CPlayerPrefs::BlobName(key);
        if (!name || files != 1 || only != *name)
            fuzz::Fail("a blob landed somewhere other than its own name");
        if (CPlayerPrefs::GetBytes(key) != bytes) fuzz::Fail("a blob does not read back");
    } else if (files != 0) {
        fuzz::Fail("a refused blob left a file");
    }
    std::filesystem::remove_all(folder.root(), ec);
    return 0;
}
