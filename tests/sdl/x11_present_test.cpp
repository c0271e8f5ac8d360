// The software renderer's frames sent to X11 by our own present: on a virtual display, the window shows the
// parts sent and only those, follows a resize, and nothing is allocated a frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/heap_count.hpp"
#include "engine/sdl/window.hpp"
#include "engine/sdl/x11_present.hpp"
#include "sdl_test_support.hpp"
#include "tests/support/virtual_display.hpp"

// Last: Xlib's macros (None, Bool, Status) would clash with names above.
#include <SDL_syswm.h>
#if ASTRO_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

using engine::PixelBox;

#if ASTRO_HAVE_X11

// What the X server shows in the window at a pixel, as 0xRRGGBB.
unsigned long WindowPixel(SDL_Window* window, int x, int y) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return ~0ul;
    Display* display = info.info.x11.display;
    XSync(display, False);
    XImage* image = XGetImage(display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

void Fill(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b) {
    SDL_SetRenderDrawColor(renderer, r, g, b, 255);
    SDL_RenderClear(renderer);
}

// Runs only inside the virtual display that the test below starts it in.
TEST(X11PresentInsideXvfb, TheWindowShowsTheSentRowsFollowsAResizeAndAllocatesNothingAFrame) {
    if (std::getenv("ASTRO_ON_X11_DISPLAY") == nullptr) GTEST_SKIP() << "run by X11Present.OnAVirtualDisplay";
    ASSERT_TRUE(astro::test::StartSdl());
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    std::string error;
    engine::sdl::WindowOptions options;
    options.width = 150;
    options.height = 240;
    options.renderer = engine::sdl::RendererChoice::Software;
    auto window = engine::sdl::Window::open(options, error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(window->ownPresent()) << window->rendererReport();
    SDL_Renderer* renderer = window->renderer();

    Fill(renderer, 255, 0, 0);
    window->present();
    EXPECT_EQ(WindowPixel(window->sdlWindow(), 0, 0), 0xFF0000ul);
    EXPECT_EQ(WindowPixel(window->sdlWindow(), 149, 239), 0xFF0000ul);

    // Only the part said to have changed reaches the window; the rest shows the frame before.
    Fill(renderer, 0, 0, 255);
    const std::array<PixelBox, 1> part{{{10, 20, 5, 8}}};
    window->present(part);
    EXPECT_EQ(WindowPixel(window->sdlWindow(), 12, 20), 0x0000FFul);
    EXPECT_EQ(WindowPixel(window->sdlWindow(), 14, 27), 0x0000FFul);
    for (const auto& [x, y] : {std::pair{12, 19}, {12, 28}, {9, 24}, {15, 24}, {0, 0}}) {
        EXPECT_EQ(WindowPixel(window->sdlWindow(), x, y), 0xFF0000ul) << x << ", " << y;
    }

    if (engine::heapCounted()) {
        SDL_PumpEvents();
        const uint64_t before = engine::heapAllocations();
        for (int frame = 0; frame < 300; ++frame) {
            // Small parts, whole rows, and parts too large for Xlib's output buffer in one piece.
            const std::array<PixelBox, 3> parts{
                {{frame % 140, frame % 230, 8, 8}, {0, 200, 150, 8}, {frame % 20, 10, 120 + frame % 9, 180}}};
            window->present(parts);
            window->present();
        }
        EXPECT_EQ(engine::heapAllocations() - before, 0u);
    }

    // A larger window gets a new surface from SDL; the present follows it.
    SDL_SetWindowSize(window->sdlWindow(), 180, 288);
    int w = 0, h = 0;
    for (int tries = 0; tries < 200 && (w != 180 || h != 288); ++tries) {
        SDL_PumpEvents();
        SDL_Delay(5);
        window->drawableSize(w, h);
    }
    ASSERT_EQ(w, 180);
    ASSERT_EQ(h, 288);
    Fill(renderer, 0, 255, 0);
    window->present();
    EXPECT_TRUE(window->ownPresent());
    EXPECT_EQ(WindowPixel(window->sdlWindow(), 179, 287), 0x00FF00ul);
    EXPECT_EQ(WindowPixel(window->sdlWindow(), 0, 0), 0x00FF00ul);
}

// Runs only inside a virtual display of depth 30, which the test below starts it in.
TEST(X11PresentAtDepth30InsideXvfb, TenBitChannelsAreLeftToSdlAndTheColoursReadBackRight) {
    if (std::getenv("ASTRO_ON_X11_DISPLAY") == nullptr) GTEST_SKIP() << "run by X11Present.OnAVirtualDisplay";
    ASSERT_TRUE(astro::test::StartSdl());
    std::string error;
    engine::sdl::WindowOptions options;
    options.width = 150;
    options.height = 240;
    options.renderer = engine::sdl::RendererChoice::Software;
    auto window = engine::sdl::Window::open(options, error);
    ASSERT_TRUE(window) << error;
    // SDL has no surface of this depth's own: it makes one and shows it through GL.
    EXPECT_FALSE(window->ownPresent()) << window->rendererReport();
    Fill(window->renderer(), 200, 100, 50);
    window->present();
    EXPECT_EQ(window->differingPixels(), 0);
    // Our present, given that 8-bit surface anyway, refuses it: sent as it is, the server would read its
    // bytes as 10-bit channels.
    std::string why;
    auto own = engine::sdl::X11Present::attach(window->sdlWindow(), why);
    ASSERT_TRUE(own) << why;
    EXPECT_FALSE(own->present({}));
}

// Runs the *InsideXvfb suite `suite` in a virtual display of `depth` bits.
void RunInsideXvfb(const std::string& suite, int depth) {
    if (!astro_test::HaveVirtualDisplay()) {
        GTEST_SKIP() << "Xvfb is not installed, so there is no virtual display to open the window on";
    }
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("astro_x11_present_" + std::to_string(::getpid()) + ".txt");
    const std::filesystem::path suppressions = log.string() + ".supp";
    // Under the leak checker, D-Bus (opened by SDL's video start-up) keeps a buffer SDL 2.26 never frees.
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    const std::string command =
        "ASTRO_ON_X11_DISPLAY=1 SDL_VIDEODRIVER=x11 LSAN_OPTIONS=suppressions=" + suppressions.string() +
        " " + astro_test::VirtualDisplay("800x600x" + std::to_string(depth)) + " " + self.string() +
        " --gtest_filter=" + suite + ".* > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream output;
    output << in.rdbuf();
    std::filesystem::remove(log);
    std::filesystem::remove(suppressions);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output.str();
    EXPECT_NE(output.str().find("[  PASSED  ] 1 test"), std::string::npos) << output.str();
}

TEST(X11Present, OnAVirtualDisplay) {
    RunInsideXvfb("X11PresentInsideXvfb", 24);
}

TEST(X11Present, OnAVirtualDisplayOfDepth30) {
    RunInsideXvfb("X11PresentAtDepth30InsideXvfb", 30);
}

#endif

}  // namespace
