// Finding read-only data from the program's own path: installed under a prefix, built in a checkout.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data_location.hpp"
#include "tests/engine/prefs_test_support.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kInstalled = "../share/astrobrick/voices";
constexpr const char* kCheckout = "audio/voices";

class DataLocation : public ::testing::Test {
  protected:
    fs::path Make(const fs::path& relative) {
        fs::create_directories(dir_.path() / relative);
        return dir_.path() / relative;
    }
    fs::path Find(const fs::path& program) { return engine::findDataFolder(program, kInstalled, kCheckout); }
    prefs_test::TempDir dir_;
};

TEST_F(DataLocation, EachLayoutFindsItsOwnFolder) {
    struct Case {
        const char* program;
        const char* data;
    };
    const Case cases[] = {
        {"usr/bin/astrobrick", "usr/share/astrobrick/voices"},   // installed under a prefix
        {"tree/build/astrobrick", "tree/audio/voices"},          // a build folder inside the checkout
        {"tree2/build/debug/astrobrick", "tree2/audio/voices"},  // a build folder one level deeper
    };
    for (const Case& c : cases) {
        const fs::path data = Make(c.data);
        EXPECT_EQ(Find(dir_ / c.program), data.lexically_normal()) << c.program;
    }
}

TEST_F(DataLocation, TheInstalledFolderWinsOverACheckoutAroundTheInstall) {
    // An install prefix inside a checkout must not read the checkout's files.
    Make("tree/audio/voices");
    const fs::path installed = Make("tree/prefix/share/astrobrick/voices");
    Make("tree/prefix/audio/voices");
    EXPECT_EQ(Find(dir_ / "tree/prefix/bin/astrobrick"), installed.lexically_normal());
}

TEST_F(DataLocation, NothingFoundIsEmptyAndTheWorkingFolderIsNeverUsed) {
    Make("cwd/audio/voices");
    Make("cwd/share/astrobrick/voices");
    const fs::path previous = fs::current_path();
    fs::current_path(dir_ / "cwd");
    const fs::path found = Find(dir_ / "elsewhere/bin/astrobrick");
    fs::current_path(previous);
    EXPECT_TRUE(found.empty()) << found;
    EXPECT_TRUE(engine::findDataFolder({}, kInstalled, kCheckout).empty());
    EXPECT_TRUE(engine::findDataFolder("astrobrick", kInstalled, kCheckout).empty());
}

TEST_F(DataLocation, AFileWhereTheFolderShouldBeIsNotData) {
    Make("usr/share/astrobrick");
    std::ofstream(dir_ / "usr/share/astrobrick/voices") << "not a folder";
    EXPECT_TRUE(Find(dir_ / "usr/bin/astrobrick").empty());
}

}  // namespace
