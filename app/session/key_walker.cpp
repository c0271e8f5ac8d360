// CKeyWalker.
#include "app/session/key_walker.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"

void CKeyWalker::Frame(engine::World& world, float dt) {
    engine::InputState& input = world.input();
    // The player's device stays the keys (or pad) between presses, also where a window refills the input.
    input.lastDevice = device_;
    if (down_) {
        input.confirmHeld = false;
        down_ = false;
    }
    const CGame* game = CGame::Instance();
    if (game != nullptr && game->isActiveAndEnabled() && game->state() == CGame::STATE::RUNNING) {
        since_ = 0.0f;
        return;
    }
    since_ += dt;
    if (since_ < PRESS_SECONDS) return;
    since_ = 0.0f;
    input.confirmPressed = true;
    input.confirmHeld = true;
    input.keyUsed = true;
    down_ = true;
}
