// UI system: pointer routing to buttons, sliders and scroll views on the engine's layout.
#include "engine/ui_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_scroll_view.hpp"
#include "engine/ui_slider.hpp"
#include "engine/world.hpp"

namespace engine {

UISystem::UISystem(World& world) : world_(world) {
    scrollViews_.reserve(8);
}

// ---- Layout ----

PixelBox UISystem::viewBox() const {
    const Vec2 screen = world_.screenSize();
    const int width = static_cast<int>(std::lround(screen.x));
    const int height = static_cast<int>(std::lround(screen.y));
    const Camera* camera = world_.mainCamera();
    if (!camera) return {0, 0, width, height};
    const ViewportRect v = camera->viewport();
    return viewportPixels(v.x, v.y, v.w, v.h, width, height);
}

const UILayout& UISystem::refreshLayout() {
    return refreshLayout(viewBox());
}

const UILayout& UISystem::refreshLayout(PixelBox box) {
    layout_.rebuild(world_, box, canvas_);
    return layout_;
}

std::optional<UIRect> UISystem::rectOf(const GameObject& object) {
    refreshLayout();
    const UILayoutItem* item = layout_.find(object);
    if (!item) return std::nullopt;
    return UIRect{item->canvas, {item->x, item->y, item->w, item->h}, layout_.visible(*item)};
}

UITarget UISystem::targetAt(Vec2 p) {
    refreshLayout();
    return resolve(layout_.hit(p));
}

UITarget UISystem::resolve(const UILayoutItem* item) const {
    UITarget target;
    if (!item) return target;
    bool buttonFound = false;
    for (GameObject* o = const_cast<GameObject*>(item->object); o; o = o->parent()) {
        if (!target.slider) {
            if (auto* slider = o->getComponent<UISlider>(); slider && slider->isActiveAndEnabled()) {
                target.slider = o;
            }
        }
        if (!buttonFound) {
            if (auto* button = o->getComponent<UIButton>()) {
                buttonFound = true;
                // A button that is not accepting clicks still swallows the touch.
                if (button->isActiveAndEnabled() && button->interactable()) {
                    target.button = o;
                } else {
                    target.swallowed = true;
                }
            }
        }
        if (!target.scroll) {
            if (auto* view = o->getComponent<UIScrollView>(); view && view->isActiveAndEnabled()) {
                target.scroll = view;
            }
        }
    }
    // A slider takes the whole gesture: it neither clicks nor scrolls.
    if (target.slider) {
        target.button = nullptr;
        target.swallowed = false;
        target.scroll = nullptr;
    }
    return target;
}

// ---- Pointer ----

void UISystem::beginFrame(InputState& input, float dt) {
    dt = dt > 0.f ? dt : 0.f;
    // The layout is only needed where a press, a click or the wheel has to find what is under the pointer;
    // built before anything moves this frame, it is what the player saw.
    const bool clickPending = input.pointerReleased && pressedButton_.alive();
    if (input.pointerPressed || clickPending || input.wheel != 0.f) refreshLayout();

    if (input.pointerPressed) beginGesture(input.pointerScreen);
    const bool owned = capturing_;
    if (capturing_) followGesture(input.pointerScreen, dt);
    if (input.pointerReleased || !input.pointerHeld) endGesture(input);
    if (input.wheel != 0.f) wheel(input);
    stepScrollViews(dt);

    ownsPointer_ = owned;
    masked_ = owned;
    if (owned) {
        hidden_ = input;
        // A tap on the pause control must not also move the bat, fire or launch.
        input.pointerHeld = false;
        input.pointerPressed = false;
        input.pointerReleased = false;
    }
}

void UISystem::endFrame(InputState& input) {
    if (!masked_) return;
    masked_ = false;
    input.pointerHeld = hidden_.pointerHeld;
    input.pointerPressed = hidden_.pointerPressed;
    input.pointerReleased = hidden_.pointerReleased;
}

UIScrollView* UISystem::draggedView() const {
    GameObject* object = scrollObject_.get();
    if (!object || !object->activeInHierarchy()) return nullptr;
    auto* view = object->getComponent<UIScrollView>();
    return view && view->isActiveAndEnabled() ? view : nullptr;
}

void UISystem::beginGesture(Vec2 p) {
    // A new press ends whatever the previous gesture held, without a click.
    if (UIScrollView* view = draggedView(); view && scrolling_) view->endDrag();
    const UITarget target = resolve(layout_.hit(p));
    pressedButton_ = ObjectHandle(target.button);
    draggedSlider_ = ObjectHandle(target.slider);
    scrollObject_ = target.scroll ? target.scroll->gameObject().handle() : ObjectHandle{};
    scrolling_ = false;
    pressY_ = layout_.toCanvas(p).y;
    capturing_ = target.any();
    if (target.scroll) {
        // Touching moving content catches it; only a press on resting content may click.
        if (std::fabs(target.scroll->velocity()) > kStopSpeed) pressedButton_ = {};
        target.scroll->stopMotion();
    }
}

void UISystem::followGesture(Vec2 p, float dt) {
    // A button hidden during the press has lost it, even if it comes back before the release.
    if (GameObject* button = pressedButton_.get(); button && !button->activeInHierarchy())
        pressedButton_ = {};
    if (draggedSlider_.get()) dragSlider(p);
    UIScrollView* view = draggedView();
    if (!view) {
        scrolling_ = false;
        return;
    }
    const float y = layout_.toCanvas(p).y;
    if (!scrolling_ && std::fabs(y - pressY_) > kDragThreshold) {
        // Moved far enough: this is a scroll, and the button it began on will not click.
        scrolling_ = true;
        pressedButton_ = {};
        // Taken up at the threshold, so the content neither jumps nor loses the rest of this move.
        view->beginDrag(pressY_ + std::copysign(kDragThreshold, y - pressY_));
    }
    if (scrolling_) view->dragTo(y, dt);
}

void UISystem::endGesture(const InputState& input) {
    GameObject* pressed = pressedButton_.get();
    if (UIScrollView* view = draggedView(); view && scrolling_) view->endDrag();
    pressedButton_ = {};
    draggedSlider_ = {};
    scrollObject_ = {};
    scrolling_ = false;
    capturing_ = false;
    if (pressed && input.pointerReleased && resolve(layout_.hit(input.pointerScreen)).button == pressed) {
        if (auto* button = pressed->getComponent<UIButton>()) button->click();
    }
}

void UISystem::dragSlider(Vec2 p) const {
    const GameObject* object = draggedSlider_.get();
    if (!object) return;
    auto* slider = object->getComponent<UISlider>();
    const auto* rect = object->getComponent<RectTransform>();
    if (!slider || !rect) return;
    const CanvasRect r = rect->canvasRect();
    if (r.w <= 0.f) return;
    slider->setNormalizedValue(clamp((layout_.toCanvas(p).x - r.x) / r.w, 0.f, 1.f));
}

void UISystem::wheel(const InputState& input) {
    UIScrollView* view = resolve(layout_.hit(input.pointerScreen)).scroll;
    // The content a finger holds does not also take the wheel.
    if (!view || (scrolling_ && view == draggedView())) return;
    view->scrollWheel(input.wheel);
}

void UISystem::stepScrollViews(float dt) {
    // By index: a callback may add a scroll view while they move.
    for (size_t i = 0; i < scrollViews_.size(); ++i) {
        UIScrollView* view = scrollViews_[i];
        if (view->isActiveAndEnabled()) view->step(dt);
    }
}

void UISystem::addScrollView(UIScrollView& view) {
    scrollViews_.push_back(&view);
}

void UISystem::removeScrollView(UIScrollView& view) {
    std::erase(scrollViews_, &view);
}

}  // namespace engine
