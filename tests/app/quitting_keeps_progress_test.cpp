// Quitting the program, by the quit dialog, by SIGTERM or SIGHUP, or by losing the display, writes the
// store: a level chosen with "next" after a win (which the won sequence's own save does not cover) is
// current at the next launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <sys/stat.h>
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

    /// Starts the program, headless unless `display` names an X display; returns its process id.
    pid_t Start(const std::string& press, const std::string& display = "") {
        const std::string exe = (fs::path(ASTRO_BINARY_DIR) / "astrobrick").string();
        const std::string data = (dir / "data").string();
        const std::string events = (dir / "events.jsonl").string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            const std::string out = (dir / "out.txt").string();
            std::freopen(out.c_str(), "w", stdout);
            std::freopen((dir / "err.txt").c_str(), "w", stderr);
            if (!display.empty()) {
                // Under the leak checker, D-Bus (opened by SDL's video start-up) keeps a buffer that SDL
                // 2.26 never asks it to free; only that library is excused.
                const std::string suppressions = (dir / "lsan.supp").string();
                std::ofstream(suppressions) << "leak:libdbus-1.so\n";
                setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + suppressions).c_str(), 1);
                setenv("DISPLAY", display.c_str(), 1);
                unsetenv("SDL_VIDEODRIVER");
                ::execl(exe.c_str(), exe.c_str(), "--software", "--mute", "--width", "180", "--height", "288",
                        "--autoplay", "--ads", "none", "--data-dir", data.c_str(), "--events", events.c_str(),
                        "--press", press.c_str(), static_cast<char*>(nullptr));
                ::_exit(127);
            }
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

    // Waits until "next" was pressed after the won level, as the event file shows. A window plays level 1 in
    // real time, some 25 s with the won dialog, and longer under the sanitizers on a busy machine: the limit
    // is only for a run that never gets there.
    [[nodiscard]] bool NextChosen() const {
        const fs::path events = dir / "events.jsonl";
        for (int i = 0; i < 2400; ++i) {
            if (ReadFile(events).find("\"name\":\"MessageNext\"") != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    fs::path dir;
};

TEST_F(Quitting, TheQuitDialogSavesTheStore) {
    const pid_t pid = Start("ButtonLevel1,ButtonPlay,ButtonNext,ButtonClose,wait:0.5,back,ButtonQuit");
    ASSERT_EQ(Wait(pid), 0) << ReadFile(dir / "out.txt");
    EXPECT_NE(ReadFile(dir / "out.txt").find("quit"), std::string::npos) << ReadFile(dir / "out.txt");
    EXPECT_EQ(StoredCurrentLevel(), 2);
}

TEST_F(Quitting, SigtermAndSighupSaveTheStore) {
    // SIGHUP is a closed terminal or an ended desktop session.
    for (const int signal : {SIGTERM, SIGHUP}) {
        fs::remove_all(dir / "data");
        fs::remove(dir / "events.jsonl");
        // The last step waits far longer than the test, so only the signal ends the run; nothing is left to
        // press once Next is chosen (a press not done when the run ends would fail it).
        const pid_t pid = Start("ButtonLevel1,ButtonPlay,ButtonNext,wait:100000");
        ASSERT_TRUE(NextChosen()) << ReadFile(dir / "events.jsonl");
        ::kill(pid, signal);
        EXPECT_EQ(Wait(pid), 0) << signal;
        EXPECT_EQ(StoredCurrentLevel(), 2) << signal;
    }
}

// A named pipe that appears beside the store while the game runs: the won level's save fails at once with
// one line naming it (SQLite would otherwise block reading it as a hot journal), play goes on with the
// progress in memory, and once the pipe is gone the quit's save writes all of it.
TEST_F(Quitting, APipeMadeBesideTheStoreDuringTheRunCostsNoProgress) {
    const fs::path store = dir / "data" / engine::Preferences::kFileName;
    const fs::path pipe = store.string() + "-journal";
    pid_t pid = 0;
    // The first wait keeps the map idle while the pipe is made; the game is held still for the look at its
    // events, and a run that got past the map first (a very slow test machine) is started again. The wait
    // is game time, which a headless run passes many times faster than real time, but much more slowly
    // under the sanitizers on a busy machine: long enough to see the map, short enough for the level to be
    // won well within NextChosen's wait.
    bool madeOnTheMap = false;
    for (int attempt = 0; attempt < 5 && !madeOnTheMap; ++attempt) {
        fs::remove_all(dir / "data");
        fs::remove(dir / "events.jsonl");
        pid = Start("wait:600,ButtonLevel1,ButtonPlay,ButtonNext,wait:100000");
        for (int i = 0;
             i < 2000 && ReadFile(dir / "events.jsonl").find("\"scene\":\"Game\"") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(pid, SIGSTOP);
        madeOnTheMap = fs::exists(store) &&
                       ReadFile(dir / "events.jsonl").find("MessageLevel") == std::string::npos &&
                       ::mkfifo(pipe.c_str(), 0600) == 0;
        ::kill(pid, SIGCONT);
        if (!madeOnTheMap) {
            ::kill(pid, SIGKILL);
            Wait(pid);
        }
    }
    ASSERT_TRUE(madeOnTheMap) << ReadFile(dir / "err.txt");
    const bool chosen = NextChosen();
    const std::string said = ReadFile(dir / "err.txt");
    fs::remove(pipe);
    ::kill(pid, chosen ? SIGTERM : SIGKILL);
    EXPECT_EQ(Wait(pid), 0);
    ASSERT_TRUE(chosen) << said << ReadFile(dir / "events.jsonl");
    const std::string events = ReadFile(dir / "events.jsonl");
    EXPECT_NE(events.find("\"type\":\"level_ending\",\"won\":true"), std::string::npos) << events;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("prefs.db-journal beside it is a named pipe"), std::string::npos) << said;
    EXPECT_NE(said.find("changes are kept in memory"), std::string::npos) << said;
    EXPECT_EQ(StoredCurrentLevel(), 2);
}

TEST_F(Quitting, ALostDisplaySavesTheStoreAndClosesTheEventFile) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    // A display of its own, which the test then takes away as a crashed or ended X session would.
    const std::string display = ":" + std::to_string(200 + ::getpid() % 700);
    const pid_t server = ::fork();
    if (server == 0) {
        std::freopen("/dev/null", "w", stderr);
        ::execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "400x600x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
    for (int i = 0; i < 100 && !fs::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const pid_t pid = Start("ButtonLevel1,ButtonPlay,ButtonNext,wait:100000", display);
    const bool chosen = NextChosen();
    ::kill(server, SIGTERM);
    Wait(server);
    if (!chosen) ::kill(pid, SIGKILL);
    const int status = Wait(pid);
    ASSERT_TRUE(chosen) << ReadFile(dir / "err.txt") << ReadFile(dir / "events.jsonl");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ReadFile(dir / "err.txt"),
              "astrobrick: the connection to the display was lost; the game saved and quit\n");
    EXPECT_EQ(StoredCurrentLevel(), 2);
    // Closed whole: the last event line is complete.
    const std::string events = ReadFile(dir / "events.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), '\n');
}

}  // namespace
