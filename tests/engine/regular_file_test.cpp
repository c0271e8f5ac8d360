// readRegularFile: what it refuses (and why) before it would block or fill the memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/regular_file.hpp"
#include "tests/engine/prefs_test_support.hpp"

namespace {

namespace fs = std::filesystem;
using prefs_test::TempDir;
using prefs_test::writeFile;

TEST(RegularFile, OnlyRegularFilesUpToTheCapAreRead) {
    TempDir dir;
    writeFile(dir / "small", "12345");
    writeFile(dir / "big", std::string(4097, 'x'));
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(dir / "small", dir / "link");
    // The big file is one byte over the cap of 4096. Reading the pipe would wait for a writer, and
    // /dev/zero never ends, so both must be refused by kind before any reading.
    const std::pair<fs::path, std::string_view> kRefused[] = {
        {dir / "big", "it is larger than 4 KiB"},
        {dir / "pipe", "it is a named pipe, not a regular file"},
        {"/dev/zero", "it is a character device, not a regular file"},
        {dir.path(), "it is a folder, not a regular file"},
        {dir / "missing", "No such file or directory"},
    };
    for (const auto& [path, why] : kRefused) {
        // A refusal must leave the caller's text alone and fill in just the reason.
        std::string text = "untouched";
        std::string reason;
        EXPECT_FALSE(engine::readRegularFile(path, 4096, text, reason)) << path;
        EXPECT_EQ(reason, why) << path;
        EXPECT_EQ(text, "untouched");
    }
    for (const fs::path& path : {dir / "small", dir / "link"}) {
        std::string text;
        std::string reason;
        // The cap equals the file's five bytes, so a file of exactly the cap is accepted. The link
        // is followed to its target.
        EXPECT_TRUE(engine::readRegularFile(path, 5, text, reason)) << reason;
        EXPECT_EQ(text, "12345");
    }
    // The empty answer covers regular files, links to them and missing paths alike, so it does not
    // prove that a file exists.
    EXPECT_EQ(engine::nonRegularKind(dir / "pipe"), "a named pipe");
    EXPECT_EQ(engine::nonRegularKind(dir / "link"), "");
    EXPECT_EQ(engine::nonRegularKind(dir / "missing"), "");
}

}  // namespace
