// CGame: construction, state changes, the per-frame pointer step and the pause message's controls.
#include "game/game.hpp"
#include "game/bat.hpp"

#include "engine/camera.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"
#include "panels/message.hpp"

namespace {
// These are reserve sizes, not limits: a list that outgrows its number still works, but it
// reallocates during play.
constexpr size_t kBallCapacity = 32;
constexpr size_t kBatCapacity = 4;
constexpr size_t kBrickCapacity = 512;  // above the largest built-in level (234)
constexpr size_t kBulletCapacity = 128;
constexpr size_t kSpaceshipCapacity = 32;
}  // namespace

std::string_view CGame::StateName(STATE sState) {
    switch (sState) {
        case STATE::RUNNING:
            return "RUNNING";
        case STATE::PAUSED:
            return "PAUSED";
        case STATE::LOST:
            return "LOST";
        case STATE::WON:
            return "WON";
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return "UNKNOWN";
}

CGame::CGame() {
    // The lists only link pooled objects; reserving keeps play from allocating.
    listBalls.reserve(kBallCapacity);
    listBats.reserve(kBatCapacity);
    listBricks.reserve(kBrickCapacity);
    listBullets.reserve(kBulletCapacity);
    listSpaceships.reserve(kSpaceshipCapacity);
}

// Changes and logs the state without starting an ending. Pause and resume use it directly; storing
// the current value again emits no event.
void CGame::StoreState(STATE value) {
    if (_state == value) return;
    _state = value;
    CEventLog::Emit("state", {{"state", StateName(value)}});
}

void CGame::SetState(STATE value) {
    if (value == _state) return;
    // A second WON or LOST is dropped before it is stored, so the state keeps the first result.
    if (_bEnding && (value == STATE::WON || value == STATE::LOST)) return;
    // Must come before StartEndSequence, which turns a state still PAUSED into RUNNING; with LOST
    // already stored, ending from a pause logs no such step.
    StoreState(value);
    if (value == STATE::WON) StartEndSequence(true);
    if (value == STATE::LOST) StartEndSequence(false);
}

void CGame::update() {
    if (_state != STATE::RUNNING) return;
    const engine::InputState& input = world().input();
    if (_bMouseFollows) {
        FollowPointer(input);
        return;
    }
    // The bat moves before the press is handled, and held balls are placed after the bat because
    // they follow it.
    if (input.pointerHeld) {
        if (const engine::Camera* camera = world().mainCamera()) {
            UpdateBatsPositions(camera->screenToWorld(input.pointerScreen));
            PositionStuckBalls();
        }
    }
    if (input.pointerPressed) FireLaser();
    if (input.pointerReleased) ReleaseStuckBalls();
}

void CGame::FollowPointer(const engine::InputState& input) {
    // A still mouse leaves the bat to the keys; one that moves, or a finger down, takes it.
    const bool moved =
        !_bPointerSeen || input.pointerScreen.x != _pointer.x || input.pointerScreen.y != _pointer.y;
    // Stored only after the comparison: x going from 100 to 101 counts as a move, 100 to 100 does
    // not. Nothing is stored while paused, so a pointer moved meanwhile takes the bat on the first
    // frame after resuming.
    _pointer = input.pointerScreen;
    _bPointerSeen = true;
    if (moved || input.pointerHeld) {
        if (const engine::Camera* camera = world().mainCamera()) {
            UpdateBatsPositions(camera->screenToWorld(input.pointerScreen));
            PositionStuckBalls();
        }
    }
    if (input.pointerPressed) {
        FireLaser();
        ReleaseStuckBalls();
    }
}

void CGame::UpdateBatsPositions(engine::Vec2 rVector) {
    if (CBat* bat = GetBat()) bat->UpdatePosition(rVector);
}

void CGame::MessageIconPause() {
    // An ending already decided must run to its hand-over: a pause would stop the clock on the map.
    if (_state != STATE::RUNNING || _bEnding) return;
    StoreState(STATE::PAUSED);
    CMessage* paused = Message(CPlayMessages::FIELD::PAUSED);
    if (paused == nullptr) return;
    paused->gameObject().setActive(true);
    paused->ScrollOn(0.0f, 0.3f, true);
}

void CGame::MessageLevelEnd() {
    // Must run before SetState, which sets _bEnding and LOST and would make this test fail. An
    // ending already begun leaves the flag as it was.
    if (!_bEnding && _state != STATE::LOST && _state != STATE::WON) _bEndedByPlayer = true;
    SetState(STATE::LOST);
    if (CMessage* paused = Message(CPlayMessages::FIELD::PAUSED)) paused->ScrollOff(0.0f, true);
}

void CGame::MessageLevelResume() {
    if (_state != STATE::RUNNING) StoreState(STATE::RUNNING);
    if (CMessage* paused = Message(CPlayMessages::FIELD::PAUSED)) paused->ScrollOff(0.0f, true);
}

void CGame::MessageLevelClose() {
    MessageLevelResume();
}
