// CPlayerModel: a delayed view of the balls, a noisy guess of each landing, a roughly aimed return, a hand
// of limited speed, and the waits and taps of a person.
#include "tools/player_model.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "game/ball.hpp"
#include "game/bat.hpp"
#include "game/brick.hpp"
#include "game/const.hpp"
#include "game/game.hpp"
#include "game/spaceship.hpp"

// The three skills were set so that a good player rarely loses a ball on the early levels while a novice
// loses a few on the late ones; the figures are a person's, not measured limits of the game.
const PlayerSkill PlayerSkill::NOVICE{.name = "novice",
                                      .reactionSeconds = 0.30f,
                                      .dragSpeed = 14.0f,
                                      .landingNoise = 0.30f,
                                      .landingNoisePerSecond = 0.50f,
                                      .wallNoise = 0.50f,
                                      .aimNoise = 0.35f,
                                      .aimShare = 0.2f,
                                      .aimLimit = 0.4f,
                                      .holdSeconds = 1.2f,
                                      .shipReach = 2.5f,
                                      .tapSeconds = 0.5f};
// The hold time is varied by half either way, so 0.8 s gives waits of 0.4 to 1.2 s. An aimLimit of
// 0.6 is a share of 60 degrees, so shots are aimed at most 36 degrees from straight up.
const PlayerSkill PlayerSkill::CASUAL{.name = "casual",
                                      .reactionSeconds = 0.22f,
                                      .dragSpeed = 20.0f,
                                      .landingNoise = 0.18f,
                                      .landingNoisePerSecond = 0.35f,
                                      .wallNoise = 0.30f,
                                      .aimNoise = 0.25f,
                                      .aimShare = 0.5f,
                                      .aimLimit = 0.6f,
                                      .holdSeconds = 0.8f,
                                      .shipReach = 5.0f,
                                      .tapSeconds = 0.35f};
// At 60 frames a second a drag speed of 28 moves the hand about 0.47 units a frame. With an
// aimShare of 0.85, some 85 flights in 100 are aimed at a brick and the others are merely
// returned.
const PlayerSkill PlayerSkill::GOOD{.name = "good",
                                    .reactionSeconds = 0.16f,
                                    .dragSpeed = 28.0f,
                                    .landingNoise = 0.10f,
                                    .landingNoisePerSecond = 0.25f,
                                    .wallNoise = 0.15f,
                                    .aimNoise = 0.15f,
                                    .aimShare = 0.85f,
                                    .aimLimit = 0.75f,
                                    .holdSeconds = 0.5f,
                                    .shipReach = 14.0f,
                                    .tapSeconds = 0.25f};

namespace {

constexpr float kBallHalf = CBall::WIDTH * 0.5f;
// Height of the ball's centre when its underside meets the top of the bat, taking BAT_Y as the
// bat's middle. Flight times are measured to this line.
constexpr float kLandingY = CGame::BAT_Y + CBat::HEIGHT * 0.5f + kBallHalf;
// Farthest the ball's centre gets from the middle before its edge touches a wall. The hand is kept
// within the same range.
constexpr float kInnerHalfWidth = CConst::CANVAS_WIDTH * 0.5f - kBallHalf;
constexpr float kPi = 3.14159265f;
constexpr float kFadedAlpha = 0.35f;  // below this a fading ball is lost from sight

/// x after bouncing between the walls for an unbounded straight-line x, and how many walls it meets.
float Fold(float x, int& walls) {
    // Treats the bounces as a zigzag that repeats every two spans. With a half width of 5, x = 7
    // gives shifted 12 and one wall; 12 is past the span of 10, so it mirrors to 8 and returns 3,
    // which is 2 back from the wall at 5.
    const float span = 2.0f * kInnerHalfWidth;
    const float shifted = x + kInnerHalfWidth;
    // Rounding down before taking the size counts left walls properly: for the same width x = -7
    // gives -0.2, then -1, then one wall.
    walls = static_cast<int>(std::fabs(std::floor(shifted / span)));
    float u = std::fmod(shifted, 2.0f * span);
    // fmod keeps the sign of its first argument, so a path leaving on the left has to be moved up
    // into the 0 to 2 span range before mirroring.
    if (u < 0.0f) u += 2.0f * span;
    if (u > span) u = 2.0f * span - u;
    return u - kInnerHalfWidth;
}

bool Visible(const CBall& ball) {
    if (!ball.invisible()) return true;
    // An invisible ball can still be followed while it is fading. Without a renderer there is no
    // alpha to judge by, so it counts as unseen.
    return ball.spriteRenderer != nullptr && ball.spriteRenderer->color().a >= kFadedAlpha;
}

}  // namespace

CPlayerModel::CPlayerModel(const PlayerSkill& skill, uint64_t seed) : skill_(skill), random_(seed) {}

// The double is below 1, but narrowing it to float can round up to exactly 1. Code that turns the
// result into an index has to cap it.
float CPlayerModel::Uniform() {
    // Drawn from the raw bits so that a seed gives the same play with every standard library.
    return static_cast<float>(static_cast<double>(random_() >> 11) * 0x1.0p-53);
}

// Box-Muller: two uniform draws make one normal value with mean 0 and deviation 1. The floor of
// 1e-7 avoids the logarithm of 0 and limits the result to about 5.7 either way.
float CPlayerModel::Normal() {
    const float u = std::max(Uniform(), 1e-7f);
    const float v = Uniform();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * kPi * v);
}

// Records every ball as it is now; Seen later hands out an older record, which is how the reaction
// delay comes about.
void CPlayerModel::Look(const CGame& game, double now) {
    Glimpse glimpse;
    glimpse.time = now;
    for (const CBall* ball : game.listBalls) {
        if (ball == nullptr) continue;
        glimpse.balls.push_back(
            {ball, now, ball->position(), ball->velocity(), ball->stuck(), Visible(*ball)});
    }
    // The loop below drops the front only when the next glimpse is old enough to replace it. With
    // a delay of 0.22 at time 1.00, records at 0.75, 0.77 and 0.79 lose the first, and 0.77 stays
    // as the one to be seen.
    glimpses_.push_back(std::move(glimpse));
    while (glimpses_.size() > 2 && glimpses_[1].time <= now - skill_.reactionSeconds) glimpses_.pop_front();
}

// Returns the newest glimpse at least reactionSeconds old. While none is that old it falls back to
// the oldest, so the result is null only before the first Look.
const CPlayerModel::Glimpse* CPlayerModel::Seen(double now) const {
    const Glimpse* seen = glimpses_.empty() ? nullptr : &glimpses_.front();
    for (const Glimpse& glimpse : glimpses_) {
        if (glimpse.time > now - skill_.reactionSeconds) break;
        seen = &glimpse;
    }
    return seen;
}

// Picks the falling ball due to land soonest and estimates where. It also redraws this flight's
// errors, but only when the flight is a new one. Ball pointers from a glimpse are compared and not
// followed here, since the glimpse is a record of the past.
CPlayerModel::Judgement CPlayerModel::Judge(const Glimpse& seen, double now) {
    Judgement best;
    SeenBall chosen;
    // Taken by value because a lost ball is replaced below by its last visible record.
    for (SeenBall ball : seen.balls) {
        auto last = std::find_if(lastVisible_.begin(), lastVisible_.end(),
                                 [&](const SeenBall& b) { return b.ball == ball.ball; });
        const bool lost = !ball.visible;
        if (!lost) {
            if (last == lastVisible_.end()) {
                lastVisible_.push_back(ball);
            } else {
                *last = ball;
            }
        } else {
            // Out of sight: the player can only carry on from where it was last seen.
            if (last == lastVisible_.end()) continue;
            // The old record brings its own time with it, so the sums below carry the ball on from
            // that sighting rather than from this glimpse.
            ball = *last;
        }
        // The velocity limit also keeps the division below away from zero. A ball more than 0.3
        // under the landing line is given up.
        if (ball.stuck || ball.velocity.y >= -0.01f || ball.position.y < kLandingY - 0.3f) continue;
        const float flight = (ball.position.y - kLandingY) / -ball.velocity.y;
        // The flight is counted from the sighting, so the sighting's age comes off: 6 units up at
        // speed 8 is 0.75 s, and a sighting 0.22 s old leaves 0.53 s.
        const float left = flight - static_cast<float>(now - ball.time);
        // A visible ball overdue by more than 0.3 s is dropped. A lost one is kept, as the player
        // cannot know that it has gone.
        if (left < -0.3f && !lost) continue;
        if (!best.falling || left < best.seconds) {
            best.falling = true;
            best.seconds = std::max(left, 0.0f);
            // Uses the whole flight and not the time left, because the position is the one at the
            // sighting.
            best.landingX = Fold(ball.position.x + ball.velocity.x * flight, best.walls);
            if (lost) best.walls += 1;  // and it may have met anything since
            chosen = ball;
        }
    }
    // Stored before the early return, so that a spell with nothing falling makes the next descent
    // a new flight.
    const bool wasFalling = falling_;
    falling_ = best.falling;
    if (!best.falling) return best;
    // A new flight: another ball, a new direction, or the same ball coming down again after going up.
    const engine::Vec2 direction = chosen.velocity.normalized();
    // A dot product of 0.995 is a turn of about 5.7 degrees, so smaller changes of direction keep
    // the same errors.
    if (!wasFalling || chosen.ball != flightBall_ || engine::dot(direction, flightDirection_) < 0.995f) {
        flightBall_ = chosen.ball;
        flightDirection_ = direction;
        // One draw lasts the whole flight. Drawing every frame would make the target jitter and
        // average the mistake away.
        flightError_ = Normal();
        flightAimed_ = Uniform() < skill_.aimShare;
        flightContact_ = -2.0f;  // chosen with the brick, on the first look at the field
    }
    return best;
}

// Gives the x for the middle of the bat: the guessed landing point, shifted so that the ball meets
// the bat at the chosen contact.
float CPlayerModel::Return(const CGame& game, const Judgement& judgement) {
    // The fixed error is scaled by what is still uncertain, so the guess closes in as the ball
    // falls. For the casual skill, an error of 1 and one wall are 0.76 units off at 0.8 s and 0.55
    // at 0.2 s.
    const float guess =
        judgement.landingX +
        flightError_ * (skill_.landingNoise + skill_.landingNoisePerSecond * judgement.seconds +
                        skill_.wallNoise * static_cast<float>(judgement.walls));
    // Chosen contacts lie within 0.9 either way, so the -2 set by Judge cannot be mistaken for
    // one. The choice then holds for the rest of the flight.
    if (flightContact_ < -1.5f) {
        float contact = 0.0f;
        if (flightAimed_) {
            // A brick picked by eye; a straight line to it, as a person would see it.
            std::vector<const CBrick*> breakable;
            for (const CBrick* brick : game.listBricks) {
                if (brick != nullptr && brick->colour() != CBrick::COLOUR::SOLID &&
                    brick->destroy() == CBrick::DESTROY::ACTIVE)
                    breakable.push_back(brick);
            }
            if (!breakable.empty()) {
                // The cap covers a Uniform result of exactly 1, which would otherwise index one
                // past the end.
                const size_t pick =
                    std::min(breakable.size() - 1,
                             static_cast<size_t>(Uniform() * static_cast<float>(breakable.size())));
                const engine::Vec2 b = breakable[pick]->gameObject().position();
                // With x given first, atan2 measures from straight up, positive to the right. A
                // brick as far right as it is high is at 45 degrees, giving 0.75, which the casual
                // skill cuts to 0.6.
                const float angle = std::atan2(b.x - guess, b.y - kLandingY);
                contact = std::clamp(angle / (kPi / 3.0f), -skill_.aimLimit, skill_.aimLimit);
            }
            contact += Normal() * skill_.aimNoise;
        } else {
            contact = Normal() * skill_.aimNoise * 0.5f;
        }
        flightContact_ = std::clamp(contact, -0.9f, 0.9f);
    }
    const CBat* bat = game.GetBat();
    const float half = bat == nullptr ? CBat::WIDTH * 0.5f : bat->width() * 0.5f;
    // The bat goes the opposite way to the contact: a guess of 2, a contact of 0.5 and a half
    // width of 1 put it at 1.5, so the ball lands on its right half. The width is read each time,
    // so a bat that changes size keeps the same proportion.
    return guess - flightContact_ * half;
}

// Goes for the lowest active ship within reach of the hand, if the ball leaves time for it. fX is
// written only when the answer is true.
bool CPlayerModel::ChaseShip(const CGame& game, const Judgement& judgement, float& fX) const {
    const CSpaceship* best = nullptr;
    for (const CSpaceship* ship : game.listSpaceships) {
        if (ship == nullptr || ship->action() != CSpaceship::ACTION::ACTIVE) continue;
        const engine::Vec2 p = ship->gameObject().position();
        if (p.y > 4.0f || std::fabs(p.x - hand_) > skill_.shipReach) continue;
        if (best == nullptr || p.y < best->gameObject().position().y) best = ship;
    }
    if (best == nullptr) return false;
    const float x = best->gameObject().position().x;
    if (judgement.falling) {
        // Time to reach the ship and then the landing point, with 0.25 s to spare. At speed 20,
        // hand 0, ship 4 and landing -2 need 10 / 20 + 0.25 = 0.75 s, so a ball due in 0.6 s comes
        // first.
        const float needed =
            (std::fabs(x - hand_) + std::fabs(judgement.landingX - x)) / skill_.dragSpeed + 0.25f;
        if (judgement.seconds < needed) return false;
    }
    fX = x;
    return true;
}

void CPlayerModel::Press(engine::World& world) {
    engine::InputState& input = world.input();
    // The press edge is set only on the frame the finger goes down; later frames merely hold.
    input.pointerPressed = !down_;
    input.pointerHeld = true;
    down_ = true;
}

void CPlayerModel::Lift(engine::World& world) {
    engine::InputState& input = world.input();
    // Only a finger that is down gives a release edge, so repeated calls while the game is not
    // running release once.
    if (down_) input.pointerReleased = true;
    input.pointerHeld = false;
    down_ = false;
}

// Moves the hand towards fX by at most dragSpeed * dt and holds the finger there. Without a camera
// the point cannot be placed on the screen, so nothing changes.
void CPlayerModel::Drag(engine::World& world, float fX, float dt) {
    const engine::Camera* camera = world.mainCamera();
    if (camera == nullptr) return;
    goal_ = fX;
    const float step = skill_.dragSpeed * dt;
    hand_ += std::clamp(fX - hand_, -step, step);
    // The target may lie beyond a wall, because the landing error is added after folding; the hand
    // may not.
    hand_ = std::clamp(hand_, -kInnerHalfWidth, kInnerHalfWidth);
    world.input().pointerScreen = camera->worldToScreen(engine::Vec2{hand_, CGame::BAT_Y});
    Press(world);
}

void CPlayerModel::Think(engine::World& world) {
    // Last frame's press or release must go first, or it would be read again as a new one.
    world.input().clearEdges();
    const double now = world.clock().time();
    // The first call has no earlier time and moves nothing. The cap of 0.1 s keeps a long gap from
    // becoming a leap: at speed 20 the hand goes 2 units at most.
    const float dt = lastThink_ < 0.0 ? 0.0f : static_cast<float>(std::clamp(now - lastThink_, 0.0, 0.1));
    lastThink_ = now;
    const CGame* game = CGame::Instance();
    if (game == nullptr || game->state() != CGame::STATE::RUNNING) {
        Lift(world);
        holdUntil_ = -1.0;
        return;
    }
    const CBat* bat = game->GetBat();
    if (bat == nullptr) return;
    // The hand takes the bat's position once, so the first touch does not pull the bat aside; from
    // then on it moves only through Drag.
    if (!handPlaced_) {
        hand_ = bat->gameObject().position().x;
        handPlaced_ = true;
    }
    Look(*game, now);
    const Glimpse* seen = Seen(now);
    if (seen == nullptr) return;

    // A held ball: a moment to get ready, then let go.
    const bool held =
        std::any_of(seen->balls.begin(), seen->balls.end(), [](const SeenBall& b) { return b.stuck; });
    if (held) {
        if (holdUntil_ < 0.0) holdUntil_ = now + skill_.holdSeconds * (0.5f + Uniform());
        // Letting go needs a finger that is down, so Drag presses first if necessary. The delayed
        // view still shows the ball held for a moment afterwards, which starts a fresh wait; for
        // all three skills even the shortest wait outlasts the reaction delay.
        if (now >= holdUntil_ && down_) {
            Lift(world);
            holdUntil_ = -1.0;
            return;
        }
        Drag(world, hand_, dt);
        return;
    }
    holdUntil_ = -1.0;

    // The laser fires on each press: tap now and then.
    if (bat->type() == CBat::TYPE::LASER && down_ && now - lastTap_ >= skill_.tapSeconds) {
        // A tap takes two frames: the finger lifts on this one, and the next Drag finds it up and
        // sends a new press.
        lastTap_ = now;
        Lift(world);
        return;
    }

    // Judged before the ship is considered, since ChaseShip weighs the detour against the time the
    // ball has left.
    const Judgement judgement = Judge(*seen, now);
    float target = hand_;
    if (ChaseShip(*game, judgement, target)) {
        Drag(world, target, dt);
        return;
    }
    if (judgement.falling) {
        target = Return(*game, judgement);
    } else {
        // Nothing coming down: keep under the lowest ball, as a player's eyes follow it.
        float lowest = 1e9f;
        // These are delayed positions too. If no ball is visible the target stays at the hand,
        // which then rests where it is with the finger down.
        for (const SeenBall& b : seen->balls) {
            if (b.visible && b.position.y < lowest) {
                lowest = b.position.y;
                target = b.position.x;
            }
        }
    }
    Drag(world, target, dt);
}
