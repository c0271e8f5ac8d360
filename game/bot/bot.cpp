// CBot: landing prediction with the walls folded in, a bat contact chosen to send the ball at a brick,
// and the pointer edges that launch and fire.
#include "game/bot/bot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "game/ball.hpp"
#include "game/bat.hpp"
#include "game/brick.hpp"
#include "game/const.hpp"
#include "game/game.hpp"
#include "game/spaceship.hpp"

namespace {

constexpr float kBallHalf = CBall::WIDTH * 0.5f;
constexpr float kLandingY =
    CGame::BAT_Y + CBat::HEIGHT * 0.5f + kBallHalf;  // ball centre when it meets the bat
constexpr float kInnerHalfWidth = CConst::CANVAS_WIDTH * 0.5f - kBallHalf;
constexpr float kPi = 3.14159265f;

/// x after bouncing between the walls, for an unbounded straight-line x.
float FoldIntoField(float x) {
    const float span = 2.0f * kInnerHalfWidth;
    float u = std::fmod(x + kInnerHalfWidth, 2.0f * span);
    if (u < 0.0f) u += 2.0f * span;
    if (u > span) u = 2.0f * span - u;
    return u - kInnerHalfWidth;
}

}  // namespace

bool CBot::PredictLanding(const CGame& game, float& fX, float& fSeconds) {
    bool found = false;
    for (const CBall* ball : game.listBalls) {
        if (ball == nullptr || ball->stuck()) continue;
        const engine::Vec2 v = ball->velocity();
        const engine::Vec2 p = ball->position();
        if (v.y >= -0.01f || p.y < kLandingY - 0.3f) continue;
        const float t = (p.y - kLandingY) / -v.y;
        if (!found || t < fSeconds) {
            fSeconds = t;
            fX = FoldIntoField(p.x + v.x * t);
            found = true;
        }
    }
    return found;
}

float CBot::ChooseTarget(const CGame& game, float fLandingX) const {
    // Aim at a breakable brick, a different one after each landing, so that the whole wall gets hit.
    const CBrick* target = nullptr;
    uint32_t breakable = 0;
    for (const CBrick* brick : game.listBricks) {
        if (brick != nullptr && brick->colour() != CBrick::COLOUR::SOLID) ++breakable;
    }
    if (breakable > 0) {
        uint32_t pick = (aim_ * 7919u) % breakable;
        for (const CBrick* brick : game.listBricks) {
            if (brick == nullptr || brick->colour() == CBrick::COLOUR::SOLID) continue;
            if (pick-- == 0) {
                target = brick;
                break;
            }
        }
    }
    float fContact = 0.0f;
    if (target != nullptr) {
        const engine::Vec2 b = target->gameObject().position();
        const float angle = std::atan2(b.x - fLandingX, b.y - kLandingY);  // from straight up, + to the right
        fContact = std::clamp(angle / (kPi / 3.0f), -CONTACT_LIMIT, CONTACT_LIMIT);
    }
    const CBat* bat = game.GetBat();
    const float halfWidth = bat == nullptr ? CBat::WIDTH : bat->width() * 0.5f;
    // contact = (ball x - bat x) / half width, so the bat stands that far the other way.
    return fLandingX - fContact * halfWidth;
}

bool CBot::BallHeld(const CGame& game) {
    for (const CBall* ball : game.listBalls)
        if (ball != nullptr && ball->stuck()) return true;
    return false;
}

void CBot::ThinkWithKeys(engine::World& world) {
    engine::InputState& input = world.input();
    if (actionDown_) {
        input.actionHeld = false;
        input.actionReleased = true;
        actionDown_ = false;
    }
    const CGame* game = CGame::Instance();
    if (game == nullptr || game->state() != CGame::STATE::RUNNING) {
        input.steer = 0.0f;
        return;
    }
    const CBat* bat = game->GetBat();
    if (bat == nullptr) return;
    const double now = world.clock().time();
    const float batX = bat->gameObject().position().x;
    if (BallHeld(*game)) {
        input.steer = 0.0f;
        if (heldSince_ < 0.0) heldSince_ = now;
        if (now - heldSince_ >= HOLD_SECONDS && !input.actionReleased) {
            TapAction(world);
            heldSince_ = -1.0;
        }
        return;
    }
    heldSince_ = -1.0;
    if (bat->type() == CBat::TYPE::LASER && now - lastShot_ >= LASER_SECONDS && !input.actionReleased) {
        lastShot_ = now;
        TapAction(world);
    }
    Steer(world, Target(*game, batX), batX);
}

float CBot::Target(const CGame& game, float fBatX) {
    float landingX = 0.0f;
    float seconds = 0.0f;
    const bool falling = PredictLanding(game, landingX, seconds);
    if (falling && !wasFalling_) ++aim_;
    wasFalling_ = falling;
    if (falling) return ChooseTarget(game, landingX);
    // Nothing to save: go for the lowest spaceship that can be caught.
    float targetX = fBatX;
    float lowest = 1e9f;
    for (const CSpaceship* ship : game.listSpaceships) {
        if (ship == nullptr || ship->action() != CSpaceship::ACTION::ACTIVE) continue;
        const engine::Vec2 p = ship->gameObject().position();
        if (p.y < lowest) {
            lowest = p.y;
            targetX = p.x;
        }
    }
    return targetX;
}

void CBot::Hold(engine::World& world, float fX) {
    engine::InputState& input = world.input();
    const engine::Camera* camera = world.mainCamera();
    if (camera == nullptr) return;
    input.pointerPressed = !down_;
    input.pointerHeld = true;
    input.pointerScreen = camera->worldToScreen(engine::Vec2{fX, CGame::BAT_Y});
    down_ = true;
}

void CBot::Release(engine::World& world) {
    engine::InputState& input = world.input();
    if (down_) input.pointerReleased = true;
    input.pointerHeld = false;
    down_ = false;
}

void CBot::Steer(engine::World& world, float fX, float fBatX) const {
    engine::InputState& input = world.input();
    const float fDx = fX - fBatX;
    if (hands_ == HANDS::KEYS) {
        // A key is on or off: held until the bat is near, the last stretch left to the ball's slack.
        constexpr float kNear = 0.25f;
        input.steer = fDx > kNear ? 1.0f : (fDx < -kNear ? -1.0f : 0.0f);
        input.lastDevice = engine::InputDevice::Keyboard;
    } else {
        // A stick pushed as far as there is to go, full over a unit and a half.
        input.steer = std::abs(fDx) < 0.05f ? 0.0f : std::clamp(fDx / 1.5f, -1.0f, 1.0f);
        input.lastDevice = engine::InputDevice::Pad;
    }
    if (input.steer != 0.0f) input.keyUsed = true;
}

void CBot::TapAction(engine::World& world) {
    // Down in one frame, up in the next: fires on the way down, launches on the way up.
    engine::InputState& input = world.input();
    input.actionHeld = true;
    input.actionPressed = true;
    input.keyUsed = true;
    actionDown_ = true;
}

void CBot::Think(engine::World& world) {
    world.input().clearEdges();
    if (hands_ != HANDS::POINTER) {
        ThinkWithKeys(world);
        return;
    }
    const CGame* game = CGame::Instance();
    if (game == nullptr || game->state() != CGame::STATE::RUNNING) {
        Release(world);
        return;
    }
    const CBat* bat = game->GetBat();
    if (bat == nullptr) return;
    const double now = world.clock().time();
    const float batX = bat->gameObject().position().x;

    // A held ball: wait a moment (the launch goes where its contact points), then let go.
    if (BallHeld(*game)) {
        if (heldSince_ < 0.0) heldSince_ = now;
        if (now - heldSince_ >= HOLD_SECONDS && down_) {
            Release(world);
            heldSince_ = -1.0;
            return;
        }
        Hold(world, batX);
        return;
    }
    heldSince_ = -1.0;

    // The laser fires on each press: lift the finger now and then.
    if (bat->type() == CBat::TYPE::LASER && down_ && now - lastShot_ >= LASER_SECONDS) {
        lastShot_ = now;
        Release(world);
        return;
    }

    Hold(world, Target(*game, batX));
}
