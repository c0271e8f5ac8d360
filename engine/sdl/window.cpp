// The game window and its renderer.
#include "engine/sdl/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/sdl/x11_present.hpp"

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
    window->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window->window_, 135, 216);

    const Uint32 vsyncFlag = options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    std::string reason;
    bool tryGpu = options.renderer != RendererChoice::Software;
    if (options.renderer == RendererChoice::Software) reason = "asked for";
    if (options.renderer == RendererChoice::Auto && !gpuDevicePresent()) {
        // Skips making a GL context only to find it runs on the CPU (it costs start-up time and threads).
        tryGpu = false;
        reason = "no GPU device on this machine";
    }
    if (tryGpu) {
        window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
        if (!window->renderer_) reason = std::string("no accelerated renderer: ") + SDL_GetError();
    }
    if (window->renderer_ && options.renderer == RendererChoice::Auto) {
        // A GL rasteriser on the CPU spreads each frame over every core and still loses to SDL's own
        // software renderer, which only blits.
        const std::string gl = glRendererName();
        if (isSoftwareRasteriser(gl)) {
            SDL_DestroyRenderer(window->renderer_);
            window->renderer_ = nullptr;
            reason = "OpenGL is " + gl + ", a software rasteriser";
        } else if (!gl.empty()) {
            reason = "OpenGL is " + gl;
        }
    } else if (window->renderer_) {
        reason = "asked for";
    }
    if (!window->renderer_) {
        // Drawing into the window surface directly: no GL context is made behind the software renderer
        // (it costs start-up time and tens of megabytes).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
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
    if (window->software_ && options.ownPresent) {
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
    SDL_SetWindowFullscreen(window_, on ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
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
    return x11_ ? x11_->differingPixels() : -1;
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
