// CMessage: the slide tweens and the pause flag.
#include "panels/message.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"

void CMessage::awake() {
    gameObject().setActive(false);
}

void CMessage::Initialize() {
    gameObject().setPosition(start);
}

void CMessage::ScrollOn(float fDelay, float fSpeed, bool bPause) {
    engine::GameObject& object = gameObject();
    object.setPosition(start);
    engine::World* world = &object.world();
    world->tweens()
        .moveLocal(object, active, fSpeed)
        .ease(engine::Ease::OutBack)
        .delay(fDelay)
        .onComplete([world, bPause] {
            if (bPause) world->clock().setTimeScale(0.0f);
        });
}

void CMessage::ScrollOff(float fSpeed, bool bPause) {
    engine::GameObject& object = gameObject();
    object.setPosition(active);
    engine::World& world = object.world();
    // A slide-in still under way must not stop the clock once the player has already closed the panel.
    world.tweens().cancel(object);
    // A paused panel always leaves at normal speed.
    if (bPause) world.clock().setTimeScale(1.0f);
    world.tweens().moveLocal(object, finish, fSpeed).ease(engine::Ease::InBack).onComplete([this] {
        stopAllSequences();
        gameObject().setActive(false);
    });
}

void CMessage::ButtonClose() {
    ScrollOff(0.3f, false);
}
