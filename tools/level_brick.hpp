// CLevelBrick: one brick of the authoring scene, previewed with the game's big-brick sprites.
#pragma once

#include "engine/component.hpp"
#include "engine/sprite.hpp"
#include "engine/sprite_renderer.hpp"
#include "game/brick.hpp"
#include "model/brick_kinds.hpp"

#define ASTRO_LEVEL_BRICK_FIELD(NAME, Title, ...) const engine::Sprite* sprite##Title##Big = nullptr;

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
    // The big looks, one per row of the kinds table (spriteRedBig ... spriteTimerBig).
    ASTRO_BRICK_KINDS(ASTRO_LEVEL_BRICK_FIELD)

    // ---- Preview ------------------------------------------------------------------------------------------
    /// Each frame while the authoring scene runs: UpdatePreview.
    void update() override { UpdatePreview(); }
    /// Half-width scale for a small brick, the renderer on exactly when the kind is not BLANK, and the big
    /// sprite of the kind for RED .. TIMER (other values keep the sprite).
    void UpdatePreview();
    /// The big-brick sprite field of a kind RED .. TIMER, or nullptr for the others.
    const engine::Sprite* const* SpriteField(CBrick::COLOUR sColour) const;
};
