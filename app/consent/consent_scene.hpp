// The consent scene built by code: the product name, the question in the player's language, yes and no.
#pragma once

#include "visuals/scene_content.hpp"

namespace engine {
class World;
}

namespace App {
class CGDPR;

/// Builds the consent screen into the world: a camera, then a root "Consent" carrying CGDPR, with the
/// product name, the emblem, the question in the device's language and the buttons "ButtonYes" and
/// "ButtonNo". When CGDPR moves on at creation the screen stays inactive, so it never flashes up.
CGDPR& BuildConsentScene(engine::World& world, const SceneContent& content);

}  // namespace App
