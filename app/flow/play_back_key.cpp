// CPlayBackKey.
#include "app/flow/play_back_key.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "panels/message.hpp"

// Turns a released back or pause key into one message on its own object: resume while the pause
// message is showing, pause otherwise.
void CPlayBackKey::update() {
    const engine::InputState& input = world().input();
    if (!input.backReleased && !input.pauseReleased) return;
    CGame* game = gameObject().getComponent<CGame>();
    if (game == nullptr) return;
    // A player expects the same key to leave the pause it opened.
    const CMessage* paused = game->Message(CPlayMessages::FIELD::PAUSED);
    // A message object that exists but is inactive counts as not paused.
    if (paused != nullptr && paused->gameObject().activeInHierarchy()) {
        gameObject().sendMessage("MessageLevelResume");
    } else {
        gameObject().sendMessage("MessageIconPause");
    }
}
