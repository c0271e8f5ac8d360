// CBackdrop: image selection.
#include "visuals/backdrop.hpp"

#include "engine/sprite_renderer.hpp"

void CBackdrop::SetImage(int32_t value) {
    // _image starts at 0, so a first SetImage(0) returns here and leaves the renderer's sprite as
    // it was.
    if (value == _image) return;
    _image = value;
    if (spriteRenderer == nullptr) return;
    if (value == 1) {
        spriteRenderer->setSprite(sprite1);
    } else if (value == 0) {
        spriteRenderer->setSprite(sprite0);
    }
}
