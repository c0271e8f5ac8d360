// What the window shows from its very first picture at start-up: the splash, then the map as the player's
// progress and settings have it, and nothing in between. The pictures are read back from the X server by
// astro-frame-watch while the game starts beside it on the same virtual display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/virtual_display.hpp"

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    [[nodiscard]] const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
    }
};

bool ReadPpm(const std::filesystem::path& path, Picture& out) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int top = 0;
    in >> magic >> out.width >> out.height >> top;
    in.get();
    if (magic != "P6" || top != 255 || out.width <= 0 || out.height <= 0) return false;
    out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3);
    in.read(reinterpret_cast<char*>(out.rgb.data()), static_cast<std::streamsize>(out.rgb.size()));
    return static_cast<size_t>(in.gcount()) == out.rgb.size();
}

// The map's middle band: below the top panel's slide, above the banner.
int BandTop(const Picture& p) {
    return p.height / 5;
}
int BandBottom(const Picture& p) {
    return p.height * 85 / 100;
}

// A row of the splash: a plain dark ground with white words.
bool PlainRow(const Picture& picture, int y) {
    int plain = 0;
    for (int x = 0; x < picture.width; ++x) {
        const unsigned char* p = picture.at(x, y);
        const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
        if (hi < 40 || lo > 200) ++plain;
    }
    return plain * 100 >= picture.width * 85;
}

int PlainRows(const Picture& picture) {
    int n = 0;
    for (int y = BandTop(picture); y < BandBottom(picture); ++y) n += PlainRow(picture, y) ? 1 : 0;
    return n;
}

// The band's rows that look neither as in the map at rest nor as on the splash. A picture torn between two
// frames mixes rows of both, so rows are judged one by one.
int OtherRows(const Picture& picture, const Picture& rest) {
    int n = 0;
    for (int y = BandTop(picture); y < BandBottom(picture); ++y) {
        int near = 0;
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.at(x, y);
            const unsigned char* r = rest.at(x, y);
            if (std::abs(p[0] - r[0]) <= 40 && std::abs(p[1] - r[1]) <= 40 && std::abs(p[2] - r[2]) <= 40)
                ++near;
        }
        if (near * 100 < picture.width * 95 && !PlainRow(picture, y)) ++n;
    }
    return n;
}

class StartUpFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!astro_test::HaveVirtualDisplay()) GTEST_SKIP() << "Xvfb is not installed: no display to watch";
        game = std::filesystem::path(ASTRO_BINARY_DIR) / "astrobrick";
        watch = std::filesystem::path(ASTRO_BINARY_DIR) / "astro-frame-watch";
        ASSERT_TRUE(std::filesystem::exists(game)) << game;
        if (!std::filesystem::exists(watch)) GTEST_SKIP() << "built without X11: no astro-frame-watch";
        dir = std::filesystem::temp_directory_path() / ("astro_startup_frames_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // Starts a new player's game (sound on, no consent question in English) with the watch beside it and
    // returns the pictures it read, in order, up to the game's closing its window. The game is closed three
    // seconds after its map scene has loaded (its event says when), however long the splash and the loading
    // took: under the sanitizers on a busy machine they last longer than a whole run of the game once did.
    std::vector<Picture> Launch(int n) {
        const std::filesystem::path frames = dir / ("frames" + std::to_string(n));
        const std::filesystem::path log = dir / ("out" + std::to_string(n) + ".txt");
        std::filesystem::create_directories(frames);
        const std::filesystem::path suppressions = dir / "lsan.supp";
        std::ofstream(suppressions) << "leak:libdbus-1.so\n";
        const std::filesystem::path events = dir / ("events" + std::to_string(n) + ".jsonl");
        const std::string inner =
            watch.string() + " " + frames.string() +
            " 90 & LANGUAGE=en LSAN_OPTIONS=suppressions=" + suppressions.string() + " " + game.string() +
            " --mute --width 360 --height 576 --window-seconds 90 --events " + events.string() +
            " --data-dir " + (dir / ("data" + std::to_string(n))).string() + " & G=$!; i=0; until grep -qs " +
            "\"scene_loaded.*\\\"Game\" " + events.string() +
            " || [ $i -ge 600 ]; do sleep 0.1; i=$((i+1)); done; sleep 3; kill $G; wait";
        const std::string command =
            astro_test::VirtualDisplay("800x900x24") + " sh -c '" + inner + "' > " + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(frames)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::vector<Picture> pictures(files.size());
        for (size_t i = 0; i < files.size(); ++i) EXPECT_TRUE(ReadPpm(files[i], pictures[i])) << files[i];
        return pictures;
    }

    std::filesystem::path game, watch, dir;
};

TEST_F(StartUpFrames, EveryPictureIsTheSplashOrTheMapInItsRealState) {
    // The map as built, before its refresh, was shown in about half the launches: three launches.
    for (int n = 1; n <= 3; ++n) {
        const std::vector<Picture> pictures = Launch(n);
        ASSERT_GE(pictures.size(), 3u) << "launch " << n;
        const Picture& rest = pictures.back();
        ASSERT_EQ(rest.width, pictures.front().width);
        ASSERT_EQ(rest.height, pictures.front().height);
        const int band = BandBottom(rest) - BandTop(rest);
        // The watch saw the splash before the map, and the map at rest is no splash.
        EXPECT_GT(PlainRows(pictures.front()), band * 3 / 4)
            << "launch " << n << ": the first picture is no splash";
        EXPECT_LT(PlainRows(rest), band / 4) << "launch " << n << ": the last picture is no map";
        for (size_t i = 0; i < pictures.size(); ++i) {
            const int other = OtherRows(pictures[i], rest);
            EXPECT_LE(other, 20) << "launch " << n << ", picture " << i + 1 << " of " << pictures.size()
                                 << ": " << other << " rows are neither the splash nor the map at rest";
        }
    }
}

}  // namespace
