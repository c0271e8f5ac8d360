// CMessage: the slide tweens and the pause flag.
#include "panels/message.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"

// Moves one panel between its three positions through a single CSlide, so ScrollOn and ScrollOff
// each cancel the other's move along with its completion. The object starts inactive, and the end
// of ScrollOff makes it inactive again.
void CMessage::awake() {
    gameObject().setActive(false);
}

void CMessage::Initialize() {
    gameObject().setPosition(start);
}

void CMessage::ScrollOn(float fDelay, float fSpeed, bool bPause) {
    engine::World* world = &gameObject().world();
    slide_.Start(gameObject(), start, active, fSpeed, fDelay, engine::Ease::OutBack)
        .onComplete([world, bPause] {
            if (bPause) world->clock().setTimeScale(0.0f);
        });
}

void CMessage::ScrollOff(float fSpeed, bool bPause) {
    slide_.Start(gameObject(), active, finish, fSpeed, 0.0f, engine::Ease::InBack).onComplete([this] {
        stopAllSequences();
        gameObject().setActive(false);
    });
    // A paused panel always leaves at normal speed.
    if (bPause) gameObject().world().clock().setTimeScale(1.0f);
}

void CMessage::ButtonClose() {
    ScrollOff(0.3f, false);
}
