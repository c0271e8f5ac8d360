// CGame: the power-up side of play: the spaceship schedule, spawning and steering ships, laser bullets,
// score pop-ups and turning solid bricks to ice.
#include <string_view>

#include "audio/sound_manager.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigid_body_2d.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"
#include "game/bat.hpp"
#include "game/brick.hpp"
#include "game/brick_score.hpp"
#include "game/bullet.hpp"
#include "game/game.hpp"
#include "game/spaceship.hpp"
#include "game/spawn_from.hpp"
#include "model/level_codes.hpp"

namespace {

// Fires the bat's laser, drops spaceships as bricks disappear, shows score pop-ups and makes solid
// bricks breakable for the won check. RemoveBrick calls MaybeDropSpaceship for each listed brick
// it takes out, and that consumes the schedule LoadLevel stored. Spawned ships and bullets join
// the lists that Cleanup empties. CoRun steers the listed ships about once a second through
// UpdateSpaceships. The spawn methods write position, colour and other state afresh, because a
// pooled object may still carry the state of its last use.
constexpr engine::Color kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kBulletSpeed = 8.0f;
constexpr float kBulletRise = 0.68f;  // above the bat's centre

}  // namespace

// ---- Laser ---------------------------------------------------------------------------------------------

void CGame::FireLaser() {
    // Without a bat, or with a bat of another type, the call ends here with no sound and no event.
    const CBat* bat = GetBat();
    if (bat == nullptr || bat->type() != CBat::TYPE::LASER) return;
    CSoundManager::PlayEffect(&CSoundManager::audioClipBulletFire, true);
    const float w = bat->width();
    const engine::Vec2 p = bat->gameObject().position();
    // The two bullets leave a sixth of the bat's width either side of its centre: a width of 2.4
    // puts them at x - 0.4 and x + 0.4.
    SpawnBullet(engine::Vec2{p.x - w / 6.0f, p.y + kBulletRise}, engine::Vec2{0.0f, kBulletSpeed});
    SpawnBullet(engine::Vec2{p.x + w / 6.0f, p.y + kBulletRise}, engine::Vec2{0.0f, kBulletSpeed});
    CEventLog::Emit("bullets_fired", {{"in_flight", static_cast<int32_t>(listBullets.size())}});
}

CBullet* CGame::SpawnBullet(engine::Vec2 sVector, engine::Vec2 sVelocity) {
    CBullet* bullet = SpawnFrom<CBullet>(world(), templateBullet);
    if (bullet == nullptr) return nullptr;
    bullet->gameObject().setPosition(sVector);
    if (bullet->spriteRenderer != nullptr) bullet->spriteRenderer->setColor(kOpaqueWhite);
    if (bullet->rigidbody2D != nullptr) bullet->rigidbody2D->setVelocity(sVelocity);
    if (bullet->boxCollider2D != nullptr) bullet->boxCollider2D->setEnabled(true);
    bullet->_destroy = CBullet::DESTROY::ACTIVE;
    listBullets.push_back(bullet);
    return bullet;
}

// ---- Spaceships ----------------------------------------------------------------------------------------

void CGame::MaybeDropSpaceship() {
    // Each removed brick adds 1, and a letter is due once the sum exceeds the gap. With 24 bricks
    // and 2 letters the gap is 24 / 3 = 8, so the drops come at the 9th and the 17th brick.
    fSpaceshipSpace += 1.0f;
    if (fSpaceshipSpace <= fSpaceshipGap) return;
    // Subtracting the gap rather than zeroing keeps the remainder, so the spacing does not drift
    // when the gap is not a whole number.
    fSpaceshipSpace -= fSpaceshipGap;
    // Once the letters are used up, further bricks drop nothing.
    if (nSpaceshipIndex < 0 || static_cast<size_t>(nSpaceshipIndex) >= szSpaceshipData.size()) return;
    const char cLetter = szSpaceshipData[static_cast<size_t>(nSpaceshipIndex)];
    ++nSpaceshipIndex;
    const CSpaceship::TYPE sType = CLevelCodes::SpaceshipType(cLetter);
    CEventLog::Emit("spaceship_dropped", {{"letter", std::string_view(&cLetter, 1)},
                                          {"ship", CLevelCodes::SpaceshipTypeName(sType)}});
    // A BLANK letter uses up its turn in the schedule without spawning a ship.
    if (sType != CSpaceship::TYPE::BLANK) SpawnSpaceship(sType, SPACESHIP_ENTRY, engine::Vec2{0.0f, 0.0f});
    CSoundManager::PlayEffect(&CSoundManager::audioClipVoiceAlienDetected, true);
}

CSpaceship* CGame::SpawnSpaceship(CSpaceship::TYPE sType, engine::Vec2 sVector, engine::Vec2 sVelocity) {
    CSpaceship* ship = SpawnFrom<CSpaceship>(world(), templateSpaceship);
    if (ship == nullptr) return nullptr;
    ship->gameObject().setPosition(sVector);
    ship->SetType(sType);
    if (ship->spriteRenderer != nullptr) ship->spriteRenderer->setColor(kOpaqueWhite);
    if (ship->rigidbody2D != nullptr) ship->rigidbody2D->setVelocity(sVelocity);
    // The collider stays off during DROP_IN, and UpdateSpaceships leaves the ship alone until its
    // action is ACTIVE.
    if (ship->boxCollider2D != nullptr) ship->boxCollider2D->setEnabled(false);
    ship->SetAction(CSpaceship::ACTION::DROP_IN);
    listSpaceships.push_back(ship);
    return ship;
}

void CGame::UpdateSpaceships() {
    for (size_t i = 0; i < listSpaceships.size(); ++i) {
        CSpaceship* ship = listSpaceships[i];
        // A ship dropping in has its collider off: steered now, it would fly out through a wall. A caught or
        // grounded one waits a physics step to stop; steered in that step, it would meet the bat again.
        if (ship != nullptr && ship->action() == CSpaceship::ACTION::ACTIVE) ship->ChangeDirection();
    }
}

// ---- Score pop-ups and the rainbow rule ----------------------------------------------------------------

CBrickScore* CGame::SpawnBrickScore(int32_t nScore, int32_t nBonus, engine::Vec2 sVector) {
    // The pop-up joins no list, unlike bullets and ships, so RecycleBrickScore only has to switch
    // it off and Cleanup does not reach it.
    CBrickScore* popUp = SpawnFrom<CBrickScore>(world(), templateBrickScore);
    if (popUp == nullptr) return nullptr;
    popUp->gameObject().setPosition(sVector);
    popUp->SetScore(nScore);
    popUp->SetBonus(nBonus);
    popUp->gameObject().setLocalScale(engine::Vec2{1.0f, 1.0f});
    popUp->KeepApart();
    return popUp;
}

void CGame::TurnSolidBricksToIce() {
    for (CBrick* brick : listBricks) {
        if (brick != nullptr && brick->colour() == CBrick::COLOUR::SOLID)
            brick->_SetColour(CBrick::COLOUR::ICE);
    }
    // RemoveBrick declares the level won when the bricks left equal this count. With no solid
    // bricks remaining it must be 0, so that the former solid ones now have to be cleared too.
    nSolidBricks = 0;
}
