// UIScrollView: position clamping.
#include "engine/ui_scroll_view.hpp"

#include <cmath>

namespace engine {

void UIScrollView::setVerticalNormalizedPosition(float position) {
    if (std::isnan(position)) return;
    vertical_ = position < 0.f ? 0.f : (position > 1.f ? 1.f : position);
}

}  // namespace engine
