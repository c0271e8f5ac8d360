// CGame: the play-object registry: spawning from the pool with a full reset, the five lists, recycling,
// the operations on all balls, the bat's power-up tick and the clean-up between levels.
#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigid_body_2d.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"
#include "game/ball.hpp"
#include "game/bat.hpp"
#include "game/brick.hpp"
#include "game/brick_score.hpp"
#include "game/bullet.hpp"
#include "game/game.hpp"
#include "game/spaceship.hpp"
#include "game/spawn_from.hpp"

namespace {

/// Removes the first entry equal to the item; true when there was one.
template <class T>
bool Unlist(std::vector<T*>& list, const T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    // Erasing keeps the order of the other entries, which matters because GetBat and CreateNewBall
    // work from the front one. It also shifts later entries down, so a caller must not keep
    // iterators or positions across it.
    list.erase(it);
    return true;
}

// Accepts nullptr, so the recycling methods and Cleanup need no check of their own.
template <class T>
void Deactivate(T* item) {
    if (item != nullptr) item->gameObject().setActive(false);
}

}  // namespace

// ---- Spawning ------------------------------------------------------------------------------------------

CBall* CGame::SpawnBall(CBall::COLOUR sColour, engine::Vec2 sVector, engine::Vec2 sVelocity, float fContact) {
    // A new ball starts stuck and kinematic, and stays on the bat until ReleaseStuckBalls or
    // another release frees it. All state is set again here because a pooled ball may return with
    // the bonus, colour or effects of its last use.
    CBall* ball = SpawnFrom<CBall>(world(), templateBall);
    if (ball == nullptr) return nullptr;
    ball->SetPosition(sVector);
    ball->SetColour(sColour);
    ball->SetVelocity(sVelocity);
    ball->SetKinematic(true);
    ball->SetCollider(true);
    // Speed grows by one SPEED_DIFF per level, and level 1 already has one step: level 3 starts at
    // SPEED_MIN + 3 * SPEED_DIFF.
    ball->SetSpeed(CBall::SPEED_MIN + CBall::SPEED_DIFF * static_cast<float>(CurrentLevelNumber()));
    ball->SetStuck(true);
    ball->SetBonus(1);
    ball->SetInvisible(false);
    ball->SetContact(fContact);
    ball->SetShiny(false);
    ball->SetFairyDust(false);
    // Listed before the event is sent, so the reported count includes this ball.
    listBalls.push_back(ball);
    CEventLog::Emit("ball_spawned",
                    {{"balls", static_cast<int32_t>(listBalls.size())}, {"speed", ball->speed()}});
    return ball;
}

// Returns nullptr, with nothing listed, when no bat can be had. The timer starts at 0, which
// UpdateBats reads as no power-up running.
CBat* CGame::SpawnBat(CBat::COLOUR sColour, engine::Vec2 sVector) {
    CBat* bat = SpawnFrom<CBat>(world(), templateBat);
    if (bat == nullptr) return nullptr;
    bat->gameObject().setPosition(sVector);
    bat->SetColour(sColour);
    bat->SetSize(CBat::SIZE::MEDIUM);
    bat->SetType(CBat::TYPE::NORMAL);
    bat->SetTimer(0);
    bat->SetDestroy(CBat::DESTROY::ACTIVE);
    listBats.push_back(bat);
    return bat;
}

CBrick* CGame::SpawnBrick(CBrick::COLOUR sColour, bool bSmall, engine::Vec2 sVector) {
    // Apart from the position, the brick's look, collider and win accounting all follow from its
    // kind and size. The caller must have zeroed nSolidBricks before the first brick of a level,
    // as Run does.
    CBrick* brick = SpawnFrom<CBrick>(world(), templateBrick);
    if (brick == nullptr) return nullptr;
    brick->gameObject().setPosition(sVector);
    brick->_SetColour(sColour);
    if (brick->spriteRenderer != nullptr)
        brick->spriteRenderer->setColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    if (brick->rigidbody2D != nullptr) brick->rigidbody2D->setVelocity(engine::Vec2{0.0f, 0.0f});
    if (brick->boxCollider2D != nullptr) {
        // A small brick is a 0.64 square, half as wide as a normal one and equally high.
        brick->boxCollider2D->setSize(bSmall ? engine::Vec2{0.64f, 0.64f} : engine::Vec2{1.28f, 0.64f});
        brick->boxCollider2D->setTrigger(CBrickKinds::Of(sColour).trigger);
        brick->boxCollider2D->setEnabled(true);
    }
    brick->_SetDestroy(CBrick::DESTROY::ACTIVE);
    brick->_SetSize(bSmall);
    // Bricks the level can be won without (SOLID) are counted, so the won check can leave them.
    if (CBrickKinds::IsKind(sColour) && !CBrickKinds::Of(sColour).needed) ++nSolidBricks;
    // List and nSolidBricks have to change together here, because RemoveBrick compares the two to
    // decide whether the level is won.
    listBricks.push_back(brick);
    return brick;
}

// ---- Recycling -----------------------------------------------------------------------------------------

void CGame::RecycleBall(CBall* rBall) {
    // Takes the ball out of play without judging the result; RemoveBall adds that check. A ball
    // that is not listed is merely switched off, so recycling twice does no harm. The other
    // Recycle methods follow the same pattern.
    Unlist(listBalls, rBall);
    Deactivate(rBall);
}

void CGame::RecycleBat(CBat* rBat) {
    Unlist(listBats, rBat);
    Deactivate(rBat);
}

void CGame::RecycleBrick(CBrick* rBrick) {
    Unlist(listBricks, rBrick);
    Deactivate(rBrick);
}

void CGame::RecycleBullet(CBullet* rBullet) {
    Unlist(listBullets, rBullet);
    Deactivate(rBullet);
}

void CGame::RecycleSpaceship(CSpaceship* rSpaceship) {
    Unlist(listSpaceships, rSpaceship);
    Deactivate(rSpaceship);
}

void CGame::RecycleBrickScore(CBrickScore* rBrickScore) {
    // Pop-ups are in no list, so there is nothing to take out first.
    Deactivate(rBrickScore);
}

// ---- Removal -------------------------------------------------------------------------------------------

void CGame::RemoveBrick(CBrick* rBrick) {
    if (rBrick == nullptr) return;
    // A brick whose fade-out outlived its level (the clean-up already took it) must not advance the next
    // level's schedule or end a level a second time.
    if (std::find(listBricks.begin(), listBricks.end(), rBrick) == listBricks.end()) {
        Deactivate(rBrick);
        return;
    }
    // The brick must leave the list before the count below is taken, or the last needed brick
    // would still be included. With 40 bricks of which 4 are solid, removing the other 36 leaves 4
    // == 4 and the level is won.
    RecycleBrick(rBrick);
    MaybeDropSpaceship();
    if (static_cast<int32_t>(listBricks.size()) == nSolidBricks) StartEndSequence(true);
}

void CGame::RemoveBall(CBall* rBall) {
    RecycleBall(rBall);
    // The level is lost only when no ball is left in play and none is in reserve; while another
    // ball is listed, losing this one ends nothing.
    if (listBalls.empty() && SpareBalls() == 0) StartEndSequence(false);
}

// Goes through RecycleBall rather than RemoveBall, so emptying the list this way does not start
// the lost sequence.
void CGame::RemoveAllBalls() {
    // RecycleBall takes the front entry out each time, so no list position is used after its ball went.
    while (!listBalls.empty()) RecycleBall(listBalls.front());
}

// The bat at the front of the list counts as the current one; callers must be ready for nullptr
// between levels.
CBat* CGame::GetBat() const {
    return listBats.empty() ? nullptr : listBats.front();
}

// ---- All balls at once ---------------------------------------------------------------------------------

void CGame::CreateNewBall() {
    // The new ball is modelled on the front one, so with no ball in play there is nothing to copy
    // and the call does nothing.
    if (listBalls.empty() || listBalls.front() == nullptr) return;
    const CBall* first = listBalls.front();
    const engine::Vec2 v = first->velocity();
    const engine::Vec2 p = first->position();
    const float fContact = world().random().range(-1.0f, 1.0f);
    // The sideways direction is mirrored and the vertical one forced upwards: a first ball moving
    // at (3, -4) gives (-3, 4). SpawnBall leaves the new ball stuck, so it is then placed by the
    // bat.
    if (CBall* ball = SpawnBall(CBall::COLOUR::GREEN, p, engine::Vec2{-v.x, std::fabs(v.y)}, fContact)) {
        ball->SetBallStuckPosition(GetBat());
    }
}

void CGame::ReleaseStuckBalls(CBat* rBat) {
    (void)rBat;
    // Only balls still marked stuck are released; those already flying keep their course. The bat
    // passed in plays no part in the choice.
    for (size_t i = 0; i < listBalls.size(); ++i) {
        CBall* ball = listBalls[i];
        if (ball != nullptr && ball->stuck()) ball->ReleaseStuckBall();
    }
}

void CGame::SlowDownAllBalls() {
    for (CBall* ball : listBalls) {
        // This affects just the balls listed now. One spawned later gets the speed of its level
        // again.
        if (ball != nullptr) ball->SetSpeed(CBall::SPEED_MIN);
    }
}

void CGame::PositionStuckBalls() {
    const CBat* bat = GetBat();
    // With no bat to follow, stuck balls stay where they are.
    if (bat == nullptr) return;
    for (CBall* ball : listBalls) {
        if (ball != nullptr && ball->stuck()) ball->SetBallStuckPosition(bat);
    }
}

// CoRun calls this about once a second, so the timer counts in seconds. A timer of 3 goes to 2, 1
// and 0, and the third call releases the stuck balls. At 0 the early return keeps that release
// from being repeated.
void CGame::UpdateBats() {
    CBat* bat = GetBat();
    if (bat == nullptr || bat->timer() <= 0) return;
    bat->SetTimer(bat->timer() - 1);
    if (bat->timer() == 0) ReleaseStuckBalls();
}

// ---- Between levels ------------------------------------------------------------------------------------

void CGame::Cleanup() {
    // Index walks: deactivation calls back into the objects, never into these lists.
    for (size_t i = 0; i < listBricks.size(); ++i) Deactivate(listBricks[i]);
    for (size_t i = 0; i < listBalls.size(); ++i) Deactivate(listBalls[i]);
    for (size_t i = 0; i < listBats.size(); ++i) Deactivate(listBats[i]);
    for (size_t i = 0; i < listBullets.size(); ++i) Deactivate(listBullets[i]);
    for (size_t i = 0; i < listSpaceships.size(); ++i) Deactivate(listSpaceships[i]);
    // The lists are emptied only after all objects are switched off. The solid count and the
    // spaceship schedule are not touched here: Run zeroes the one and LoadLevel replaces the
    // other.
    listBalls.clear();
    listBats.clear();
    listBricks.clear();
    listBullets.clear();
    listSpaceships.clear();
}
