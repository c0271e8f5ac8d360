// Smoke tests of the real program under a virtual display: a level starts, scripted drags move the bat, a
// release launches the ball, losing the focus or tapping the pause icon pauses the game (a press on it is
// never the bat's), the sound reaches the output, and nothing crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/virtual_display.hpp"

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
        if (!astro_test::HaveVirtualDisplay()) {
            GTEST_SKIP() << "Xvfb is not installed, so there is no virtual display to open the window on";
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

    // `environment` goes before the command (for example an OpenAL configuration); without `sound` the
    // program runs with --mute.
    std::string Run(const std::string& extra, float seconds, bool sound = false,
                    const std::string& environment = "", const std::string& start = "--level 12") {
        const std::filesystem::path events = dir / "events.jsonl";
        const std::filesystem::path log = dir / "out.txt";
        // Under the leak checker, D-Bus (opened by SDL's video start-up) keeps a buffer that SDL 2.26 never
        // asks it to free; only that library is excused.
        const std::filesystem::path suppressions = dir / "lsan.supp";
        std::ofstream(suppressions) << "leak:libdbus-1.so\n";
        const std::string command =
            environment + " LSAN_OPTIONS=suppressions=" + suppressions.string() + " " +
            astro_test::VirtualDisplay("1080x1920x24") + " " + wrapper + " " + exe.string() + " " + start +
            " " + (sound ? "" : "--mute ") + "--software --width 360 --height 576 --window-seconds " +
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
    std::string wrapper;  // words before the program, on its display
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

// Each frame sends only the parts it drew: what the display shows must still be every pixel drawn, with the
// ball, bat, pop-ups and counters moving.
void ExpectEveryPixelShown(const std::string& stream, const std::string& output) {
    EXPECT_GE(Count(stream, "\"type\":\"brick_hit\"") + Count(stream, "\"type\":\"brick_broken\""), 1)
        << stream;
    int checks = 0, differing = -1, unread = -1;
    long most = -1;
    const size_t at = output.find("present checks: ");
    ASSERT_NE(at, std::string::npos) << output;
    ASSERT_EQ(
        std::sscanf(output.c_str() + at,
                    "present checks: %d, %d of them with pixels shown otherwise than drawn (at most %ld), "
                    "%d could not",
                    &checks, &differing, &most, &unread),
        4)
        << output;
    EXPECT_GE(checks, 4) << output;
    EXPECT_EQ(differing, 0) << output;
    EXPECT_EQ(unread, 0) << output;
}

TEST_F(WindowRun, TheDisplayShowsEveryPixelDrawnWhileTheBotPlays) {
    const std::string stream = Run("--autoplay --check-present 1.5", 7.f);
    ExpectEveryPixelShown(stream, output);
}

// A server that falls behind (a busy machine) must still be sent every part: an image shared with it must
// not be written again before it has read it.
TEST_F(WindowRun, TheDisplayShowsEveryPixelDrawnWhenTheServerKeepsFallingBehind) {
    wrapper = "bash " ASTRO_SOURCE_DIR "/tools/stall_server.sh";
    const std::string stream = Run("--autoplay --check-present 1.5", 7.f);
    ExpectEveryPixelShown(stream, output);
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

// A reset graphics device takes every texture with it; the art is painted again and play goes on.
TEST_F(WindowRun, AfterTheRenderersDeviceIsResetTheArtIsPaintedAgain) {
    std::ofstream(dir / "reset.txt") << "1.0 device-reset\n";
    const std::string stream =
        Run("--autoplay --startup-report --script " + (dir / "reset.txt").string(), 8.f);
    EXPECT_EQ(Count(output, "art repainted"), 1) << output;
    const size_t running = stream.find("\"state\":\"RUNNING\"");
    ASSERT_NE(running, std::string::npos) << stream;
    EXPECT_GT(GameTime(stream, stream.find_last_of('{')), 2.5) << stream;
}

TEST_F(WindowRun, AGestureThatStartsOnThePauseIconIsNeverThePlayers) {
    // The icon sits at canvas (460, 790): 0.926 across and 0.043 down the 1.6 window. First a press on it
    // slides off and lets go over the field (no pause, and the held ball must not launch), then a tap.
    std::ofstream(dir / "pause.txt") << "2.0 down 0.926 0.043\n2.1 move 0.5 0.8\n2.3 up 0.5 0.8\n"
                                     << "2.6 down 0.926 0.043\n2.7 up 0.926 0.043\n";
    const std::string stream = Run("--script " + (dir / "pause.txt").string(), 3.2f);
    const size_t running = stream.find("\"state\":\"RUNNING\"");
    ASSERT_NE(running, std::string::npos) << stream;
    const size_t paused = stream.find("\"state\":\"PAUSED\"", running);
    ASSERT_NE(paused, std::string::npos) << stream;
    EXPECT_GT(GameTime(stream, paused), 2.5) << stream;
    EXPECT_EQ(Count(stream, "\"type\":\"ball_released\""), 0) << stream;
}

// The bot plays, yet a player's tap on the pause icon (a real pointer event) still pauses.
TEST_F(WindowRun, ATapOnThePauseIconPausesALevelTheBotPlays) {
    const std::string stream = Run("--autoplay --press wait:2.5,ButtonPause", 5.f);
    const size_t running = stream.find("\"state\":\"RUNNING\"");
    ASSERT_NE(running, std::string::npos) << stream;
    EXPECT_NE(stream.find("\"state\":\"PAUSED\"", running), std::string::npos) << stream;
}

// The whole way a player goes, by real pointer events at the controls' places: a level button on the map,
// play, the tips, pause and end, the lost dialog closed (an ended level brings no interstitial), then the
// back key and the quit dialog, which ends the program.
TEST_F(WindowRun, APlayerGoesFromTheMapThroughALevelAndQuitsByTheQuitDialog) {
    const std::string stream =
        Run("--press "
            "ButtonLevel1,ButtonPlay,ButtonClose,ButtonClose,wait:1,ButtonPause,ButtonLevelEnd,ButtonClose,"
            "wait:0.5,back,ButtonQuit",
            60.f, false, "", "");
    const char* order[] = {"\"scene\":\"Game\"",      "\"name\":\"MessageLevel\"", "\"name\":\"MessagePlay\"",
                           "\"state\":\"RUNNING\"",   "\"state\":\"PAUSED\"",      "\"name\":\"MessageLost\"",
                           "\"name\":\"MessageQuit\""};
    size_t at = 0;
    for (const char* step : order) {
        const size_t found = stream.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << " missing or out of order in\n" << stream;
        at = found;
    }
    EXPECT_NE(output.find("astrobrick: quit from the app"), std::string::npos) << output;
}

// From the map through a level the bot wins to the result dialog and its star bursts: the frames of every
// screen on the way, yet the memory stays that of a small game (a burst once took hundreds of MB).
TEST_F(WindowRun, MemoryStaysSmallFromTheMapThroughAWonLevelToItsStars) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's own memory would hide the game's";
#else
    const std::string stream =
        Run("--autoplay --bench-frames 1000", 30.f, false, "", "--press ButtonLevel1,ButtonPlay");
    ASSERT_NE(stream.find("\"type\":\"result\""), std::string::npos) << "the level was not won in time";
    const size_t at = output.find("peak RSS ");
    ASSERT_NE(at, std::string::npos) << output;
    const double peakMb = std::atof(output.c_str() + at + 9);
    EXPECT_GT(peakMb, 0.0) << output;
    EXPECT_LT(peakMb, 100.0) << output;
#endif
}

// OpenAL Soft's wave-file output stands in for a sound card: what the game plays is what lands in the file.
TEST_F(WindowRun, MusicAndEffectsReachTheSoundOutput) {
    const std::filesystem::path wav = dir / "heard.wav";
    const std::filesystem::path conf = dir / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << wav.string() << "\n";
    Run("--autoplay", 5.f, true, "ALSOFT_CONF=" + conf.string());
    const std::string bytes = ReadFile(wav);
    ASSERT_GT(bytes.size(), 44u) << output;
    // The wave writer puts 32-bit float samples (or 16-bit integers) after a "data" chunk header.
    const size_t data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);
    const size_t fmt = bytes.find("fmt ");
    ASSERT_NE(fmt, std::string::npos);
    uint16_t bitsPerSample = 0;
    std::memcpy(&bitsPerSample, bytes.data() + fmt + 8 + 14, sizeof bitsPerSample);
    ASSERT_TRUE(bitsPerSample == 32 || bitsPerSample == 16) << bitsPerSample;
    const size_t first = data + 8;
    const size_t width = bitsPerSample / 8;
    const size_t count = (bytes.size() - first) / width;
    ASSERT_GT(count, 44100u) << "under a second of sound";
    double sum = 0.0;
    double peak = 0.0;
    for (size_t i = 0; i < count; ++i) {
        double v = 0.0;
        if (width == 4) {
            float f = 0.f;
            std::memcpy(&f, bytes.data() + first + i * 4, 4);
            v = f;
        } else {
            int16_t n = 0;
            std::memcpy(&n, bytes.data() + first + i * 2, 2);
            v = n / 32768.0;
        }
        sum += v * v;
        peak = std::max(peak, std::fabs(v));
    }
    const double rms = std::sqrt(sum / static_cast<double>(count));
    EXPECT_GT(rms, 0.003) << "the output is silent";
    EXPECT_LE(peak, 1.0) << "the mix clips";
}

// The map at rest with the renderer the program picks itself: the start-up report says which and why, and
// once the screen is still almost no frame is drawn or presented.
TEST_F(WindowRun, TheMapAtRestIsHardlyRedrawnAndTheRendererSaysWhyItWasChosen) {
    const std::filesystem::path log = dir / "out.txt";
    // As in Run(): D-Bus keeps a buffer SDL 2.26 never frees; only that library is excused from the leak
    // check.
    const std::filesystem::path suppressions = dir / "lsan.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    const std::string command = "LSAN_OPTIONS=suppressions=" + suppressions.string() + " " +
                                astro_test::VirtualDisplay("1080x1920x24") + " " + exe.string() +
                                " --mute --startup-report --width 270 --height 432 --bench-frames 120" +
                                " --data-dir " + (dir / "data").string() + " > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    output = ReadFile(log);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    const size_t line = output.find("astrobrick: renderer ");
    ASSERT_NE(line, std::string::npos) << output;
    const std::string renderer = output.substr(line, output.find('\n', line) - line);
    EXPECT_NE(renderer.find(" ("), std::string::npos) << "no reason given: " << renderer;
    if (!std::filesystem::exists("/dev/dri") && !std::filesystem::exists("/dev/nvidia0")) {
        EXPECT_NE(renderer.find("renderer software"), std::string::npos) << renderer;
    }
    const size_t figures = output.find("frames drawn");
    ASSERT_NE(figures, std::string::npos) << output;
    const size_t comma = output.rfind(", ", figures);
    const int drawn = std::atoi(output.c_str() + comma + 2);
    EXPECT_LT(drawn, 12) << "of 120 frames at rest: " << output;
}

// Under Xvfb there is no window manager: F11 must still go fullscreen, and a second F11 must bring back the
// window as it was (its size is what the screenshot reads).
TEST_F(WindowRun, WithoutAWindowManagerF11GoesFullscreenAndASecondF11BringsTheWindowBack) {
    for (const bool twice : {false, true}) {
        const std::filesystem::path keys = dir / "f11.txt";
        std::ofstream(keys) << "1.0 key F11\n" << (twice ? "2.0 key F11\n" : "");
        const std::filesystem::path shot = dir / "f11.png";
        const std::filesystem::path log = dir / "f11.log";
        const std::string command = astro_test::VirtualDisplay("1280x1024x24") + " " + exe.string() +
                                    " --mute --width 540 --height 864 --script " + keys.string() +
                                    " --screenshot " + shot.string() +
                                    " --screenshot-at 3 --window-seconds 3.5 --data-dir " +
                                    (dir / "f11data").string() + " > " + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(log);
        // A PNG's width and height are the big-endian words at bytes 16 and 20.
        const std::string png = ReadFile(shot);
        ASSERT_GT(png.size(), 24u);
        auto word = [&](size_t at) {
            return (static_cast<uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
                   (static_cast<uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16) |
                   (static_cast<uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8) |
                   static_cast<uint32_t>(static_cast<unsigned char>(png[at + 3]));
        };
        if (twice) {
            EXPECT_EQ(word(16), 540u) << "the window came back";
            EXPECT_EQ(word(20), 864u);
        } else {
            EXPECT_EQ(word(16), 1280u) << "fullscreen fills the screen";
            EXPECT_EQ(word(20), 1024u);
        }
        std::filesystem::remove_all(dir / "f11data");
    }
}

TEST_F(WindowRun, AnUnknownRendererIsRefusedWithTheChoices) {
    const std::filesystem::path log = dir / "out.txt";
    const std::string command = exe.string() + " --renderer vulkan > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    output = ReadFile(log);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << output;
    EXPECT_NE(output.find("use auto, gpu or software"), std::string::npos) << output;
}

}  // namespace

// Keys only, no pointer event at all: the map's focus to level 1, its play dialog, the two openings, steering
// and a launch on the keys, pause and resume by P, pause by Escape, the pause message's END by the arrows,
// the lost dialog closed by the back key, then the back key again and the quit dialog's QUIT by the arrows.
TEST_F(WindowRun, AKeyboardPlayerGoesFromTheMapThroughALevelAndQuits) {
    std::ofstream(dir / "keys.txt")
        << "# first Return shows the focus (level 1), the next ones press\n"
        << "2.0 key Return\n2.4 key Return\n3.4 key Return\n"
        << "5.0 key Return\n6.0 key Return\n"
        << "7.5 keydown Right\n8.1 keyup Right\n8.2 keydown A\n8.5 keyup A\n"
        << "8.7 key Space\n"
        << "9.5 key P\n10.5 key P\n11.5 key Escape\n12.3 key Left\n12.6 key Return\n"
        << "16.5 key Escape\n"
        << "19.5 key Escape\n21.5 key Right\n22.0 key Return\n";
    const std::string stream = Run("--script " + (dir / "keys.txt").string(), 40.f, false, "", "");
    const char* order[] = {"\"name\":\"MessageLevel\"",  "\"name\":\"MessagePlay\"",
                           "\"state\":\"RUNNING\"",      "\"type\":\"ball_released\"",
                           "\"state\":\"PAUSED\"",       "\"state\":\"RUNNING\"",
                           "\"state\":\"PAUSED\"",       "\"name\":\"MessageLost\"",
                           "\"type\":\"dialog_closed\"", "\"name\":\"MessageQuit\""};
    size_t at = 0;
    for (const char* step : order) {
        const size_t found = stream.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << " missing or out of order in\n" << stream;
        at = found;
    }
    EXPECT_EQ(stream.find("\"type\":\"advert_shown\""), std::string::npos) << "no card after an ended level";
    EXPECT_NE(output.find("astrobrick: quit from the app"), std::string::npos) << output;
}

// A gamepad only, through SDL's controller events: the D-pad and A launch, Start pauses and resumes, and
// pulling out the pad in use pauses as a lost focus does.
TEST_F(WindowRun, APadPlayerSteersLaunchesAndPausesAndUnpluggingThePadPauses) {
    std::ofstream(dir / "pad.txt") << "2.0 paddown dpright\n2.4 padup dpright\n2.5 pad a\n"
                                   << "3.0 pad start\n3.6 pad start\n4.2 pad dpleft\n4.3 pad-unplug\n";
    const std::string stream = Run("--script " + (dir / "pad.txt").string(), 5.2f);
    const char* order[] = {"\"state\":\"RUNNING\"", "\"type\":\"ball_released\"", "\"state\":\"PAUSED\"",
                           "\"state\":\"RUNNING\"", "\"state\":\"PAUSED\""};
    size_t at = 0;
    for (const char* step : order) {
        const size_t found = stream.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << " missing or out of order in\n" << stream;
        at = found;
    }
    // The level opens paused; then Start, then the unplugging: the D-pad tap only steers.
    EXPECT_EQ(Count(stream, "\"state\":\"PAUSED\""), 3) << stream;
}

// The consent question answered by keys alone: the first key shows the focus on "yes", Right moves it to
// "no", Return answers.
TEST_F(WindowRun, TheConsentQuestionIsAnsweredByKeys) {
    std::ofstream(dir / "consent.txt") << "1.0 key Tab\n1.3 key Right\n1.6 key Return\n";
    const std::string stream = Run("--script " + (dir / "consent.txt").string(), 3.f, false, "", "--lang de");
    EXPECT_NE(stream.find("\"asked\":true"), std::string::npos) << stream;
    const size_t answer = stream.find("\"type\":\"consent_answer\",\"answer\":\"No\"");
    ASSERT_NE(answer, std::string::npos) << stream;
    EXPECT_NE(stream.find("\"scene\":\"Game\"", answer), std::string::npos) << stream;
}
