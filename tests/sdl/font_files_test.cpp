// Finding DejaVu Sans where Debian does not put it: through fontconfig, with Debian's folder out of the way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sdl/font_files.hpp"

namespace {

namespace fs = std::filesystem;

// A fontconfig configuration that knows only `fonts`, set for the process while it lives.
class OnlyFontsIn {
  public:
    explicit OnlyFontsIn(const fs::path& dir) : dir_(dir) {
        fs::create_directories(dir_ / "fonts");
        // The temporary stream closes at the end of this statement, so the configuration is
        // complete on disk before the variable points to it. The cache directory sits under the
        // same folder, so it goes when that folder is removed.
        std::ofstream(dir_ / "fonts.conf")
            << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (dir_ / "fonts").string() << "</dir><cachedir>"
            << (dir_ / "cache").string() << "</cachedir></fontconfig>\n";
        const char* old = std::getenv("FONTCONFIG_FILE");
        // Copied into a string because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        if (old != nullptr) previous_ = old;
        // Kept apart from the text, so a variable that was set but empty is restored as empty
        // rather than unset.
        hadPrevious_ = old != nullptr;
        setenv("FONTCONFIG_FILE", (dir_ / "fonts.conf").c_str(), 1);
    }
    ~OnlyFontsIn() {
        if (hadPrevious_) {
            setenv("FONTCONFIG_FILE", previous_.c_str(), 1);
        } else {
            unsetenv("FONTCONFIG_FILE");
        }
    }
    // The fonts folder starts empty, and copy_file throws if the name is already there, so add
    // each face once.
    void add(const char* name) const {
        fs::copy_file(fs::path(engine::sdl::kDebianDejaVuFolder) / name, dir_ / "fonts" / name);
    }
    [[nodiscard]] fs::path fonts() const { return dir_ / "fonts"; }

  private:
    fs::path dir_;
    std::string previous_;
    bool hadPrevious_ = false;
};

class FontFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(fs::path(engine::sdl::kDebianDejaVuFolder) / "DejaVuSans-Bold.ttf"))
            GTEST_SKIP() << "fonts-dejavu-core is not installed, so there are no fonts to move elsewhere";
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("astro_fonts_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when dir_ is still empty and there is nothing
        // to remove.
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(FontFiles, DebiansFolderComesFirst) {
    engine::sdl::FontFiles files;
    std::string error;
    ASSERT_TRUE(engine::sdl::findFonts(files, error)) << error;
    EXPECT_EQ(files.regular, std::string(engine::sdl::kDebianDejaVuFolder) + "/DejaVuSans.ttf");
    EXPECT_EQ(files.bold, std::string(engine::sdl::kDebianDejaVuFolder) + "/DejaVuSans-Bold.ttf");
}

#if ASTRO_HAVE_FONTCONFIG
TEST_F(FontFiles, ElsewhereFontconfigFindsThemAndAStandInDoesNotCount) {
    // A local of the test body, so the old variable is back before TearDown deletes the folder it
    // pointed into.
    const OnlyFontsIn config(dir_);
    // Never created, so the lookup in Debian's place finds nothing there.
    const std::string hidden = (dir_ / "no-debian-folder").string();
    engine::sdl::FontFiles files;
    std::string error;
    // No DejaVu at all: one line that says what to install.
    EXPECT_FALSE(engine::sdl::findFonts(files, error, hidden));
    EXPECT_NE(error.find("install fonts-dejavu-core"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Only the regular face: fontconfig offers it for the bold one too, which is not good enough.
    config.add("DejaVuSans.ttf");
    EXPECT_FALSE(engine::sdl::findFonts(files, error, hidden)) << files.bold;
    config.add("DejaVuSans-Bold.ttf");
    // Same process and same configuration as the failed lookups above, so a failure must not be
    // remembered.
    ASSERT_TRUE(engine::sdl::findFonts(files, error, hidden)) << error;
    EXPECT_EQ(files.regular, (config.fonts() / "DejaVuSans.ttf").string());
    EXPECT_EQ(files.bold, (config.fonts() / "DejaVuSans-Bold.ttf").string());
}
#endif

}  // namespace
