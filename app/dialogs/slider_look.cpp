// CSliderLook: the fill and the knob follow the value.
#include "app/dialogs/slider_look.hpp"

#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ui_slider.hpp"

// Places the fill and the knob on every update from the slider's normalized value.
void CSliderLook::update() {
    if (slider == nullptr) return;
    const float t = slider->normalizedValue();
    const float left = -fWidth * 0.5f;
    if (fill != nullptr) {
        fill->setSize({fWidth * t, fill->size().y});
        // With fWidth 200 and t 0.25, left is -100: the fill is 50 wide at -75, and the knob sits
        // at -50.
        fill->gameObject().setLocalPosition({left + fWidth * t * 0.5f, 0.0f});
    }
    if (handle != nullptr) handle->setLocalPosition({left + fWidth * t, 0.0f});
}
