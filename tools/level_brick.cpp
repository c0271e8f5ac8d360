// CLevelBrick: the per-frame preview of an authored brick.
#include "tools/level_brick.hpp"

#include <iterator>

#include "engine/game_object.hpp"

void CLevelBrick::UpdatePreview() {
    // A small brick is drawn as the big sprite squeezed to half its width.
    gameObject().setLocalScale(_size ? engine::Vec2{0.5f, 1.0f} : engine::Vec2{1.0f, 1.0f});
    if (spriteRenderer == nullptr) return;
    spriteRenderer->setEnabled(_colour != CBrick::COLOUR::BLANK);
    if (const engine::Sprite* const* field = SpriteField(_colour)) spriteRenderer->setSprite(*field);
}

const engine::Sprite* const* CLevelBrick::SpriteField(CBrick::COLOUR sColour) const {
#define ASTRO_BIG(NAME, Title, ...) &CLevelBrick::sprite##Title##Big,
    // Indexed by the kind's value; BLANK has no look.
    static constexpr const engine::Sprite* CLevelBrick::*kFields[] = {nullptr, ASTRO_BRICK_KINDS(ASTRO_BIG)};
#undef ASTRO_BIG
    static_assert(std::size(kFields) == std::size(CBrickKinds::kKinds));
    if (!CBrickKinds::IsKind(sColour)) return nullptr;
    return &(this->*kFields[static_cast<size_t>(sColour)]);
}
