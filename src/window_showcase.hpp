// Showcase scene: a level's bricks, the bat and a bouncing ball drawn from the game content, for the
// window back end to show while the play-field scene builder is not part of the program.
#pragma once

#include <cstdint>

namespace content {
class GameContent;
}
namespace engine {
class World;
}

namespace astro {

/// Registers the scene "Game" showing level `level` with the content's art (content must outlive it).
void registerShowcaseScene(engine::World& world, const content::GameContent& content, int32_t level);

}  // namespace astro
