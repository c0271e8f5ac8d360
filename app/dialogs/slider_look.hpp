// CSliderLook: keeps a slider's fill and knob where its value is, however the value was set.
#pragma once

#include "engine/component.hpp"

namespace engine {
class GameObject;
class RectTransform;
class UISlider;
}  // namespace engine

class CSliderLook : public engine::Component {
  public:
    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::UISlider* slider = nullptr;     ///< the slider shown
    engine::RectTransform* fill = nullptr;  ///< grows from the left end to the value
    engine::GameObject* handle = nullptr;   ///< the knob, at the value
    float fWidth = 0.0f;                    ///< length of the groove in canvas units

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    void update() override;
};
