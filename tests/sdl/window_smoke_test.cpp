// Smoke test of the real program under a virtual display: a level starts, scripted drags move the bat, a
// release launches the ball, and nothing crashes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int CountLines(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

TEST(WindowSmoke, ScriptedDragsAndAReleaseLaunchTheBall) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed, so there is no virtual display to open the window on";
    }
    const std::filesystem::path exe = std::filesystem::path(ASTRO_BINARY_DIR) / "astrobrick";
    ASSERT_TRUE(std::filesystem::exists(exe)) << exe;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("astro_smoke_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path events = dir / "events.jsonl";
    const std::filesystem::path log = dir / "out.txt";
    const std::filesystem::path shot = dir / "shot.png";

    // Level 12 has no tip and no introduction, so play begins about a second in; the built-in script
    // drags from 1.8 s and lets go at 3.0 s.
    // Under the leak checker, D-Bus (opened by SDL's video start-up) keeps a buffer that SDL 2.26 never
    // asks it to free; only that library is excused.
    const std::filesystem::path suppressions = dir / "lsan.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    const std::string command =
        "LSAN_OPTIONS=suppressions=" + suppressions.string() + " xvfb-run -a -s '-screen 0 1080x1920x24' " +
        exe.string() + " --level 12 --smoke --mute --software --width 360 --height 576 --window-seconds 5" +
        " --data-dir " + (dir / "data").string() + " --events " + events.string() + " --screenshot " +
        shot.string() + " --screenshot-at 4.5 > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << ReadFile(log);
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(log);

    const std::string stream = ReadFile(events);
    ASSERT_FALSE(stream.empty()) << ReadFile(log);
    EXPECT_EQ(CountLines(stream, "\"type\":\"level_started\""), 1) << stream;
    EXPECT_GE(CountLines(stream, "\"state\":\"RUNNING\""), 1) << stream;
    // A held ball never touches a brick or the ground: any hit or loss means the release launched it.
    const int hits =
        CountLines(stream, "\"type\":\"brick_hit\"") + CountLines(stream, "\"type\":\"brick_broken\"");
    const int losses = CountLines(stream, "\"type\":\"ball_lost\"");
    EXPECT_GT(hits + losses, 0) << stream;
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove_all(dir);
}

}  // namespace
