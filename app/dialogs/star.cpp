// CStar: the picture switch and the win animation.
#include "app/dialogs/star.hpp"

#include "engine/game_object.hpp"
#include "engine/particle_effect.hpp"
#include "engine/ui_image.hpp"
#include "shared/extension_methods.hpp"

// Switches a star between its empty and full picture, either at once or through a timed sequence
// that empties it, plays the burst and fills it. Both ways go through SetSprite, which keeps
// _sprite in step with the picture.
void CStar::SetSprite(bool value) {
    if (value == _sprite) return;
    _sprite = value;
    if (image != nullptr) image->setSprite(value ? sprite1 : sprite0);
}

void CStar::animate(bool value) {
    (void)value;
    StartAnimation();
}

void CStar::StartAnimation() {
    // A run still waiting out FILL_DELAY would otherwise fill the star too early in the new run.
    stopAllSequences();
    startSequence(CoAnimate());
}

void CStar::Reset() {
    gameObject().setLayer(0);  // the "Default" layer
    image = gameObject().getComponent<engine::UIImage>();
    pickupStar =
        CExtensionMethods::GetComponentOnChildObject<engine::ParticleEffect>(gameObject(), "PickupStar");
}

void CStar::onEnable() {
    SetSprite(false);
}

engine::Sequence CStar::CoAnimate() {
    SetSprite(false);
    if (pickupStar != nullptr) {
        pickupStar->gameObject().setActive(true);
        pickupStar->clear(true);
        pickupStar->play(true);
    }
    co_await engine::waitSeconds(FILL_DELAY);
    SetSprite(true);
}
