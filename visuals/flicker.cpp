// CFlicker: the one-off fade at start.
#include "visuals/flicker.hpp"

#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"

void CFlicker::start() {
    spriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
    world().tweens().alpha(gameObject(), 0.0f, FADE_SECONDS);
}
