// Art repainter: paints the art again, on its own thread, when the window's pixel size changes.
#pragma once

#include <functional>
#include <future>
#include <optional>

#include "engine/threads.hpp"
#include "visuals/art/art_book.hpp"
#include "visuals/content/art_scale.hpp"

namespace content {

/// Follows the scale the window wants and repaints the art for it in the background. A burst of resize
/// events is painted once, after it has settled; art finished for a scale no longer wanted is dropped.
/// Until new art is ready the old stays in use, so the window never waits for it.
class ArtRepainter {
  public:
    using Painter = std::function<art::ArtBook(const ArtScale&)>;
    /// Art finished for the scale the window wants.
    struct Painted {
        art::ArtBook book;
        ArtScale scale;
    };

    /// `painted` is the scale of the art in use; `painter` runs on another thread (GameContent::PaintArt
    /// when empty), or within poll() without `background`; a new scale is painted once no change has come
    /// for `settleSeconds`.
    explicit ArtRepainter(ArtScale painted, Painter painter = {}, double settleSeconds = 0.15,
                          bool background = engine::kThreadsAvailable);
    ~ArtRepainter();
    ArtRepainter(const ArtRepainter&) = delete;
    ArtRepainter& operator=(const ArtRepainter&) = delete;

    /// The window now wants `scale` (seconds `now` on any steady clock).
    void want(const ArtScale& scale, double now);
    /// The pictures in use were lost (the renderer's device was reset): paints the wanted scale again at
    /// once, even when it is the one painted.
    void again();
    /// Once a frame: starts painting when due, and hands over finished art for the wanted scale once.
    std::optional<Painted> poll(double now);
    /// Art is being painted.
    [[nodiscard]] bool painting() const { return job_.valid(); }
    /// The scale of the art in use (after the last hand-over).
    [[nodiscard]] const ArtScale& painted() const { return painted_; }

  private:
    Painter painter_;
    double settle_;
    bool background_;
    ArtScale painted_;
    ArtScale wanted_;
    double wantedSince_ = 0.0;
    std::future<art::ArtBook> job_;
    ArtScale jobScale_;
};

}  // namespace content
