// Fuzzes the preferences store file: whatever lies on disk, opening says at most one line, and a save made
// after it is what the next open reads back (a damaged index must never send it to another key).
#include <fstream>
#include <sstream>

#include "engine/prefs/preferences.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearScratch();
    const std::filesystem::path file = fuzz::Scratch() / "prefs.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::ostringstream err;
    bool saved = false;
    {
        engine::Preferences prefs = engine::Preferences::open(file, err);
        const std::string said = err.str();
        if (std::count(said.begin(), said.end(), '\n') > 1) fuzz::Fail("more than one line on open");
        if (!prefs.isPersistent()) return 0;
        prefs.setInt("_Stars12", 3);
        prefs.setInt("_Score12", 4200);
        saved = prefs.save();
    }
    if (!saved) return 0;
    std::ostringstream again;
    engine::Preferences reopened = engine::Preferences::open(file, again);
    if (!again.str().empty()) fuzz::Fail("a file we saved opens with a complaint");
    if (reopened.getInt("_Stars12") != 3 || reopened.getInt("_Score12") != 4200)
        fuzz::Fail("a save did not land under its own key");
    return 0;
}
