// CSides, CTop, CGround: the contact handlers of the play field's edges.
#include "game/boundaries.hpp"

#include "engine/game_object.hpp"
#include "game/ball.hpp"
#include "game/bullet.hpp"
#include "game/game.hpp"
#include "game/spaceship.hpp"

void CSides::onCollisionEnter(engine::GameObject& other) {
    // A spaceship just bounces; the physics does that alone.
    if (other.compareTag("Ball")) {
        if (CBall* ball = other.getComponent<CBall>()) {
            ball->AdjustSpeed();
            ball->SetSparksSides(true);
        }
    }
}

void CTop::onCollisionEnter(engine::GameObject& other) {
    if (other.compareTag("Ball")) {
        if (CBall* ball = other.getComponent<CBall>()) {
            ball->AdjustSpeed();
            ball->SetSparksTop(true);
        }
    }
    if (other.compareTag("Bullet")) {
        if (CBullet* bullet = other.getComponent<CBullet>())
            bullet->SetDestroy(CBullet::DESTROY::HIT_BACKGROUND);
    }
}

void CGround::onCollisionEnter(engine::GameObject& other) {
    if (other.compareTag("Ball")) {
        if (CBall* ball = other.getComponent<CBall>()) {
            if (CGame* game = CGame::Instance()) game->BallLost(ball);
        }
    }
    if (other.compareTag("Spaceship")) {
        // A ship caught on its way down is the bat's; the ground must not recycle it under its fade.
        if (CSpaceship* ship = other.getComponent<CSpaceship>();
            ship != nullptr && ship->action() == CSpaceship::ACTION::ACTIVE)
            ship->SetAction(CSpaceship::ACTION::HIT_GROUND);
    }
}
