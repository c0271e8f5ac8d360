// Smoke tests of the real program under a virtual display: a level starts, scripted drags move the bat, a
// release launches the ball, losing the focus pauses the game, and nothing crashes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// The game time ("t") of the event line that contains position `at`.
double GameTime(const std::string& stream, size_t at) {
    const size_t start = stream.rfind("{\"t\":", at);
    return start == std::string::npos ? -1.0 : std::atof(stream.c_str() + start + 5);
}

// Runs astrobrick in a small software-drawn window for `seconds` real seconds on level 12 (no tip, no
// introduction: play begins about a second in) and returns its event stream.
class WindowRun : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
            GTEST_SKIP() << "xvfb-run is not installed, so there is no virtual display to open the window on";
        }
        exe = std::filesystem::path(ASTRO_BINARY_DIR) / "astrobrick";
        ASSERT_TRUE(std::filesystem::exists(exe)) << exe;
        dir = std::filesystem::temp_directory_path() /
              ("astro_smoke_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    std::string Run(const std::string& extra, float seconds) {
        const std::filesystem::path events = dir / "events.jsonl";
        const std::filesystem::path log = dir / "out.txt";
        // Under the leak checker, D-Bus (opened by SDL's video start-up) keeps a buffer that SDL 2.26 never
        // asks it to free; only that library is excused.
        const std::filesystem::path suppressions = dir / "lsan.supp";
        std::ofstream(suppressions) << "leak:libdbus-1.so\n";
        const std::string command =
            "LSAN_OPTIONS=suppressions=" + suppressions.string() +
            " xvfb-run -a -s '-screen 0 1080x1920x24' " + exe.string() +
            " --level 12 --mute --software --width 360 --height 576 --window-seconds " +
            std::to_string(seconds) + " --data-dir " + (dir / "data").string() + " --events " +
            events.string() + " " + extra + " > " + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        output = ReadFile(log);
        EXPECT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << output;
        return ReadFile(events);
    }

    std::filesystem::path exe;
    std::filesystem::path dir;
    std::string output;
};

TEST_F(WindowRun, ScriptedDragsAndAReleaseLaunchTheBall) {
    const std::filesystem::path shot = dir / "shot.png";
    // The built-in script drags from 1.8 s and lets go at 3.0 s (times of the frames the game saw, so a slow
    // machine stays in step); three more seconds give the ball time to meet a brick or the ground.
    const std::string stream = Run("--smoke --screenshot " + shot.string() + " --screenshot-at 5.5", 6.f);
    ASSERT_FALSE(stream.empty()) << output;
    EXPECT_EQ(Count(stream, "\"type\":\"level_started\""), 1) << stream;
    EXPECT_GE(Count(stream, "\"state\":\"RUNNING\""), 1) << stream;
    EXPECT_GE(Count(stream, "\"type\":\"ball_released\""), 1) << stream;
    // A held ball never touches a brick or the ground: any hit or loss means the release launched it.
    const int hits = Count(stream, "\"type\":\"brick_hit\"") + Count(stream, "\"type\":\"brick_broken\"");
    EXPECT_GT(hits + Count(stream, "\"type\":\"ball_lost\""), 0) << stream;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(WindowRun, LosingTheFocusPausesARunningLevel) {
    std::ofstream(dir / "focus.txt") << "3.0 focus-lost\n";
    const std::string stream = Run("--autoplay --script " + (dir / "focus.txt").string(), 4.5f);
    const size_t running = stream.find("\"state\":\"RUNNING\"");
    ASSERT_NE(running, std::string::npos) << stream;
    // Once the pause message is in place (0.3 s) the game clock stands still: nothing happens after it.
    const size_t paused = stream.find("\"state\":\"PAUSED\"", running);
    ASSERT_NE(paused, std::string::npos);
    const double pausedAt = GameTime(stream, paused);
    const double lastAt = GameTime(stream, stream.find_last_of('{'));
    EXPECT_GT(pausedAt, 1.5);
    EXPECT_LT(lastAt, pausedAt + 0.5) << stream;
}

}  // namespace
