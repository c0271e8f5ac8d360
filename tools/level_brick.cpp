// CLevelBrick: the per-frame preview of an authored brick.
#include "tools/level_brick.hpp"

#include "engine/game_object.hpp"

void CLevelBrick::UpdatePreview() {
    // A small brick is drawn as the big sprite squeezed to half its width.
    gameObject().setLocalScale(_size ? engine::Vec2{0.5f, 1.0f} : engine::Vec2{1.0f, 1.0f});
    if (spriteRenderer == nullptr) return;
    spriteRenderer->setEnabled(_colour != CBrick::COLOUR::BLANK);
    if (const engine::Sprite* const* field = SpriteField(_colour)) spriteRenderer->setSprite(*field);
}

const engine::Sprite* const* CLevelBrick::SpriteField(CBrick::COLOUR sColour) const {
    // In COLOUR order, RED .. TIMER.
    const engine::Sprite* const* const fields[] = {
        &spriteRedBig,    &spriteOrangeBig,    &spriteYellowBig,  &spriteGreenBig, &spriteCyanBig,
        &spriteBlueBig,   &spriteMagentaBig,   &spriteVioletBig,  &spritePinkBig,  &spriteGreyBig,
        &spriteStone1Big, &spriteStone2Big,    &spriteStone3Big,  &spriteIceBig,   &spriteOnewayBig,
        &spriteSolidBig,  &spriteInvisibleBig, &spriteSpeedupBig, &spriteGoldBig,  &spriteRainbowBig,
        &spriteTimerBig,
    };
    const auto index = static_cast<int32_t>(sColour) - static_cast<int32_t>(CBrick::COLOUR::RED);
    if (index < 0 || index >= static_cast<int32_t>(std::size(fields))) return nullptr;
    return fields[index];
}
