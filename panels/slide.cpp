// CSlide: one live slide per panel.
#include "panels/slide.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"

// Keeps at most one move and one side tween per panel, and each Start clears both before it makes
// a new move.
void CSlide::Cancel() {
    move_.cancel();
    side_.cancel();
    move_ = {};
    side_ = {};
}

engine::Tween CSlide::Start(engine::GameObject& object, engine::Vec2 from, engine::Vec2 to, float fSpeed,
                            float fDelay, engine::Ease ease) {
    // Must come first: once move_ is overwritten, the old move could no longer be cancelled.
    Cancel();
    object.setPosition(from);
    move_ = object.world().tweens().moveLocal(object, to, fSpeed).ease(ease).delay(fDelay);
    return move_;
}
