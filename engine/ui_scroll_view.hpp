// UIScrollView: a vertically scrolling window onto a taller content object.
#pragma once

#include "engine/component.hpp"

namespace engine {

class GameObject;

/// Shows part of `content` (a child object with a RectTransform) through its own RectTransform. The
/// vertical normalised position is 0 at the bottom of the content and 1 at the top.
class UIScrollView : public Component {
  public:
    /// Vertical normalised position, 0..1.
    [[nodiscard]] float verticalNormalizedPosition() const { return vertical_; }
    /// Sets the position (clamped to 0..1; NaN is ignored).
    void setVerticalNormalizedPosition(float position);
    /// The scrolled content object, or nullptr.
    [[nodiscard]] GameObject* content() const { return content_; }
    /// Sets the content object (not owned).
    void setContent(GameObject* content) { content_ = content; }

  private:
    float vertical_ = 0.f;
    GameObject* content_ = nullptr;
};

}  // namespace engine
