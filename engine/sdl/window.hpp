// The game window: a resizable portrait window with its renderer, fullscreen switching and pixel density.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/letterbox.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

class X11Present;

/// Height : width of the play field and of the window it opens in.
inline constexpr float kPortraitAspect = 1.6f;

/// Which renderer to draw with.
enum class RendererChoice {
    Auto,      ///< the GPU's when there is a real one, else SDL's software renderer
    Gpu,       ///< an accelerated renderer whatever backs it (falls back to software when there is none)
    Software,  ///< SDL's software renderer
};

/// True when an OpenGL renderer string names a rasteriser that runs on the CPU (Mesa's llvmpipe,
/// softpipe, swrast, or a "software" renderer).
bool isSoftwareRasteriser(std::string_view glRenderer);

/// How to open the window.
struct WindowOptions {
    std::string title = "Astrobrick";
    /// Client size in screen points; 0 fits a portrait window to the desktop.
    int width = 0;
    int height = 0;
    /// Where the window's top left corner goes on the desktop, in points, when `placed` and that is still on
    /// a display; else centred.
    int x = 0;
    int y = 0;
    bool placed = false;
    /// Start in desktop fullscreen.
    bool fullscreen = false;
    /// Ask the renderer to wait for the display's refresh.
    bool vsync = true;
    /// Which renderer to draw with.
    RendererChoice renderer = RendererChoice::Auto;
    /// Keep the window hidden (tests under a virtual display).
    bool hidden = false;
    /// On X11, the software renderer's frames are sent without waiting for the display server (false:
    /// SDL's own present, which waits for the server's reply every frame).
    bool ownPresent = true;
};

/// Window size in points: 90 % of the usable desktop height at 1.6 height : width, narrowed when the
/// desktop is too narrow for that, never below 200 points wide.
struct WindowSize {
    int width = 0;
    int height = 0;
};
/// The portrait size that fits a desktop of that usable size.
WindowSize portraitWindowSize(int desktopWidth, int desktopHeight);

/// An open window and its renderer; closes both on destruction.
class Window {
  public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // ---- Opening ----

    /// Opens a window; nullptr with `error` set when SDL refuses. SdlSystem must be initialised.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);

    // ---- State ----

    /// The SDL window.
    [[nodiscard]] SDL_Window* sdlWindow() const { return window_; }
    /// Its renderer.
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
    /// True when the renderer waits for the display's refresh on present.
    [[nodiscard]] bool vsync() const { return vsync_; }
    /// True when the renderer is SDL's software renderer.
    [[nodiscard]] bool software() const { return software_; }
    /// The renderer's name and why it was chosen, for the start-up report.
    [[nodiscard]] const std::string& rendererReport() const { return rendererReport_; }
    /// Drawable size in pixels (larger than the window size on a high-density display).
    void drawableSize(int& width, int& height) const;
    /// Window size in screen points.
    void windowSize(int& width, int& height) const;
    /// Where the window is on the desktop, in points; false where the desktop does not say (Wayland keeps a
    /// window's place to itself).
    bool position(int& x, int& y) const;
    /// Drawable pixels per window point along x and y.
    void pixelScale(float& sx, float& sy) const;

    // ---- Fullscreen ----

    /// True in desktop fullscreen.
    [[nodiscard]] bool fullscreen() const;
    /// Switches desktop fullscreen on or off; off gives the window back the size and place it had.
    void setFullscreen(bool on);
    /// Switches fullscreen over (F11).
    void toggleFullscreen() { setFullscreen(!fullscreen()); }

    // ---- Showing ----

    /// Makes a hidden window visible.
    void show();
    /// The icon window managers show for it; `rgba` holds width x height pixels, bytes R, G, B, A.
    void setIcon(const uint32_t* rgba, int width, int height);
    /// The caption in the window's title bar (UTF-8).
    void setTitle(const std::string& title);
    /// Shows what was drawn this frame. `changed`: the only parts drawn since the last present, when the
    /// drawable keeps its pixels (empty: the whole frame).
    void present(std::span<const PixelBox> changed = {});
    /// True when frames go to an X11 window through our own present rather than SDL's.
    [[nodiscard]] bool ownPresent() const { return x11_ != nullptr; }
    /// Right after present(): the window's pixels that the display holds otherwise than drawn, each channel
    /// at the display's own precision (read back; slow, for checks). -1 off X11 or when the window cannot be
    /// read.
    [[nodiscard]] long differingPixels();

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool software_ = false;
    // The window's place and size before fullscreen (width 0: none kept).
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
    std::unique_ptr<X11Present> x11_;
    std::string rendererReport_;
};

}  // namespace engine::sdl
