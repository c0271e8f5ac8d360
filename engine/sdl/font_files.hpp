// Where the game's fonts are on this machine: Debian's folder first, then wherever fontconfig knows them.
#pragma once

#include <string>

namespace engine::sdl {

/// Debian's folder of fonts-dejavu-core.
inline constexpr const char* kDebianDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

/// The two faces the game writes with.
struct FontFiles {
    std::string regular;  ///< DejaVu Sans
    std::string bold;     ///< DejaVu Sans Bold
};

/// Finds DejaVu Sans and DejaVu Sans Bold: in `debianFolder` first (the package's own path, no lookup),
/// else through fontconfig (Fedora, Arch, a Flatpak), which is asked for those faces by name and whose
/// answer counts only when it is that family, not a stand-in. False with `error` set, one line saying what
/// to install, when either is missing.
bool findFonts(FontFiles& files, std::string& error, const std::string& debianFolder = kDebianDejaVuFolder);

}  // namespace engine::sdl
