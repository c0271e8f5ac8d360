// UIGraphic: what every drawn UI widget has (colour, material, touch target); UIMaterial names a look.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

/// A named drawing style for UI graphics (the back end decides what each name means).
struct UIMaterial {
    std::string name;
};

/// Base of UI widgets that draw: tint colour, optional material, and whether it catches touches.
class UIGraphic : public Component {
  public:
    [[nodiscard]] UiPart uiPart() const override { return UiPart::Graphic; }
    /// Tint colour (RGBA).
    [[nodiscard]] Color color() const { return color_; }
    /// Sets the tint colour.
    void setColor(Color color) { color_ = color; }
    /// Material, or nullptr for the default look.
    [[nodiscard]] const UIMaterial* material() const { return material_; }
    /// Sets the material (not owned).
    void setMaterial(const UIMaterial* material) { material_ = material; }
    /// True when a touch on it is caught (and goes no further down).
    [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
    /// Sets whether it catches touches.
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

  private:
    Color color_{};
    const UIMaterial* material_ = nullptr;
    bool raycastTarget_ = true;
};

}  // namespace engine
