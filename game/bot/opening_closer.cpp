// COpeningCloser.
#include "game/bot/opening_closer.hpp"

#include "engine/game_object.hpp"
#include "engine/ui_button.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "panels/message.hpp"

// Clicks the close button of a paused level's tip, or of its introduction while no tip is active,
// once that message has been up for fSeconds, timed across calls through seen_ and seenSince_.
void COpeningCloser::Frame(CGame& game, float fSeconds) {
    if (!game.isActiveAndEnabled() || game.state() != CGame::STATE::PAUSED) return;
    const int32_t nLevel = CGame::CurrentLevelNumber();
    const double now = game.world().clock().time();
    CMessage* tip = game.TipForLevel(nLevel);
    if (tip != nullptr && tip->isActiveAndEnabled()) {
        CloseAfter(tip, fSeconds, now);
        return;
    }
    CloseAfter(game.IntroductionForLevel(nLevel), fSeconds, now);
}

void COpeningCloser::CloseAfter(CMessage* rMessage, float fSeconds, double now) {
    if (rMessage == nullptr || !rMessage->isActiveAndEnabled()) return;
    if (seen_ != rMessage) {
        seen_ = rMessage;
        seenSince_ = now;
    }
    if (now - seenSince_ < fSeconds) return;
    if (engine::GameObject* button = rMessage->gameObject().findChild("ButtonClose")) {
        if (auto* close = button->getComponent<engine::UIButton>()) close->click();
    }
    // Forgetting the message restarts the wait if it is still active on the next call, so a click
    // is repeated only after another fSeconds.
    seen_ = nullptr;
}
