// UI system: pointer routing to buttons, sliders and scroll views on the engine's layout.
#include "engine/ui_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_focus.hpp"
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
    hidden_ = input;
    if (owned) {
        // A tap on the pause control must not also move the bat, fire or launch.
        input.pointerHeld = false;
        input.pointerPressed = false;
        input.pointerReleased = false;
    }
    focusFrame(input);
}

void UISystem::endFrame(InputState& input) {
    if (keyMasked_) {
        keyMasked_ = false;
        input.actionHeld = hidden_.actionHeld;
        input.actionPressed = hidden_.actionPressed;
        input.actionReleased = hidden_.actionReleased;
    }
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

// ---- Focus ----

UIFocusChain* UISystem::chainOf(const GameObject& object) {
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        if (auto* chain = o->getComponent<UIFocusChain>(); chain && chain->isActiveAndEnabled()) return chain;
    }
    return nullptr;
}

void UISystem::setFocus(GameObject* object) {
    const bool changed = object != focused_.get();
    focused_ = ObjectHandle(object);
    if (!changed || object == nullptr) return;
    if (UIFocusChain* chain = chainOf(*object); chain && chain->onFocus) chain->onFocus(*object);
}

bool UISystem::reachable(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    const UILayoutItem* item = layout_.find(object);
    if (item == nullptr) return false;
    const ScreenRect v = layout_.visible(*item);
    if (v.w <= 0.f || v.h <= 0.f) return false;
    const UITarget target = resolve(layout_.hit({v.x + v.w * 0.5f, v.y + v.h * 0.5f}));
    return target.button == &object || target.slider == &object;
}

const std::vector<GameObject*>& UISystem::focusables() {
    refreshLayout();
    focusSpots_.clear();
    const float rowHeight = std::max(1.f, static_cast<float>(viewBox().h) / 48.f);
    for (const UILayoutItem& item : layout_.items()) {
        auto* object = const_cast<GameObject*>(item.object);
        const bool control = object->getComponent<UIButton>() != nullptr || object->getComponent<UISlider>();
        if (!control || object->getComponent<UIFocusSkip>() != nullptr || !reachable(*object)) continue;
        if (std::any_of(focusSpots_.begin(), focusSpots_.end(),
                        [&](const FocusSpot& s) { return s.object == object; }))
            continue;
        const ScreenRect v = layout_.visible(item);
        focusSpots_.push_back({object, std::floor((v.y + v.h * 0.5f) / rowHeight), v.x + v.w * 0.5f});
    }
    std::stable_sort(focusSpots_.begin(), focusSpots_.end(), [](const FocusSpot& a, const FocusSpot& b) {
        return a.row != b.row ? a.row < b.row : a.x < b.x;
    });
    focusables_.clear();
    for (const FocusSpot& s : focusSpots_) focusables_.push_back(s.object);
    return focusables_;
}

GameObject* UISystem::markedFirst() {
    refreshLayout();
    for (const UILayoutItem& item : layout_.items()) {
        auto* object = const_cast<GameObject*>(item.object);
        if (object->getComponent<UIFocusFirst>() != nullptr &&
            object->getComponent<UIFocusSkip>() == nullptr && reachable(*object))
            return object;
    }
    return nullptr;
}

GameObject* UISystem::firstFocus(const std::vector<GameObject*>& reach) {
    for (GameObject* o : reach) {
        if (o->getComponent<UIFocusFirst>() != nullptr) return o;
    }
    for (GameObject* o : reach) {
        UIFocusChain* chain = chainOf(*o);
        if (chain == nullptr || !chain->preferred) continue;
        GameObject* preferred = chain->preferred();
        if (preferred != nullptr && chain->indexOf(*preferred) >= 0 && preferred->activeInHierarchy())
            return preferred;
    }
    return reach.empty() ? nullptr : reach.front();
}

GameObject* UISystem::spatial(const std::vector<GameObject*>& reach, GameObject& from, FocusMove move) {
    const UILayoutItem* origin = layout_.find(from);
    if (origin == nullptr) return nullptr;
    const ScreenRect o = layout_.visible(*origin);
    const Vec2 c{o.x + o.w * 0.5f, o.y + o.h * 0.5f};
    Vec2 dir{};
    switch (move) {
        case FocusMove::Up:
            dir = {0.f, -1.f};
            break;
        case FocusMove::Down:
            dir = {0.f, 1.f};
            break;
        case FocusMove::Left:
            dir = {-1.f, 0.f};
            break;
        case FocusMove::Right:
            dir = {1.f, 0.f};
            break;
        default:
            return nullptr;
    }
    GameObject* best = nullptr;
    float bestScore = 0.f;
    for (GameObject* candidate : reach) {
        if (candidate == &from) continue;
        const ScreenRect v = layout_.visible(*layout_.find(*candidate));
        const Vec2 d{v.x + v.w * 0.5f - c.x, v.y + v.h * 0.5f - c.y};
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1.f) continue;
        // Straight ahead beats a little nearer but off to the side.
        const float score = along + 2.f * std::fabs(d.x * dir.y - d.y * dir.x);
        if (!best || score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

bool UISystem::stepSlider(GameObject& object, FocusMove move) const {
    if (move != FocusMove::Left && move != FocusMove::Right) return false;
    auto* slider = object.getComponent<UISlider>();
    if (slider == nullptr || !slider->isActiveAndEnabled()) return false;
    const float step = move == FocusMove::Left ? -kSliderStep : kSliderStep;
    slider->setNormalizedValue(clamp(slider->normalizedValue() + step, 0.f, 1.f));
    return true;
}

GameObject* UISystem::moveFocus(FocusMove move) {
    const std::vector<GameObject*>& reach = focusables();
    GameObject* from = focused_.get();
    if (from == nullptr || !reachable(*from)) {
        setFocus(firstFocus(reach));
        return focused();
    }
    if (stepSlider(*from, move)) return from;
    if (move == FocusMove::Next || move == FocusMove::Previous) {
        if (reach.empty()) return from;
        const auto at = std::find(reach.begin(), reach.end(), from);
        const auto n = static_cast<std::ptrdiff_t>(reach.size());
        std::ptrdiff_t i = at == reach.end() ? 0 : at - reach.begin();
        i = (i + (move == FocusMove::Next ? 1 : n - 1)) % n;
        setFocus(reach[static_cast<size_t>(i)]);
        return focused();
    }
    if (UIFocusChain* chain = chainOf(*from)) {
        const FocusMove back = chain->forward == FocusMove::Up     ? FocusMove::Down
                               : chain->forward == FocusMove::Down ? FocusMove::Up
                               : chain->forward == FocusMove::Left ? FocusMove::Right
                                                                   : FocusMove::Left;
        if (move == chain->forward || move == back) {
            // At either end of the chain the focus stays; the rest of the screen is reached by the others.
            const int index = chain->indexOf(*from);
            if (GameObject* next = chain->step(index, move == chain->forward ? 1 : -1)) setFocus(next);
            return focused();
        }
    }
    if (GameObject* next = spatial(reach, *from, move)) setFocus(next);
    return focused();
}

bool UISystem::pressFocused() {
    GameObject* object = focused_.get();
    if (object == nullptr) return false;
    auto* button = object->getComponent<UIButton>();
    return button != nullptr && button->click();
}

void UISystem::focusFrame(InputState& input) {
    // Read before the pointer's mask: a press on a button hides the highlight too.
    if (hidden_.pointerPressed) focusShown_ = false;
    const bool wasShown = focusShown_;
    // Any key brings the highlight back (P in play, then the pause message's buttons).
    if (input.keyUsed) focusShown_ = true;
    // The launch control the UI took stays hidden from play until every key of it is up.
    if (keyCapture_) {
        keyMasked_ = true;
        input.actionHeld = false;
        input.actionPressed = false;
        input.actionReleased = false;
        if (!hidden_.actionHeld && !hidden_.confirmHeld) keyCapture_ = false;
    }
    if (!focusEnabled_) return;
    const bool asked = input.focusMove != FocusMove::None || input.confirmPressed;
    if (focusShown_ || asked) {
        // A screen that comes up beside the focused control (a tip beside the pause icon) takes the focus
        // to its first control, as one that covers it does; a key in that very frame only shows it there.
        GameObject* marked = markedFirst();
        if (marked != marked_.get()) {
            marked_ = marked != nullptr ? marked->handle() : ObjectHandle{};
            if (marked != nullptr && marked != focused_.get()) {
                setFocus(marked);
                autoFocus_ = false;
                focusShown_ = focusShown_ || asked;
                return;
            }
        }
    }
    if (!asked) {
        // A dialog that opens over the focused control takes the focus, so the highlight is never lost; until
        // the player moves it, the focus follows the screen's first control as it slides into reach.
        if (!focusShown_) return;
        if (!autoFocus_ && focused_.alive()) {
            refreshLayout();
            if (reachable(*focused_.get())) return;
        }
        GameObject* first = firstFocus(focusables());
        if (first != focused_.get()) setFocus(first);
        autoFocus_ = true;
        return;
    }
    autoFocus_ = false;
    if (input.confirmPressed) {
        keyCapture_ = true;
        keyMasked_ = true;
        input.actionHeld = false;
        input.actionPressed = false;
        input.actionReleased = false;
    }
    refreshLayout();
    focusShown_ = true;
    GameObject* current = focused_.get();
    if (!wasShown || current == nullptr || !reachable(*current)) {
        // The first key after the pointer only shows where the focus is.
        if (current == nullptr || !reachable(*current)) {
            setFocus(firstFocus(focusables()));
            autoFocus_ = true;
        }
        return;
    }
    if (input.focusMove != FocusMove::None) moveFocus(input.focusMove);
    if (input.confirmPressed) pressFocused();
}

void UISystem::addScrollView(UIScrollView& view) {
    scrollViews_.push_back(&view);
}

void UISystem::removeScrollView(UIScrollView& view) {
    std::erase(scrollViews_, &view);
}

}  // namespace engine
