// CKeySteering.
#include "app/flow/key_steering.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "game/bat.hpp"
#include "game/game.hpp"

// Turns steering input into bat travel and decides each frame whether keys or pointer place the
// bat. CKeySteer::Advance integrates speed over the frame and returns a signed distance;
// CKeySteering::update adds it to the bat's position, passes the result to CGame and reads back
// where the bat really ended up. Outside a running level the steering state is cleared and the
// keys go back to the UI focus.
float CKeySteer::Advance(float fSteer, float dt) {
    const float fTarget = std::clamp(fSteer, -1.0f, 1.0f) * TOP_SPEED;
    if (dt <= 0.0f) return 0.0f;
    // A negative product means speed and target point opposite ways, so a reversal starts again
    // from zero instead of braking first.
    if (fTarget == 0.0f || fSpeed * fTarget < 0.0f) fSpeed = 0.0f;
    if (fTarget == 0.0f) return 0.0f;
    const float fSign = fTarget > 0.0f ? 1.0f : -1.0f;
    const float fFrom = std::fabs(fSpeed);
    const float fTop = std::fabs(fTarget);
    if (fFrom >= fTop) {
        // A stick eased back slows the bat at once.
        fSpeed = fTarget;
        return fTarget * dt;
    }
    // Time left until the target speed. From rest at full steer it is 16 / 80 = 0.2 s: a frame of
    // 0.1 s ends at speed 8 after 0.4 units, and one of 0.3 s covers 1.6 units while speeding up
    // plus 1.6 at top speed.
    const float fRise = (fTop - fFrom) / ACCELERATION;
    if (dt <= fRise) {
        fSpeed = fSign * (fFrom + ACCELERATION * dt);
        return fSign * (fFrom * dt + 0.5f * ACCELERATION * dt * dt);
    }
    fSpeed = fTarget;
    return fSign * (fFrom * fRise + 0.5f * ACCELERATION * fRise * fRise + fTop * (dt - fRise));
}

// No update follows to hand the focus back, so a disable in the middle of a level has to do it
// here.
void CKeySteering::onDisable() {
    _bKeysDrive = false;
    _steer = {};
    world().ui().setFocusEnabled(true);
}

void CKeySteering::update() {
    CGame* game = gameObject().getComponent<CGame>();
    const bool bRunning = game != nullptr && game->state() == CGame::STATE::RUNNING;
    world().ui().setFocusEnabled(!bRunning);
    const engine::InputState& input = world().input();
    const bool bPointerMoved =
        input.pointerPressed || (input.pointerHeld && input.pointerScreen != _rLastPointer);
    // Stored before the early return, so pointer movement during a pause is not taken for a move
    // when play resumes.
    _rLastPointer = input.pointerScreen;
    if (!bRunning) {
        _bKeysDrive = false;
        _steer = {};
        return;
    }
    CBat* bat = game->GetBat();
    if (bPointerMoved) _bKeysDrive = false;
    if (input.steer != 0.0f && !_bKeysDrive && bat != nullptr) {
        _bKeysDrive = true;
        _fX = bat->gameObject().position().x;
    }
    // With the keys in charge, a pointer held still also enters here at zero steer: the travel is
    // 0 and the bat is put back at _fX.
    if (_bKeysDrive && bat != nullptr && (input.steer != 0.0f || input.pointerHeld)) {
        // Only a held pointer moves the bat besides the keys; otherwise start from where the bat is.
        if (!input.pointerHeld) _fX = bat->gameObject().position().x;
        const float fDx = _steer.Advance(input.steer, world().clock().deltaTime());
        const float fY = bat->gameObject().position().y;
        game->UpdateBatsPositions({_fX + fDx, fY});
        // The bat stops at the walls; the keys carry on from where it stopped.
        _fX = bat->gameObject().position().x;
        // Runs after the bat has moved, so held balls are placed against its new position.
        game->PositionStuckBalls();
    }
    // With no steer and no held pointer Advance is not called, so the old speed must be dropped
    // here or the next key press would start with it.
    if (input.steer == 0.0f) _steer = {};
    if (input.actionPressed) game->FireLaser();
    if (input.actionReleased) game->ReleaseStuckBalls();
}
