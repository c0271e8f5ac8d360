// The window program on other set-ups than a 24-bit X server with a sound card: no display at all, a
// renderer asked for in two places, a window that should open as it was left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/preferences.hpp"
#include "tests/support/virtual_display.hpp"
#include "visuals/art/png.hpp"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string err;
};

constexpr const char* kSmall = "--width 180 --height 288";

class Desktop : public ::testing::Test {
  protected:
    void SetUp() override {
        program_ = fs::path(ASTRO_BINARY_DIR) / "astrobrick";
        if (!fs::exists(program_)) GTEST_SKIP() << "astrobrick not built";
        std::string pattern = (fs::temp_directory_path() / "astro-desktop-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "runtime");
        // Under the leak checker, D-Bus (opened by SDL's video start-up) keeps a buffer that SDL 2.26 never
        // asks it to free; only that library is excused. Mesa's GL drivers, which several of these set-ups
        // open, are unloaded before the checker looks, so theirs cannot be told apart by name: where GL
        // runs (`gl`), the leak check is left to the software-drawn window tests.
        std::ofstream(dir_ / "lsan.supp") << "leak:libdbus-1.so\n";
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    // `environment` is put before the command in env's own syntax (-u NAME first, then NAME=value); a run of
    // a second at most, silent, with a data folder of its own. An empty runtime folder keeps a Wayland client
    // library from finding a real compositor.
    // A small window unless `size` says otherwise ("" leaves the size to the game).
    Outcome Run(const std::string& environment, const std::string& args, const std::string& display = "",
                const std::string& size = kSmall, bool gl = false) const {
        const std::string command =
            "env " + environment + " XDG_RUNTIME_DIR=" + (dir_ / "runtime").string() +
            " LSAN_OPTIONS=print_suppressions=0:suppressions=" + (dir_ / "lsan.supp").string() +
            (gl ? " ASAN_OPTIONS=detect_leaks=0" : "") + " timeout 60 " + display + " " + program_.string() +
            " --mute " + size + " --window-seconds 0.5 --data-dir " + (dir_ / "data").string() + " " + args +
            " >/dev/null 2>" + (dir_ / "err").string();
        const int raw = std::system(command.c_str());
        std::ifstream in(dir_ / "err");
        std::stringstream text;
        text << in.rdbuf();
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
    }
    static std::string Line(const std::string& text, const std::string& start) {
        const size_t at = text.find(start);
        return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
    }
    fs::path program_;
    fs::path dir_;
};

TEST_F(Desktop, WithoutADisplayTheGameSaysSoInOneLineAndFails) {
    // SDL would otherwise fall back to its offscreen driver and play unseen.
    for (const char* environment : {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                    "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:7913"}) {
        const Outcome o = Run(environment, "");
        EXPECT_EQ(o.status, 1) << environment << "\n" << o.err;
        EXPECT_EQ(o.err, "astrobrick: no display; use --headless to play without a window\n") << environment;
    }
    // Asked for by name, the offscreen driver is a choice (tests, recordings), not a fallback.
    const Outcome asked = Run("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen", "--software");
    EXPECT_EQ(asked.status, 0) << asked.err;
}

TEST_F(Desktop, TheCommandLinesRendererBeatsSdlRenderDriverAndTheReportSaysWhy) {
    if (!astro_test::HaveVirtualDisplay())
        GTEST_SKIP() << "Xvfb is not installed, so there is no virtual display";
    const std::string xvfb = astro_test::VirtualDisplay("800x600x24");
    struct Case {
        std::string args;
        std::string report;
    };
    const Case kCases[] = {
        {"--renderer software", "astrobrick: renderer software (asked for on the command line)"},
        {"--software", "astrobrick: renderer software (asked for on the command line)"},
        {"", "astrobrick: renderer opengl (SDL_RENDER_DRIVER=opengl)"},
    };
    for (const Case& c : kCases) {
        const Outcome o = Run("-u SDL_VIDEODRIVER SDL_RENDER_DRIVER=opengl", c.args + " --startup-report",
                              xvfb, kSmall, true);
        ASSERT_EQ(o.status, 0) << c.args << "\n" << o.err;
        EXPECT_TRUE(Line(o.err, "astrobrick: renderer ").starts_with(c.report)) << c.args << "\n" << o.err;
    }
}

TEST_F(Desktop, TheWindowShowsTheColoursDrawnAtDepths16To30) {
    if (!astro_test::HaveVirtualDisplay())
        GTEST_SKIP() << "Xvfb is not installed, so there is no virtual display";
    // --check-present exits 1 unless the window, read back from the server, shows what was drawn, each
    // channel compared at the visual's own precision: what a player sees, whichever present sent it.
    for (const int depth : {16, 24, 30}) {
        for (const char* present : {"", "--sdl-present"}) {
            const std::string xvfb = astro_test::VirtualDisplay("800x600x" + std::to_string(depth));
            const Outcome o = Run("-u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION",
                                  std::string("--software --check-present 1 --window-seconds 2.5 ") + present,
                                  xvfb, kSmall, depth == 30);
            EXPECT_EQ(o.status, 0) << depth << " " << present << "\n" << o.err;
        }
    }
}

// An X window dump (xwd -root) as 0xRRGGBB pixels; empty when it is not a 24- or 32-bit TrueColor dump.
struct Dump {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;
};
Dump ReadXwd(const std::string& bytes) {
    const auto u32 = [&](size_t at) {
        const auto b = [&](size_t i) {
            return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i]));
        };
        return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
    };
    Dump d;
    if (bytes.size() < 100) return d;
    const uint32_t header = u32(0), lsbFirst = u32(28) == 0, bpp = u32(44), line = u32(48), colours = u32(76);
    const uint32_t w = u32(16), h = u32(20);
    const size_t data = header + static_cast<size_t>(colours) * 12;
    if (bpp != 32 || bytes.size() < data + static_cast<size_t>(line) * h) return d;
    d.width = static_cast<int>(w);
    d.height = static_cast<int>(h);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            const size_t at = data + static_cast<size_t>(y) * line + x * 4;
            const auto b = [&](size_t i) {
                return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i]));
            };
            const uint32_t p = lsbFirst ? b(0) | b(1) << 8 | b(2) << 16 : b(3) | b(2) << 8 | b(1) << 16;
            d.rgb.push_back(p & 0xFFFFFF);
        }
    }
    return d;
}

// Where `shot` (RGBA bytes) lies in `screen`, exactly: the number of its pixels shown there otherwise, at the
// place that matches best (-1 when no place matches its first row's start).
long ShownOtherwise(const Dump& screen, const art::Image& shot) {
    const auto rgb = [&](int x, int y) {
        return shot.rgba[static_cast<size_t>(y * shot.width + x)] & 0xFFFFFF;
    };
    const auto bgr = [](uint32_t p) { return (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF); };
    long best = -1;
    for (int oy = 0; oy + shot.height <= screen.height; ++oy) {
        for (int ox = 0; ox + shot.width <= screen.width; ++ox) {
            bool start = true;
            for (int x = 0; x < 8 && start; ++x)
                start = screen.rgb[static_cast<size_t>(oy * screen.width + ox + x)] == bgr(rgb(x, 0));
            if (!start) continue;
            long differing = 0;
            for (int y = 0; y < shot.height; ++y) {
                for (int x = 0; x < shot.width; ++x)
                    differing +=
                        screen.rgb[static_cast<size_t>((oy + y) * screen.width + ox + x)] != bgr(rgb(x, y));
            }
            if (best < 0 || differing < best) best = differing;
        }
    }
    return best;
}

TEST_F(Desktop, OnWaylandTheWindowOpensThroughSdlsOwnSurfaceAndShowsWhatWasDrawn) {
    if (!astro_test::HaveVirtualDisplay())
        GTEST_SKIP() << "Xvfb is not installed, so there is no virtual display for weston";
    if (std::system("command -v weston > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "weston is not installed (tools/setup.sh installs it), so there is no Wayland to try";
    const bool canDump = std::system("command -v xwd > /dev/null 2>&1") == 0;
    // Weston nested in the virtual X display; the game is given only the Wayland socket, as on a Wayland
    // desktop without Xwayland. Once the map is still (no advert banner comes in), the game's screenshot
    // (what it drew) is taken; from then on until the game ends the X display's pixels (what weston shows
    // of it) are dumped again and again, since weston may show the frame a while later on a busy machine.
    const fs::path runtime = dir_ / "runtime";
    const fs::path script = dir_ / "wayland.sh";
    const fs::path shot = dir_ / "shot.png";
    constexpr int kMostDumps = 30;
    std::ofstream(script) << "weston --backend=x11-backend.so --socket=astro-wl --idle-time=0 --width=600 "
                             "--height=800 >"
                          << (dir_ / "weston.log").string() << " 2>&1 &\nW=$!\n"
                          << "for i in $(seq 50); do [ -S " << (runtime / "astro-wl").string()
                          << " ] && break; sleep 0.1; done\n"
                          << "env -u DISPLAY WAYLAND_DISPLAY=astro-wl \"$@\" &\nG=$!\n"
                          << (canDump ? "n=0\nwhile kill -0 $G 2>/dev/null && [ $n -lt " +
                                            std::to_string(kMostDumps) + " ]; do\n  if [ -s " +
                                            shot.string() + " ]; then n=$((n+1)); xwd -root -silent > " +
                                            (dir_ / "screen").string() + "$n.xwd; fi\n  sleep 0.2\ndone\n"
                                      : "")
                          << "wait $G\nstatus=$?\nkill $W\nexit $status\n";
    const Outcome o = Run("-u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER",
                          "--software --ads none --startup-report --window-seconds 7 --screenshot " +
                              shot.string() + " --screenshot-at 3.5",
                          astro_test::VirtualDisplay("600x800x24") + " sh " + script.string(), kSmall, true);
    EXPECT_EQ(o.status, 0) << o.err;
    // SDL's software renderer, its surface shown through GL since Wayland gives none.
    EXPECT_NE(Line(o.err, "astrobrick: renderer ").find("(wayland gives none"), std::string::npos) << o.err;
    if (!canDump) GTEST_SKIP() << "xwd is not installed, so what weston shows cannot be read back";
    art::Image drawn;
    std::string error;
    ASSERT_TRUE(art::ReadPng(shot.string(), drawn, error)) << error;
    // The best match of the dumps: weston shows the frame exactly in one of them at least.
    long best = -1;
    int dumps = 0;
    for (int n = 1; n <= kMostDumps; ++n) {
        std::ifstream in(dir_ / ("screen" + std::to_string(n) + ".xwd"), std::ios::binary);
        if (!in) break;
        std::stringstream bytes;
        bytes << in.rdbuf();
        const Dump screen = ReadXwd(bytes.str());
        ASSERT_GT(screen.width, 0) << "dump " << n << " is not a dump of a 24-bit screen";
        ++dumps;
        const long otherwise = ShownOtherwise(screen, drawn);
        if (otherwise >= 0 && (best < 0 || otherwise < best)) best = otherwise;
        if (best == 0) break;
    }
    ASSERT_GT(dumps, 0) << "the screen was never dumped after the game's screenshot";
    EXPECT_EQ(best, 0) << "weston shows the window otherwise than the game drew it, in each of " << dumps
                       << " dumps";
}

TEST_F(Desktop, WithDebiansFontFolderHiddenFontconfigFindsTheFontsOrTheGameSaysWhatToInstall) {
    const fs::path debian = "/usr/share/fonts/truetype/dejavu";
    if (!fs::exists(debian / "DejaVuSans.ttf")) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    // A mount namespace of the run's own hides Debian's folder, as on Fedora or Arch; it needs root (or
    // user namespaces).
    if (std::system("unshare -m -r true > /dev/null 2>&1") != 0 &&
        std::system("unshare -m true > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no mount namespace can be made here to hide Debian's font folder";
    const std::string unshare =
        std::system("unshare -m true > /dev/null 2>&1") == 0 ? "unshare -m" : "unshare -m -r";
    const fs::path elsewhere = dir_ / "fonts";
    fs::create_directories(elsewhere);
    const auto config = [&](const fs::path& folder) {
        const fs::path file = dir_ / "fonts.conf";
        std::ofstream(file) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << folder.string()
                            << "</dir><cachedir>" << (dir_ / "cache").string()
                            << "</cachedir></fontconfig>\n";
        return file;
    };
    const fs::path hide = dir_ / "hide.sh";
    std::ofstream(hide) << "mount -t tmpfs none " << debian.string() << " && exec \"$@\"\n";
    // The fonts are looked for once the window is open; SDL's offscreen driver, asked for, opens one.
    const std::string hidden = unshare + " sh " + hide.string();
    // Nowhere: one line, exit 1, rather than a game without words.
    const Outcome none =
        Run("SDL_VIDEODRIVER=offscreen FONTCONFIG_FILE=" + config(elsewhere).string(), "--software", hidden);
    EXPECT_EQ(none.status, 1) << none.err;
    EXPECT_EQ(
        none.err,
        "astrobrick: the DejaVu Sans fonts are not installed (looked in " + debian.string() +
            " and asked fontconfig); install fonts-dejavu-core, or your system's DejaVu fonts package\n");
    // Elsewhere, where fontconfig knows them.
    for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        fs::copy_file(debian / face, elsewhere / face);
    const Outcome found = Run("SDL_VIDEODRIVER=offscreen FONTCONFIG_FILE=" + config(elsewhere).string(),
                              "--software --startup-report", hidden);
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(Line(found.err, "astrobrick: fonts "), "astrobrick: fonts " +
                                                         (elsewhere / "DejaVuSans.ttf").string() + ", " +
                                                         (elsewhere / "DejaVuSans-Bold.ttf").string());
}

TEST_F(Desktop, TheWindowOpensAsThePlayerLeftIt) {
    if (!astro_test::HaveVirtualDisplay())
        GTEST_SKIP() << "Xvfb is not installed, so there is no virtual display";
    const std::string xvfb = astro_test::VirtualDisplay("800x600x24");
    const fs::path store = dir_ / "data" / engine::Preferences::kFileName;
    const auto stored = [&](const char* key) {
        engine::Preferences prefs = engine::Preferences::open(store, std::cerr);
        return prefs.getInt(key, -1);
    };
    ASSERT_EQ(Run("-u SDL_VIDEODRIVER", "--software", xvfb, "--width 200 --height 320").status, 0);
    EXPECT_EQ(stored("Window Width"), 200);
    EXPECT_EQ(stored("Window Height"), 320);
    EXPECT_EQ(stored("Window Fullscreen"), 0);
    EXPECT_EQ(stored("Window Placed"), 1) << "X11 tells a window's place";
    {
        // Moved by the player (there is no window manager here to do it).
        engine::Preferences prefs = engine::Preferences::open(store, std::cerr);
        prefs.setInt("Window X", 40);
        prefs.setInt("Window Y", 50);
        prefs.save();
    }
    // No size on the command line: the stored one, at the stored place, as the screenshot's size shows.
    const fs::path shot = dir_ / "shot.png";
    const std::string look =
        "--software --screenshot " + shot.string() + " --screenshot-at 0.2 --window-seconds 0.3";
    ASSERT_EQ(Run("-u SDL_VIDEODRIVER", look, xvfb, "").status, 0);
    art::Image image;
    std::string error;
    ASSERT_TRUE(art::ReadPng(shot.string(), image, error)) << error;
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 320);
    EXPECT_EQ(stored("Window X"), 40);
    EXPECT_EQ(stored("Window Y"), 50);
    // A place off every display (a monitor unplugged since) is not used.
    {
        engine::Preferences prefs = engine::Preferences::open(store, std::cerr);
        prefs.setInt("Window X", 5000);
        prefs.save();
    }
    ASSERT_EQ(Run("-u SDL_VIDEODRIVER", "--software", xvfb, "").status, 0);
    EXPECT_LT(stored("Window X"), 800);
    // Fullscreen is kept; the windowed size stays for when the player leaves it.
    ASSERT_EQ(Run("-u SDL_VIDEODRIVER", "--software --fullscreen", xvfb, "").status, 0);
    EXPECT_EQ(stored("Window Fullscreen"), 1);
    EXPECT_EQ(stored("Window Width"), 200);
    ASSERT_EQ(Run("-u SDL_VIDEODRIVER", look, xvfb, "").status, 0);
    ASSERT_TRUE(art::ReadPng(shot.string(), image, error)) << error;
    EXPECT_EQ(image.width, 800) << "fullscreen again, without --fullscreen";
}

}  // namespace
