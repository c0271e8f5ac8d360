// The game in a browser page: the window back end on the page's canvas, frames from its animation frames.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/options.hpp"

namespace engine {
class Texts;
class World;
}  // namespace engine
namespace engine::sdl {
class WindowDriver;
}
namespace engine::web {
class WebLoop;
}
namespace content {
class ArtRepainter;
class GameContent;
}  // namespace content
class CAppSession;

namespace astro {

class PlayerStorage;

/// One run of the game on the page. Open() shows the title at once; the first frames paint the art and
/// build the scenes, and from then on each animation frame is one frame of the game.
class WebApp {
  public:
    explicit WebApp(ProgramOptions options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    /// Opens the canvas, fonts and sound and shows the title; false with `error` set.
    bool Open(std::string& error);
    /// One animation frame.
    void Frame();
    /// The page is being hidden or left: what was played is saved now.
    void SaveNow();

  private:
    bool Load(std::string& error);
    void Quit();

    ProgramOptions options_;
    std::unique_ptr<engine::sdl::WindowDriver> driver_;
    std::unique_ptr<content::GameContent> content_;
    std::unique_ptr<content::ArtRepainter> repainter_;
    std::unique_ptr<PlayerStorage> storage_;
    std::unique_ptr<engine::Texts> texts_;  // outlives the world that points at it
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<CAppSession> session_;
    std::unique_ptr<engine::web::WebLoop> loop_;
    int framesBeforeLoad_ = 2;  // the title is on screen once the page has shown a frame
    bool failed_ = false;
    bool quit_ = false;
};

}  // namespace astro
