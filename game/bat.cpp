// CBat: look, size and width animation, type and timer, ball and spaceship hits.
#include "game/bat.hpp"

#include "audio/sound_manager.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"
#include "game/ball.hpp"
#include "game/const.hpp"
#include "game/game.hpp"
#include "game/spaceship.hpp"
#include "progress/data.hpp"

namespace {
constexpr float kEndPieceHalf = 0.16f;  // the end pieces are 0.32 wide
constexpr float kCentreSprite = 0.64f;  // the centre sprite's width at scale 1

// Supplies the text that SetType puts in the bat_type event, so changing a string here changes the
// logged data.
const char* TypeName(CBat::TYPE type) {
    switch (type) {
        case CBat::TYPE::NORMAL:
            return "NORMAL";
        case CBat::TYPE::BIG:
            return "BIG";
        case CBat::TYPE::STICKY:
            return "STICKY";
        case CBat::TYPE::LASER:
            return "LASER";
        default:
            return "OTHER";
    }
}

}  // namespace

void CBat::awake() {
    // The collider's width replaces the default, so the first width animation starts from the size
    // the bat really has. Without a collider _width stays at WIDTH.
    if (boxCollider2D != nullptr) _width = boxCollider2D->size().x;
}

// ---- Properties ------------------------------------------------------------------------------------------

void CBat::SetColour(COLOUR value) {
    // _colour starts as BLANK, so asking for BLANK on a new bat does nothing and leaves the
    // renderers as they were.
    if (value == _colour) return;
    _colour = value;
    const bool visible = value != COLOUR::BLANK;
    engine::SpriteRenderer* renderers[] = {spriteRendererLeft, spriteRendererCentre, spriteRendererRight};
    for (engine::SpriteRenderer* renderer : renderers) {
        if (renderer != nullptr) renderer->setEnabled(visible);
    }
    const auto c = static_cast<int32_t>(value);
    // BLANK and other values outside the range have no sprites. Returning here keeps the index
    // below inside the table; the colour is already stored and the visibility already set.
    if (c < static_cast<int32_t>(COLOUR::RED) || c > static_cast<int32_t>(COLOUR::GREY)) return;
    // Three runs of ten: left ends, centres, right ends. Colour value 3 takes sprite2, sprite12
    // and sprite22, so the order must follow the numeric values of COLOUR.
    const engine::Sprite* sprites[] = {
        sprite0,  sprite1,  sprite2,  sprite3,  sprite4,  sprite5,  sprite6,  sprite7,  sprite8,  sprite9,
        sprite10, sprite11, sprite12, sprite13, sprite14, sprite15, sprite16, sprite17, sprite18, sprite19,
        sprite20, sprite21, sprite22, sprite23, sprite24, sprite25, sprite26, sprite27, sprite28, sprite29,
    };
    if (spriteRendererLeft != nullptr) spriteRendererLeft->setSprite(sprites[c - 1]);
    if (spriteRendererCentre != nullptr) spriteRendererCentre->setSprite(sprites[c + 9]);
    if (spriteRendererRight != nullptr) spriteRendererRight->setSprite(sprites[c + 19]);
}

void CBat::SetDestroy(DESTROY value) {
    if (_destroy == DESTROY::ACTIVE) _destroy = value;
}

float CBat::WidthFor(SIZE sSize, int32_t nLevel) {
    float base = 0.0f;
    switch (sSize) {
        case SIZE::SMALL:
            base = WIDTH * 0.5f;
            break;
        case SIZE::MEDIUM:
            base = WIDTH;
            break;
        case SIZE::LARGE:
            base = WIDTH * 2.0f;
            break;
        default:
            return 0.0f;
    }
    // Each level below the last adds one percent: 20 levels before the end a medium bat is 1.28 x
    // 1.20 = 1.536 wide, and on the last level it is 1.28.
    return base * (1.0f + static_cast<float>(CConst::TOTAL_LEVELS - nLevel) / 100.0f);
}

void CBat::SetSize(SIZE value) {
    _size = value;
    // An unknown size is stored but must not reach SetWidth, because WidthFor would give 0 and the
    // bat would shrink away.
    if (value != SIZE::SMALL && value != SIZE::MEDIUM && value != SIZE::LARGE) return;
    const CData* data = CData::Instance();
    const int32_t level = data != nullptr ? data->GetCurrentLevel() : 1;
    SetWidth(WidthFor(value, level));
}

void CBat::SetType(TYPE value) {
    const TYPE before = _type;
    // Both sounds depend on the previous type, so they are chosen before _type is overwritten.
    // Catching BIG while already BIG is silent and only restarts the timer.
    if (value != TYPE::BIG && before == TYPE::BIG)
        CSoundManager::PlayEffect(&CSoundManager::audioClipBatSmall, false);
    if (value == TYPE::BIG && before != TYPE::BIG)
        CSoundManager::PlayEffect(&CSoundManager::audioClipBatBig, false);
    _type = value;
    switch (value) {
        case TYPE::NORMAL:
            SetColour(COLOUR::GREEN);
            SetSize(SIZE::MEDIUM);
            // Written directly, because SetTimer(0) calls SetType(NORMAL) and the two would call
            // each other without end.
            _timer = 0;
            break;
        case TYPE::BIG:
            SetColour(COLOUR::ORANGE);
            SetSize(SIZE::LARGE);
            SetTimer(TIMER_BIG);
            break;
        case TYPE::STICKY:
            SetColour(COLOUR::YELLOW);
            SetSize(SIZE::MEDIUM);
            SetTimer(TIMER_STICKY);
            break;
        case TYPE::LASER:
            SetColour(COLOUR::RED);
            SetSize(SIZE::MEDIUM);
            SetTimer(TIMER_LASER);
            break;
        default:
            break;
    }
    if (value != before) CEventLog::Emit("bat_type", {{"from", TypeName(before)}, {"to", TypeName(value)}});
}

void CBat::SetTimer(int32_t value) {
    _timer = value;
    if (value == 0) {
        SetType(TYPE::NORMAL);
        SetColour(COLOUR::GREEN);
        SetSize(SIZE::MEDIUM);
    }
}

// ---- Width and position ----------------------------------------------------------------------------------

void CBat::SetWidth(float fWidth) {
    if (fWidth == _width) {
        // Asked for the width it has while an animation has yet to move it elsewhere (two type changes in
        // one frame): that animation must not carry on, or the bat would end the wrong width for its size.
        if (widthTween_.alive() && widthTarget_ != fWidth) widthTween_.cancel();
        return;
    }
    // The old animation has to go first, or two of them would write different widths in the same
    // frame.
    world().tweens().cancel(gameObject());
    widthTarget_ = fWidth;
    // Starting from _width lets a change in mid-animation carry on without a jump. In each update
    // the width comes first because KeepOnScreen reads it, and the stuck balls come last so that
    // they follow the bat's corrected position.
    widthTween_ =
        world().tweens().value(gameObject(), _width, fWidth, WIDTH_SECONDS).onUpdate([this](float value) {
            UpdateWidth(value);
            KeepOnScreen();
            if (CGame* game = CGame::Instance()) game->PositionStuckBalls();
        });
}

void CBat::UpdateWidth(float fWidth) {
    // Distance from the bat's centre to the centre of an end piece. At width 1.28 it is 0.48 and
    // the centre has scale 1; at 2.56 it is 1.12 with scale 3, a centre 1.92 wide. The two ends
    // together are also 0.64 wide, which is why subtracting kCentreSprite leaves exactly the gap
    // between them.
    const float a = fWidth * 0.5f - kEndPieceHalf;
    if (transformLeft != nullptr) transformLeft->setLocalPosition({-a, 0.0f});
    if (transformCentre != nullptr)
        transformCentre->setLocalScale({(fWidth - kCentreSprite) / kCentreSprite, 1.0f});
    if (transformRight != nullptr) transformRight->setLocalPosition({a, 0.0f});
    _width = fWidth;
    if (boxCollider2D != nullptr) boxCollider2D->setSize({fWidth, boxCollider2D->size().y});
}

void CBat::KeepOnScreen() {
    // The farthest the bat's centre may be from the middle of the canvas. It shrinks as the bat
    // widens, so a bat growing at the edge is pushed inwards.
    const float h = CConst::CANVAS_WIDTH * 0.5f - _width * 0.5f;
    engine::Vec2 p = gameObject().position();
    if (p.x < -h) p.x = -h;
    if (p.x > h) p.x = h;
    gameObject().setPosition(p);
}

void CBat::UpdatePosition(engine::Vec2 rVector) {
    gameObject().setPosition({rVector.x, gameObject().position().y});
    KeepOnScreen();
}

// ---- Hits ------------------------------------------------------------------------------------------------

void CBat::HitByBall(CBall* rBall) {
    if (rBall == nullptr) return;
    CSoundManager::PlayEffect(&CSoundManager::audioClipBallHitBat, true);
    // The speed, look and bonus change on every hit, even one below the bat's centre that returns
    // early further down.
    rBall->SetSpeed(rBall->speed() + CBall::SPEED_INC);
    rBall->SetInvisible(false);
    rBall->SetColour(CBall::COLOUR::GREEN);
    rBall->SetBonus(1);
    const engine::Vec2 ball = rBall->position();
    const engine::Vec2 bat = gameObject().position();
    // Below the bat's centre the physics bounce has the last word on the direction.
    if (ball.y < bat.y) return;
    const float half = _width * 0.5f;
    // Runs from -1 at the left edge to 1 at the right: on a bat 1.28 wide, a ball 0.32 right of
    // the centre gives 0.5. The clamp covers a ball whose centre is past the edge, and a zero
    // width gives 0 instead of a division by zero.
    const float contact = half > 0.0f ? engine::clamp(ball.x - bat.x, -half, half) / half : 0.0f;
    // Stored before the branch, so a ball that sticks also keeps the contact of its landing.
    rBall->SetContact(contact);
    if (_type == TYPE::STICKY && !rBall->stuck()) {
        rBall->SetStuck(true);
        rBall->SetVelocity({});
    } else {
        rBall->SetBallVelocity();
    }
}

void CBat::HitBySpaceship(CSpaceship* rSpaceship) {
    // Only a ship in flight can be caught: one already caught keeps touching the bat until it stops.
    if (rSpaceship == nullptr || rSpaceship->action() != CSpaceship::ACTION::ACTIVE) return;
    CGame* game = CGame::Instance();
    // A type that is not a ship leaves the bat unchanged but still moves on to HIT_BAT below.
    if (CSpaceshipTypes::IsShip(rSpaceship->type())) {
        const CSpaceshipTypes::SHIP& ship = CSpaceshipTypes::Of(rSpaceship->type());
        SetType(ship.bat);
        switch (ship.effect) {
            case CSpaceshipTypes::CATCH::NONE:
                break;
            case CSpaceshipTypes::CATCH::SLOW:
                if (game != nullptr) game->SlowDownAllBalls();
                break;
            case CSpaceshipTypes::CATCH::NEW_BALL:
                if (game != nullptr) {
                    game->CreateNewBall();
                    game->ReleaseStuckBalls();
                }
                break;
        }
    }
    // Leaving ACTIVE is what makes the check at the top ignore later contacts, so the power-up is
    // applied once per catch.
    rSpaceship->SetAction(CSpaceship::ACTION::HIT_BAT);
}

void CBat::onCollisionEnter(engine::GameObject& other) {
    // The tag selects the kind of object, and one that lacks the matching component is ignored.
    if (other.compareTag("Ball")) {
        if (CBall* ball = other.getComponent<CBall>()) HitByBall(ball);
    }
    if (other.compareTag("Spaceship")) {
        if (CSpaceship* ship = other.getComponent<CSpaceship>()) HitBySpaceship(ship);
    }
}
