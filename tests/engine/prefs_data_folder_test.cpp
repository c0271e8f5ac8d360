// The data folder: whole-file blobs, the name check that keeps them inside the folder, and where it lives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/data_folder.hpp"
#include "tests/engine/prefs_test_support.hpp"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;
using prefs_test::lines;
using prefs_test::listing;
using prefs_test::readFile;
using prefs_test::TempDir;
using prefs_test::writeFile;
using Bytes = std::vector<std::uint8_t>;

// One blob name is taken through its states in order: missing, written, then replaced by something
// shorter; a second name covers the empty blob. read returns an optional, so nullopt (no blob) and
// an optional holding zero bytes are different answers and are checked apart. err collects what
// the folder reports and must still be empty at the end.
TEST(DataFolder, WholeFilesAreWrittenReadAndReplaced) {
    TempDir dir;
    std::ostringstream err;
    // None of these three levels exists yet, so they must have been made by the time the first
    // write returns.
    DataFolder folder(dir / "not" / "yet" / "there", err);

    EXPECT_FALSE(folder.exists("_Avatar"));
    EXPECT_EQ(folder.read("_Avatar"), std::nullopt) << "a missing blob reads as nothing, not as empty";

    // Zero bytes would cut the data short if it were handled as a C string, and text handling
    // could alter 0x0a or 0x0d.
    const Bytes first = {0x00, 0xff, 0x0a, 0x0d, 0x00, 0x7f, 'P', 'N', 'G'};
    ASSERT_TRUE(folder.write("_Avatar", first));
    EXPECT_TRUE(folder.exists("_Avatar"));
    EXPECT_EQ(folder.read("_Avatar"), first);

    // Two bytes over nine: writing in place without truncating would leave seven old bytes behind
    // the new ones.
    const Bytes shorter = {1, 2};
    ASSERT_TRUE(folder.write("_Avatar", shorter));
    EXPECT_EQ(folder.read("_Avatar"), shorter) << "the second write replaces the whole file";

    ASSERT_TRUE(folder.write("_Empty", Bytes{}));
    EXPECT_EQ(folder.read("_Empty"), Bytes{}) << "an empty blob is not a missing one";

    EXPECT_EQ(listing(folder.root()), (std::vector<std::string>{"_Avatar", "_Empty"}))
        << "no temporary files left";
    EXPECT_EQ(err.str(), "");
}

TEST(DataFolder, ANameThatIsNotAPlainFileNameIsRefused) {
    TempDir dir;
    const fs::path root = dir / "data";
    fs::create_directories(root / "sub");
    // This file really exists beside root, so a name that got out of the folder would make read
    // and exists succeed instead of just finding nothing.
    writeFile(dir / "secret", "outside the folder");
    std::ostringstream err;
    DataFolder folder(root, err);
    const Bytes bytes = {1, 2, 3};

    // Two adjacent dots are refused even inside a name, as in x..y, while single dots pass in the
    // second list. Backslashes are refused although POSIX allows them in file names. The explicit
    // length 17 keeps the embedded zero byte: 7 for _Avatar, 1 for the zero and 9 for ../secret.
    // Without it the string would stop at _Avatar, which is an accepted name.
    const std::string refused[] = {"",
                                   ".",
                                   "..",
                                   "../secret",
                                   "sub/../../secret",
                                   "sub/x",
                                   (dir / "secret").string(),
                                   "/etc/passwd",
                                   "..\\secret",
                                   "sub\\x",
                                   "x..y",
                                   "trailing..",
                                   std::string("_Avatar\0../secret", 17),
                                   std::string("\0", 1)};
    for (const std::string& name : refused) {
        // PrintToString quotes and escapes, so the empty name and the names with a zero byte stay
        // readable in a failure.
        SCOPED_TRACE(::testing::PrintToString(name));
        EXPECT_FALSE(DataFolder::isSafeName(name));
        EXPECT_FALSE(folder.write(name, bytes));
        EXPECT_EQ(folder.read(name), std::nullopt);
        EXPECT_FALSE(folder.exists(name));
    }
    EXPECT_EQ(readFile(dir / "secret"), "outside the folder");
    EXPECT_EQ(listing(root), std::vector<std::string>{"sub"}) << "nothing written by a refused name";
    // The parent of sub/x exists, so an unchecked write of that name would have shown up here.
    EXPECT_EQ(listing(root / "sub"), std::vector<std::string>{});
    EXPECT_EQ(err.str(), "") << "refusing is not a disk failure";

    const std::string accepted[] = {"_Avatar", "PlayFab123_Avatar", "a.b",
                                    ".hidden", "name with spaces",  "Grüße"};
    for (const std::string& name : accepted) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(DataFolder::isSafeName(name));
        ASSERT_TRUE(folder.write(name, bytes));
        EXPECT_EQ(folder.read(name), bytes);
        // The blob lies directly under root with its name unchanged, neither encoded nor in a
        // subfolder.
        EXPECT_TRUE(fs::is_regular_file(root / name));
    }
}

TEST(DataFolder, AFolderEntryIsNotABlob) {
    TempDir dir;
    fs::create_directories(dir / "sub");
    std::ostringstream err;
    DataFolder folder(dir.path(), err);
    EXPECT_FALSE(folder.exists("sub"));
    EXPECT_EQ(folder.read("sub"), std::nullopt);
    EXPECT_FALSE(folder.write("sub", Bytes{1})) << "a folder is never replaced by a blob";
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    // The name itself is valid, so the failed write is reported, unlike a refused name. The one
    // line also shows that exists and read stayed silent.
    EXPECT_EQ(lines(err).size(), 1u) << err.str();
}

TEST(DataFolder, AFolderThatCannotBeWrittenSaysSoOnceAndWritesFail) {
    TempDir dir;
    writeFile(dir / "file", "in the way");
    std::ostringstream err;
    // A regular file stands where a parent folder is needed, so the folder cannot be created,
    // whatever the user's permissions.
    DataFolder folder(dir / "file" / "astrobrick", err);
    EXPECT_FALSE(folder.write("_Avatar", Bytes{1, 2}));
    EXPECT_FALSE(folder.write("_Other", Bytes{3}));
    EXPECT_EQ(folder.read("_Avatar"), std::nullopt);
    const auto said = lines(err);
    // Two writes of different names failed, yet there is one line: the report belongs to the
    // folder, not to each blob.
    ASSERT_EQ(said.size(), 1u) << err.str();
    EXPECT_NE(said[0].find((dir / "file" / "astrobrick").string()), std::string::npos) << said[0];
    EXPECT_EQ(readFile(dir / "file"), "in the way");
}

TEST(DataFolder, StaleTemporariesOfOurOwnAreRemovedAndNothingElse) {
    TempDir dir;
    std::ostringstream err;
    DataFolder folder(dir.path(), err);
    writeFile(dir / ".astro-tmp-Ab12Cd", "left by a killed write");
    writeFile(dir / ".astro-tmp-InUse1", "a write going on right now");
    writeFile(dir / "astro-tmp-Lookalike", "not our name");
    writeFile(dir / "_Avatar", "a blob");
    fs::create_directory(dir / ".astro-tmp-Folder");
    // A live writer holds the lock on its temporary file until the rename.
    const int inUse = ::open((dir / ".astro-tmp-InUse1").c_str(), O_RDONLY);
    // flock belongs to the open file description, so a lock taken here also blocks an attempt made
    // through another open in this same process. Read-only access is enough for an exclusive
    // flock.
    ASSERT_GE(inUse, 0);
    ASSERT_EQ(::flock(inUse, LOCK_EX), 0);

    // Only Ab12Cd counts: InUse1 is locked, Folder is a directory and Lookalike lacks the leading
    // dot.
    EXPECT_EQ(folder.removeStaleTemporaries(), 1u);
    ::close(inUse);
    EXPECT_EQ(listing(dir.path()), (std::vector<std::string>{".astro-tmp-Folder", ".astro-tmp-InUse1",
                                                             "_Avatar", "astro-tmp-Lookalike"}));
}

TEST(DataFolder, ANamedPipeUnderABlobsNameReadsAsNothingWithoutWaiting) {
    TempDir dir;
    std::ostringstream err;
    DataFolder folder(dir.path(), err);
    // Nobody opens the writing end, so an ordinary blocking open for reading would hang the test
    // here.
    ASSERT_EQ(::mkfifo((dir / "_Avatar").c_str(), 0600), 0);
    EXPECT_EQ(folder.read("_Avatar"), std::nullopt);
    EXPECT_FALSE(folder.exists("_Avatar"));
}

TEST(DataFolder, DefaultFolderFollowsAbsoluteXdgThenAbsoluteHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/astrobrick"},
        {nullptr, "/home/p", "/home/p/.local/share/astrobrick"},
        {"", "/home/p", "/home/p/.local/share/astrobrick"},
        {"relative/data", "/home/p", "/home/p/.local/share/astrobrick"},  // the XDG rules say ignore it
        {"/x/data", nullptr, "/x/data/astrobrick"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {nullptr, "relative/home", ""},  // like a relative XDG_DATA_HOME: never under the current folder
        {"relative/data", ".", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        // Both names are in the map for each case, and an unset variable is one with a null value.
        // The lookup therefore hands back null for it, as getenv does.
        const std::map<std::string, const char*> env = {{"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}};
        const auto lookup = [&env](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second;
        };
        // An empty expected path means that neither variable gave an absolute folder.
        EXPECT_EQ(engine::defaultDataDir(lookup), fs::path(c.expected));
    }
}

}  // namespace
