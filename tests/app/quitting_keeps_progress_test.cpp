// Quitting the program, by the quit dialog or by SIGTERM, writes the store: a level chosen with "next"
// after a win (which the won sequence's own save does not cover) is current at the next launch.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/preferences.hpp"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Quitting : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("astro_quit_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Starts the headless program; returns its process id.
    pid_t Start(const std::string& press) {
        const std::string exe = (fs::path(ASTRO_BINARY_DIR) / "astrobrick").string();
        const std::string data = (dir / "data").string();
        const std::string events = (dir / "events.jsonl").string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            const std::string out = (dir / "out.txt").string();
            std::freopen(out.c_str(), "w", stdout);
            ::execl(exe.c_str(), exe.c_str(), "--headless", "--autoplay", "--ads", "none", "--seconds", "0",
                    "--data-dir", data.c_str(), "--events", events.c_str(), "--press", press.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
    static int Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    [[nodiscard]] int StoredCurrentLevel() const {
        engine::Preferences prefs =
            engine::Preferences::open(dir / "data" / engine::Preferences::kFileName, std::cerr);
        // Progress keys carry the per-user prefix, empty for a player who never logged in.
        return prefs.getInt("_CurrentLevel", 0);
    }

    fs::path dir;
};

TEST_F(Quitting, TheQuitDialogSavesTheStore) {
    const pid_t pid = Start("ButtonLevel1,ButtonPlay,ButtonNext,ButtonClose,wait:0.5,back,ButtonQuit");
    ASSERT_EQ(Wait(pid), 0) << ReadFile(dir / "out.txt");
    EXPECT_NE(ReadFile(dir / "out.txt").find("quit"), std::string::npos) << ReadFile(dir / "out.txt");
    EXPECT_EQ(StoredCurrentLevel(), 2);
}

TEST_F(Quitting, SigtermSavesTheStore) {
    // The last step waits far longer than the test, so only the signal ends the run.
    const pid_t pid = Start("ButtonLevel1,ButtonPlay,ButtonNext,ButtonClose,wait:100000");
    const fs::path events = dir / "events.jsonl";
    bool chosen = false;
    for (int i = 0; i < 600 && !chosen; ++i) {
        chosen = ReadFile(events).find("\"name\":\"MessageNext\"") != std::string::npos;
        if (!chosen) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(chosen) << ReadFile(events);
    ::kill(pid, SIGTERM);
    EXPECT_EQ(Wait(pid), 0);
    EXPECT_EQ(StoredCurrentLevel(), 2);
}

}  // namespace
