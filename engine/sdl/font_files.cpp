// Finding DejaVu Sans on any Linux desktop.
#include "engine/sdl/font_files.hpp"

#include <filesystem>
#include <string_view>

#if ASTRO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace engine::sdl {

namespace {

#if ASTRO_HAVE_FONTCONFIG
// The file fontconfig holds for the face, empty unless it is DejaVu Sans itself: a stand-in font has other
// widths, and the layout is made for these.
std::string fontconfigFile(FcConfig* config, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    int weight = 0;
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string_view(reinterpret_cast<const char*>(family)) == "DejaVu Sans" &&
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
        (weight >= FC_WEIGHT_BOLD) == bold && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        file = reinterpret_cast<const char*>(path);
    }
    if (match != nullptr) FcPatternDestroy(match);
    return file;
}
#endif

}  // namespace

bool findFonts(FontFiles& files, std::string& error, const std::string& debianFolder) {
    std::error_code ec;
    const std::filesystem::path folder(debianFolder);
    if (std::filesystem::is_regular_file(folder / "DejaVuSans.ttf", ec) &&
        std::filesystem::is_regular_file(folder / "DejaVuSans-Bold.ttf", ec)) {
        files = {(folder / "DejaVuSans.ttf").string(), (folder / "DejaVuSans-Bold.ttf").string()};
        return true;
    }
#if ASTRO_HAVE_FONTCONFIG
    // A configuration of our own, not the process-wide one, so nothing is left behind for the rest of the
    // program (FONTCONFIG_FILE and the user's settings still apply).
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        files = {fontconfigFile(config, false), fontconfigFile(config, true)};
        FcConfigDestroy(config);
        if (!files.regular.empty() && !files.bold.empty()) return true;
    }
#endif
    error = "the DejaVu Sans fonts are not installed (looked in " + debianFolder +
#if ASTRO_HAVE_FONTCONFIG
            " and asked fontconfig" +
#endif
            "); install fonts-dejavu-core, or your system's DejaVu fonts package";
    return false;
}

}  // namespace engine::sdl
