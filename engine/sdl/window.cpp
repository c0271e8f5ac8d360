// The game window and its renderer.
#include "engine/sdl/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/sdl/offscreen_target.hpp"
#include "engine/sdl/x11_present.hpp"
#include "engine/sdl/x11_readback.hpp"

namespace engine::sdl {

namespace {

// Linux exposes GPUs as DRM nodes (and NVIDIA's driver as its own); without any, GL can only be Mesa's
// CPU rasteriser. Elsewhere the GL renderer string decides.
bool gpuDevicePresent() {
#if defined(__linux__)
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec) || std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

// The GL_RENDERER string of the current GL context ("" when the renderer is not OpenGL).
std::string glRendererName() {
    if (SDL_GL_GetCurrentContext() == nullptr) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// True when a window at (x, y) of that width would show the middle of its top edge on some display: a
// monitor unplugged since must not leave it out of sight.
bool onADisplay(int x, int y, int width) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0) continue;
        const SDL_Point top{x + width / 2, y + 8};
        if (SDL_PointInRect(&top, &bounds)) return true;
    }
    return false;
}

// SDL's render driver of that name, -1 when this SDL has none. SDL_CreateRenderer takes an index as it is,
// where -1 would let SDL_RENDER_DRIVER choose instead.
int renderDriverIndex(std::string_view name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name != nullptr && name == info.name) return i;
    }
    return -1;
}

// The first accelerated renderer, in SDL's order, that opens on the window.
SDL_Renderer* createAccelerated(SDL_Window* window, Uint32 vsync, std::string& failure) {
    failure = "SDL has none";
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0) continue;
        if (SDL_Renderer* r = SDL_CreateRenderer(window, i, SDL_RENDERER_ACCELERATED | vsync)) return r;
        failure = SDL_GetError();
    }
    return nullptr;
}

// True when the video driver has a window surface of its own that SDL can lay out: X11 at a depth SDL knows
// a pixel format for (not 30), and the display-less drivers of tests. Wayland has none.
bool nativeSurface(SDL_Window* window) {
    const char* video = SDL_GetCurrentVideoDriver();
    const std::string_view name = video != nullptr ? video : "";
    if (name == "offscreen" || name == "dummy") return true;
    return name == "x11" && SDL_GetWindowPixelFormat(window) != SDL_PIXELFORMAT_UNKNOWN;
}

// SDL's software renderer, drawing into the window surface. Where the video driver has one of its own it is
// used: on X11 an image of the server's, with no GL context behind it (which costs start-up time and tens of
// megabytes), that the game can send itself (`x11Surface`). Elsewhere SDL makes a surface and shows it
// through a GL texture, and `note` says so. SDL decides this once, at the first window surface it makes.
SDL_Renderer* createSoftware(SDL_Window* window, Uint32 vsync, bool& x11Surface, std::string& note) {
    const char* video = SDL_GetCurrentVideoDriver();
    const bool native = nativeSurface(window);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, native ? "0" : "1");
    if (!native) {
        note = std::string("its window surface shown through GL by SDL (") +
               (video != nullptr ? video : "the video driver") + " gives none SDL can draw into)";
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, renderDriverIndex("software"), SDL_RENDERER_SOFTWARE | vsync);
    // SDL_FRAMEBUFFER_ACCELERATION in the environment beats the hint, and then the surface is SDL's.
    const char* used = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    x11Surface = renderer != nullptr && native && std::string_view(video) == "x11" && used != nullptr &&
                 std::string_view(used) == "0";
    return renderer;
}

// The renderer the command line, SDL_RENDER_DRIVER or the machine prefers to SDL's software renderer;
// nullptr when that is the software renderer after all. `reason` says why, for the start-up report.
SDL_Renderer* openPreferred(SDL_Window* window, RendererChoice choice, Uint32 vsync, std::string& reason) {
    SDL_Renderer* renderer = nullptr;
    reason = choice == RendererChoice::Auto ? "" : "asked for on the command line";
    // SDL_RENDER_DRIVER is a choice too, but only where the command line made none.
    const char* envDriver = std::getenv("SDL_RENDER_DRIVER");
    const std::string asked = choice == RendererChoice::Auto && envDriver != nullptr ? envDriver : "";
    if (!asked.empty()) {
        reason = "SDL_RENDER_DRIVER=" + asked;
        if (asked == "software") choice = RendererChoice::Software;
    }
    if (choice != RendererChoice::Software && !asked.empty()) {
        const int index = renderDriverIndex(asked);
        renderer = index >= 0 ? SDL_CreateRenderer(window, index, vsync) : nullptr;
        if (!renderer)
            reason += " cannot be used: " + std::string(index >= 0 ? SDL_GetError() : "no such driver");
    } else if (choice != RendererChoice::Software) {
        bool tryGpu = true;
        if (choice == RendererChoice::Auto && !gpuDevicePresent()) {
            // Skips making a GL context only to find it runs on the CPU (it costs start-up time and threads).
            tryGpu = false;
            reason = "no GPU device on this machine";
        }
        std::string failure;
        if (tryGpu) renderer = createAccelerated(window, vsync, failure);
        if (tryGpu && !renderer) reason = "no accelerated renderer: " + failure;
        if (renderer && choice == RendererChoice::Auto) {
            // A GL rasteriser on the CPU spreads each frame over every core and still loses to SDL's own
            // software renderer, which only blits.
            const std::string gl = glRendererName();
            if (isSoftwareRasteriser(gl)) {
                SDL_DestroyRenderer(renderer);
                renderer = nullptr;
                reason = "OpenGL is " + gl + ", a software rasteriser";
            } else {
                reason = gl.empty() ? "the first accelerated renderer SDL has" : "OpenGL is " + gl;
            }
        }
    }
    return renderer;
}

}  // namespace

bool isSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

WindowSize portraitWindowSize(int desktopWidth, int desktopHeight) {
    constexpr int kMinWidth = 200;
    const float usableH = static_cast<float>(std::max(desktopHeight, 0)) * 0.9f;
    const float usableW = static_cast<float>(std::max(desktopWidth, 0)) * 0.9f;
    float h = usableH;
    float w = h / kPortraitAspect;
    if (w > usableW) {
        w = usableW;
        h = w * kPortraitAspect;
    }
    if (w < static_cast<float>(kMinWidth)) {
        w = static_cast<float>(kMinWidth);
        h = w * kPortraitAspect;
    }
    return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

Window::~Window() {
    x11_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    int w = options.width;
    int h = options.height;
    if (w <= 0 || h <= 0) {
        SDL_Rect usable{0, 0, 540, 864};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        const WindowSize fit = portraitWindowSize(usable.w, usable.h);
        w = fit.width;
        h = fit.height;
    }
    if (options.fullscreen) {
        // Made at the desktop's size from the start, the renderer's buffers never have to follow a switch.
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
            w = desktop.w;
            h = desktop.h;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;

    std::unique_ptr<Window> window(new Window());
    const bool placed = options.placed && onADisplay(options.x, options.y, w);
    const int x = placed ? options.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = placed ? options.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window->window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
    if (!window->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window->window_, 135, 216);

    const Uint32 vsync = options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    std::string reason;
    window->renderer_ = openPreferred(window->window_, options.renderer, vsync, reason);
    bool x11Surface = false;
    std::string surfaceNote;
    if (!window->renderer_) {
        window->renderer_ = createSoftware(window->window_, vsync, x11Surface, surfaceNote);
    }
    if (!window->renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(window->renderer_, &info) == 0) {
        window->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        window->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        window->rendererReport_ = std::string(info.name ? info.name : "unknown") + " (" + reason + ")";
    }
    if (!surfaceNote.empty()) window->rendererReport_ += ", " + surfaceNote;
    if (window->software_ && options.ownPresent && x11Surface) {
        std::string why;
        window->x11_ = X11Present::attach(window->window_, why);
        window->rendererReport_ += window->x11_ ? ", frames sent to X11 without waiting for its reply"
                                                : ", presented by SDL (" + why + ")";
    }
    SDL_SetRenderDrawBlendMode(window->renderer_, SDL_BLENDMODE_BLEND);
    return window;
}

void Window::drawableSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0)
        SDL_GetWindowSize(window_, &width, &height);
}

void Window::windowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

bool Window::position(int& x, int& y) const {
    const char* video = SDL_GetCurrentVideoDriver();
    if (video == nullptr || std::string_view(video) != "x11") return false;
    SDL_GetWindowPosition(window_, &x, &y);
    return true;
}

void Window::pixelScale(float& sx, float& sy) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    windowSize(ww, wh);
    drawableSize(dw, dh);
    sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.f;
    sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.f;
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen()) return;
    if (on) {
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    }
    SDL_SetWindowFullscreen(window_, on ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    // Without a window manager nothing gives the window its old size back: it would stay as large as the
    // screen, showing the layout of the screen in a window.
    if (!on && windowedW_ > 0) {
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
}

void Window::show() {
    SDL_ShowWindow(window_);
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::setIcon(const uint32_t* rgba, int width, int height) {
    // SDL copies the pixels, so the surface only borrows them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

long Window::differingPixels() {
    int width = 0, height = 0;
    const std::vector<uint32_t> drawn = readPixels(renderer_, width, height);
    return drawn.empty() ? -1 : x11DifferingPixels(window_, drawn, width, height);
}

void Window::present(std::span<const PixelBox> changed) {
    if (x11_) {
        SDL_RenderFlush(renderer_);
        if (x11_->present(changed)) return;
        // The surface is not laid out as the server's images are: SDL's own way from now on.
        x11_.reset();
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace engine::sdl
