// The art on a window's renderer: uploading it, taking a repainted set, and fitting the cameras to a new
// size.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "visuals/content/art_repainter.hpp"

namespace engine {
class World;
}
namespace engine::sdl {
class WindowDriver;
}
namespace content {
class GameContent;
struct ContentOptions;
}  // namespace content

namespace astro {

/// Uploads the content's pictures and tells the UI where its stretched pictures' corners are; the pixels
/// are freed then. False with `error` set when the renderer refuses a picture.
bool UploadArt(engine::sdl::WindowDriver& driver, content::GameContent& content, std::string& error);
/// Swaps in art painted for a new drawable size, unless it is too large for the renderer; `report` prints
/// when it was taken.
void AdoptRepaintedArt(engine::sdl::WindowDriver& driver, content::GameContent& content,
                       content::ArtRepainter::Painted art, bool report);
/// What the content is painted with at `scale`, its voices read from `voices`, its music prepared later.
content::ContentOptions ArtOptions(content::ArtScale scale, std::string voices);
/// Paints the content in the background at a guessed scale, the music left for later (only worth the time
/// once a sound device is known).
std::future<std::unique_ptr<content::GameContent>> PaintContent(content::ArtScale guessed,
                                                                std::string voices);
/// The splash's own title, shown while the art is still being painted so the window is never blank, and
/// the window's icon.
void ShowTitleAndIcon(engine::sdl::WindowDriver& driver);
/// Particles drawn with the content's sprites and looks.
void StyleParticles(engine::sdl::WindowDriver& driver, const content::GameContent& content);
/// Fits every camera of the world to a drawable of that size again.
void RefitCameras(engine::World& world, int width, int height);

}  // namespace astro
