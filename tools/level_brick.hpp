// CLevelBrick: one brick of the authoring scene, previewed with the game's big-brick sprites.
#pragma once

#include "engine/component.hpp"
#include "engine/sprite.hpp"
#include "engine/sprite_renderer.hpp"
#include "game/brick.hpp"

class CLevelBrick : public engine::Component {
  public:
    // ---- Dimensions (the same brick sizes as the game; the export does not apply them) --------------------
    static constexpr float WIDTH = 1.28f;   ///< big brick width
    static constexpr float HEIGHT = 0.64f;  ///< brick height
    static constexpr float GAP_X = 0.12f;   ///< horizontal gap between bricks
    static constexpr float GAP_Y = 0.12f;   ///< vertical gap between bricks

    // ---- Set by the author --------------------------------------------------------------------------------
    CBrick::COLOUR _colour = CBrick::COLOUR::RED;  ///< the brick's kind
    bool _size = false;                            ///< true = small brick, false = big brick

    // ---- Set in the scene (null until the art exists) -----------------------------------------------------
    engine::SpriteRenderer* spriteRenderer = nullptr;  ///< draws the preview
    const engine::Sprite* spriteRedBig = nullptr;
    const engine::Sprite* spriteOrangeBig = nullptr;
    const engine::Sprite* spriteYellowBig = nullptr;
    const engine::Sprite* spriteGreenBig = nullptr;
    const engine::Sprite* spriteCyanBig = nullptr;
    const engine::Sprite* spriteBlueBig = nullptr;
    const engine::Sprite* spriteMagentaBig = nullptr;
    const engine::Sprite* spriteVioletBig = nullptr;
    const engine::Sprite* spritePinkBig = nullptr;
    const engine::Sprite* spriteGreyBig = nullptr;
    const engine::Sprite* spriteStone1Big = nullptr;
    const engine::Sprite* spriteStone2Big = nullptr;
    const engine::Sprite* spriteStone3Big = nullptr;
    const engine::Sprite* spriteIceBig = nullptr;
    const engine::Sprite* spriteOnewayBig = nullptr;
    const engine::Sprite* spriteSolidBig = nullptr;
    const engine::Sprite* spriteInvisibleBig = nullptr;
    const engine::Sprite* spriteSpeedupBig = nullptr;
    const engine::Sprite* spriteGoldBig = nullptr;
    const engine::Sprite* spriteRainbowBig = nullptr;
    const engine::Sprite* spriteTimerBig = nullptr;

    // ---- Preview ------------------------------------------------------------------------------------------
    /// Each frame while the authoring scene runs: UpdatePreview.
    void update() override { UpdatePreview(); }
    /// Half-width scale for a small brick, the renderer on exactly when the kind is not BLANK, and the big
    /// sprite of the kind for RED .. TIMER (other values keep the sprite).
    void UpdatePreview();
    /// The big-brick sprite field of a kind RED .. TIMER, or nullptr for the others.
    const engine::Sprite* const* SpriteField(CBrick::COLOUR sColour) const;
};
