// The browser's frame: one world frame per animation frame, drawn only when it would show something new.
#pragma once

#include <functional>

#include "engine/input.hpp"
#include "engine/sdl/scene_renderer.hpp"

namespace engine {
class World;
}

namespace engine::sdl {
class WindowDriver;
}

namespace engine::web {

/// What the program plugs into each frame.
struct WebHooks {
    std::function<void()> beforeFrame;                   ///< after input, before the world's frame
    std::function<void()> afterFrame;                    ///< after the world's frame, before drawing
    std::function<void()> paused;                        ///< the tab was hidden or lost focus: pause play
    std::function<void(int width, int height)> resized;  ///< the drawable changed size
    std::function<void()> texturesLost;                  ///< the canvas lost its context; upload again
};

/// Runs frames of a world on a driver opened for the page. The page calls frame() from its animation frame,
/// so nothing here waits: the browser paces, and a frame with nothing new to show is not drawn.
class WebLoop {
  public:
    WebLoop(sdl::WindowDriver& driver, World& world, WebHooks hooks);

    /// One frame: events, back presses, the world's frame with the real time since the last one (at most a
    /// tenth of a second, so a tab come back does not leap), then drawing when something changed.
    void frame();

  private:
    void handleEvents(InputState& input);
    void draw();

    sdl::WindowDriver& driver_;
    World& world_;
    WebHooks hooks_;
    InputState device_;
    sdl::SceneRenderer::Signature shown_;
    double lastMs_ = -1.0;
    double elapsed_ = 0.0;
    double lastDrawn_ = -1.0;
    bool mustDraw_ = true;
    bool hidden_ = false;
};

}  // namespace engine::web
