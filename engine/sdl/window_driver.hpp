// Window driver: opens the window, sound and fonts, and runs a world in real time until the window closes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/draw_decision.hpp"
#include "engine/sdl/event_script.hpp"
#include "engine/sdl/window.hpp"

namespace engine {
struct InputState;
class World;
}  // namespace engine

namespace engine::sdl {

class InputMapper;
class OpenAlBackend;
class ParticlePass;
class SdlDevice;
class SceneRenderer;
class TextCache;
class TextureStore;
class UiLayer;

/// How to run.
struct DriverOptions {
    WindowOptions window;
    bool audio = true;               ///< open the sound device
    std::vector<ScriptStep> script;  ///< pointer actions pushed as SDL events
    float seconds = 0.f;             ///< stop after this many real seconds (0: until the window closes)
    std::string screenshotPath;      ///< write a PNG of the frame drawn at screenshotAt
    float screenshotAt = 0.f;        ///< seconds since the first frame
    int benchFrames = 0;             ///< time this many frames, print the figures and stop
    int benchWarmup = 60;            ///< frames run before the measured ones
    bool reportStartup = false;      ///< print when the first frame was shown
    /// From this many seconds on (negative: never), once a second, read back what the display shows and
    /// count the checks at which it differs from what was drawn (our own X11 present only).
    float checkPresentFrom = -1.f;
};

/// What the program plugs into the loop.
struct DriverHooks {
    /// Before each world frame (after input): music hand-over, level restarts, ...
    std::function<void()> beforeFrame;
    /// After each world frame, before drawing.
    std::function<void()> afterFrame;
    /// The window lost focus (the game pauses).
    std::function<void()> focusLost;
    /// The back key went up.
    std::function<void()> back;
    /// The drawable changed size (refit cameras); the world's screen size is already updated.
    std::function<void(int width, int height)> resized;
    /// The renderer's device was reset and every uploaded texture is lost (upload them again).
    std::function<void()> texturesLost;
    /// Writes RGBA32 rows as a PNG file; false on failure.
    std::function<bool(const std::vector<uint32_t>& pixels, int width, int height, const std::string& path)>
        savePng;
    /// Returns true to end the loop.
    std::function<bool()> finished;
    /// The display server went away: keep what was played; returns the exit status of the process, which
    /// ends right after.
    std::function<int()> displayLost;
};

/// Frame-time figures of a benchmark run.
struct BenchFigures {
    int frames = 0;
    double medianMs =
        0.0;  ///< logic + drawing per frame (0 drawing when unchanged), without present and pacing
    double p95Ms = 0.0;
    double logicMedianMs = 0.0;
    double renderMedianMs = 0.0;
    double cpuPercent = 0.0;  ///< process CPU time over wall time, as a percentage of one core
    double peakRssMb = 0.0;
    int framesDrawn = 0;          ///< of `frames`, those that drew and presented (the rest showed no change)
    int threads = 0;              ///< threads of the process at the end
    bool heapCounted = false;     ///< the figures below were counted (engine/heap_count.hpp)
    uint64_t heapAllocs = 0;      ///< heap allocations of the whole process over the measured frames
    double heapAllocsMean = 0.0;  ///< per frame, each frame counted from one loop turn to the next
    uint64_t heapAllocsMax = 0;
    int framesAllocating = 0;  ///< frames that allocated at all
    /// Of heapAllocs, those made while the frame was presented (SDL's own present allocates the display
    /// server's reply); the rest is the game's, its drawing included.
    uint64_t heapAllocsPresent = 0;
    double heapAllocsPresentMean = 0.0;
    uint64_t heapAllocsOutsideMax = 0;    ///< the most a frame made outside the present
    double heapAllocsOutsideMaxAt = 0.0;  ///< when that frame came, in seconds since the first frame
    int framesAllocatingOutside = 0;      ///< frames that allocated outside the present
    /// The picture copies (engine/sdl/picture_copies.hpp) at the end: textures made over the whole run, and
    /// the most pixels they held at once.
    uint64_t copyTextures = 0;
    size_t copyPeakPixels = 0;
    uint64_t copiesBlended = 0;  // drawn by pixman
    /// The intervals between the measured frames' presents, each from a frame that drew and was paced at
    /// 60 Hz: how many, how many longer than one and a half periods (a frame missed), the longest and the
    /// 99th percentile.
    int presentIntervals = 0;
    int missedFrames = 0;
    double longestIntervalMs = 0.0;
    double intervalP99Ms = 0.0;
};

/// Owns the SDL side of the program. open() first, then upload textures, then run().
class WindowDriver {
  public:
    WindowDriver();
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    /// Starts SDL, opens the window, fonts and sound; false with `error` set when there is no display.
    bool open(const DriverOptions& options, std::string& error);
    /// Sets the world's screen size, audio back end and device to this window's; call before building
    /// scenes.
    void attach(World& world);
    /// Runs frames until the window closes, `finished` says so, or the time or frame budget is spent.
    /// Returns the process exit status (0, or 1 when a screenshot could not be written).
    int run(World& world, const DriverHooks& hooks);

    // ---- Parts, for wiring content ----

    [[nodiscard]] TextureStore& textures() { return *textures_; }
    [[nodiscard]] ParticlePass& particles() { return *particles_; }
    [[nodiscard]] UiLayer& ui() { return *ui_; }
    [[nodiscard]] Window& window() { return *window_; }
    [[nodiscard]] OpenAlBackend& audio() { return *audio_; }
    [[nodiscard]] SdlDevice& device() { return *device_; }
    [[nodiscard]] InputMapper& input();
    [[nodiscard]] SceneRenderer& scene() { return *renderer_; }
    [[nodiscard]] TextCache& text() { return *text_; }
    /// Reads the drawable's size again and hands it to the input, the world and the picture copies (a
    /// driver of its own frames calls this when the size changed).
    void refreshDrawable(World& world);
    /// The drawable's size as last read.
    [[nodiscard]] int drawableWidth() const { return drawableW_; }
    [[nodiscard]] int drawableHeight() const { return drawableH_; }
    /// True when a sound device is open.
    [[nodiscard]] bool audible() const;
    [[nodiscard]] const BenchFigures& bench() const { return bench_; }
    /// Shows a title on black at once, before the world's first frame (while the art is still being made):
    /// `text` centred at canvas height `canvasY` in a font `canvasSize` canvas units tall, on the view
    /// given as a camera's normalised viewport.
    void presentTitle(std::string_view text, float canvasY, float canvasSize, float viewX, float viewY,
                      float viewW, float viewH);
    /// Taps the screen at a drawable pixel with real pointer events: down at the next frame, up one frame
    /// later, through the same input path as a player's mouse.
    void injectTap(float x, float y);
    /// Milliseconds since the driver was constructed.
    [[nodiscard]] double sinceStartMs() const;
    /// Milliseconds from driver construction to the first present (0 before it).
    [[nodiscard]] double firstFrameMs() const { return firstFrameMs_; }

  private:
    struct PresentChecks {
        int made = 0;
        int differing = 0;  // checks at which the display showed other pixels than drawn
        int unread = 0;     // checks that could not read the window back
        long mostPixels = 0;
        double next = 0.0;  // when the next check is due, in real seconds since the first frame
    };
    // What the loop remembers to tell a frame that must be drawn from one that need not.
    struct ChangeWatch {
        DrawDecision decision;
        uint64_t movingSteps = 0;
        uint64_t sceneLoads = 0;
    };
    struct FrameVerdict {
        bool draw = false;
        bool sceneChanged = false;
        bool screenshotDue = false;
    };

    // The parts of one turn of run(), in order.
    // The device's events into `input`; the window's own signals handled. True when the window was closed.
    bool pumpEvents(World& world, const DriverHooks& hooks, InputState& input, bool& mustDraw);
    // A new drawable size (fullscreen) followed before SDL's resize event says so.
    void followDrawableSize(World& world, const DriverHooks& hooks, bool& mustDraw);
    // Whether this frame is drawn: forced, moved, or changed on screen, and not while a scene settles.
    FrameVerdict watchChanges(World& world, ChangeWatch& watch, bool mustDraw, bool screenshotPending,
                              double elapsed);
    void draw(World& world, bool mustDraw);
    // The screenshot of DriverOptions::screenshotPath; false (and said on stderr) when it cannot be written.
    bool takeScreenshot(const DriverHooks& hooks);
    // Presents what was drawn, and checks what the display shows when a check is due.
    void present(PresentChecks& checks, double elapsed);
    // How long the first frame took (DriverOptions::reportStartup).
    void noteFirstFrame(uint64_t t0, uint64_t t1, uint64_t t2, uint64_t t3);
    // The present checks' summary on stdout; false when one failed or none was made.
    [[nodiscard]] bool reportPresentChecks(const PresentChecks& checks) const;
    // Compares what the display shows with what was drawn (DriverOptions::checkPresentFrom).
    void checkPresent(PresentChecks& checks);

    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<TextureStore> textures_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<ParticlePass> particles_;
    std::unique_ptr<UiLayer> ui_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<OpenAlBackend> audio_;
    std::unique_ptr<SdlDevice> device_;
    DriverOptions options_;
    std::unique_ptr<ScriptPlayer> script_;
    double elapsed_ = 0.0;  // real seconds since the first frame
    BenchFigures bench_;
    uint64_t created_ = 0;
    double firstFrameMs_ = 0.0;
    int drawableW_ = 0;
    int drawableH_ = 0;
};

}  // namespace engine::sdl
