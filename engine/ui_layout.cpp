// UI layout: the walk over the scene, canvas-to-screen arithmetic and hit-testing.
#include "engine/ui_layout.hpp"

#include <algorithm>
#include <optional>

#include "engine/game_object.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_scroll_view.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {

// Canvas y points up, so the shared part runs from the higher bottom edge to the lower top edge.
// Disjoint input gives zero size, never negative: x spans 0..100 and 150..200 give left 150, right
// 100, width 0.
CanvasRect intersect(const CanvasRect& a, const CanvasRect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.right(), b.right());
    const float top = std::min(a.top(), b.top());
    return {left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom)};
}

// Strict comparisons, so rectangles that merely share an edge do not overlap.
bool overlaps(const CanvasRect& a, const CanvasRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

}  // namespace

// Same clamping as the canvas version, but y runs down here, so `y + h` is the bottom edge.
ScreenRect ScreenRect::intersect(const ScreenRect& other) const {
    const float left = std::max(x, other.x);
    const float top = std::max(y, other.y);
    const float right = std::min(x + w, other.x + other.w);
    const float bottom = std::min(y + h, other.y + other.h);
    return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
}

UILayout::UILayout() {
    items_.reserve(256);
    clips_.reserve(8);
    stack_.reserve(128);
}

void UILayout::rebuild(const World& world, PixelBox box, Vec2 canvas) {
    box_ = box;
    // Height alone sets the scale: an 864 px box over 1728 units gives 0.5. It must be set before
    // the walk, because pushClip and addItems convert through toScreen.
    scale_ = canvas.y > 0.f ? static_cast<float>(box.h) / canvas.y : 1.f;
    // Clearing keeps the capacity but invalidates item pointers handed out earlier by hit and
    // find.
    items_.clear();
    clips_.clear();
    for (const GameObject* root : world.roots()) collect(*root);
}

int UILayout::pushClip(const CanvasRect& window, int parent) {
    // The parent's rectangle is already cut by its own ancestors, so one intersection covers any
    // nesting depth.
    const CanvasRect r = parent >= 0 ? intersect(window, clips_[static_cast<size_t>(parent)].canvas) : window;
    clips_.push_back({toScreen(r), r});
    return static_cast<int>(clips_.size()) - 1;
}

void UILayout::collect(const GameObject& root) {
    // Depth-first in sibling order without recursion; an inactive subtree is skipped whole. Each entry
    // carries the clip its scroll-view ancestors impose.
    stack_.clear();
    stack_.emplace_back(&root, -1);
    while (!stack_.empty()) {
        // Copied rather than referenced, since pop_back destroys the entry.
        const auto [object, clip] = stack_.back();
        stack_.pop_back();
        if (!object->activeInHierarchy() || object->isDestroyed()) continue;
        // The object's own graphics use the inherited clip; only its children get the window it
        // opens.
        const std::optional<CanvasRect> window = addItems(*object, clip);
        const int childClip = window ? pushClip(*window, clip) : clip;
        const auto& children = object->children();
        // Pushed in reverse so the first child is popped first: for children A and B, A and its
        // whole subtree are listed before B, and B draws over them.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack_.emplace_back(*it, childClip);
    }
}

std::optional<CanvasRect> UILayout::addItems(const GameObject& object, int clip) {
    // One look at each component: this runs for every live object on every layout.
    const RectTransform* rect = nullptr;
    const UIShadow* shadow = nullptr;
    bool scrollView = false;
    constexpr size_t kMaxGraphics = 4;
    const UIGraphic* graphics[kMaxGraphics];
    size_t count = 0;
    bool more = false;
    for (Component* c : object.components()) {
        switch (c->uiPart()) {
            case Component::UiPart::Graphic:
                if (!c->enabled()) break;
                if (count < kMaxGraphics) {
                    graphics[count++] = static_cast<const UIGraphic*>(c);
                } else {
                    more = true;
                }
                break;
            case Component::UiPart::Rect:
                // The first RectTransform counts, whether enabled or not.
                if (!rect) rect = static_cast<const RectTransform*>(c);
                break;
            case Component::UiPart::Shadow:
                if (!shadow && c->enabled()) shadow = static_cast<const UIShadow*>(c);
                break;
            case Component::UiPart::ScrollView:
                scrollView = scrollView || c->enabled();
                break;
            case Component::UiPart::None:
                break;
        }
    }
    const CanvasRect canvas =
        rect ? rect->canvasRect() : CanvasRect{object.position().x, object.position().y};
    // A scroll view without a RectTransform opens no window, so its children keep the inherited
    // clip.
    const std::optional<CanvasRect> window =
        scrollView && rect ? std::optional<CanvasRect>(canvas) : std::nullopt;
    if (count == 0) return window;
    // Without a RectTransform a graphic is a point at its object (a text centred there). Wholly outside
    // its scroll view's window it is neither drawn nor hit.
    const bool hasArea = canvas.w > 0.f && canvas.h > 0.f;
    // The window is still returned for a culled object, because its children are walked regardless
    // and may lie inside the clip.
    if (clip >= 0 && hasArea && !overlaps(canvas, clips_[static_cast<size_t>(clip)].canvas)) return window;
    const ScreenRect px = toScreen(canvas);
    for (size_t i = 0; i < count; ++i) {
        items_.push_back({graphics[i], shadow, &object, px.x, px.y, px.w, px.h, canvas, clip});
    }
    if (more) {
        // An object with more graphics than the fast path holds: the rest, in component order.
        size_t seen = 0;
        for (Component* c : object.components()) {
            // The order of these tests matters: `seen` advances only for enabled graphics. With
            // six of them, the first four are skipped as already added and the last two pass.
            if (c->uiPart() != Component::UiPart::Graphic || !c->enabled() || seen++ < kMaxGraphics) continue;
            items_.push_back(
                {static_cast<const UIGraphic*>(c), shadow, &object, px.x, px.y, px.w, px.h, canvas, clip});
        }
    }
    return window;
}

// The view's right and bottom edges are excluded: a box at 0 that is 100 wide accepts 99.5 but not
// 100. The returned pointer lasts until the next rebuild.
const UILayoutItem* UILayout::hit(Vec2 p) const {
    // The bars show nothing, so they catch nothing.
    if (p.x < static_cast<float>(box_.x) || p.y < static_cast<float>(box_.y) ||
        p.x >= static_cast<float>(box_.x + box_.w) || p.y >= static_cast<float>(box_.y + box_.h)) {
        return nullptr;
    }
    // Topmost first: the last drawn graphic that catches touches decides.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->graphic->raycastTarget() || it->w <= 0.f || it->h <= 0.f) continue;
        if (!ScreenRect{it->x, it->y, it->w, it->h}.contains(p)) continue;
        if (it->clip >= 0 && !clips_[static_cast<size_t>(it->clip)].screen.contains(p)) continue;
        // Checked again because the object may have been deactivated since the layout was built.
        if (!it->object->activeInHierarchy()) continue;
        return &*it;
    }
    return nullptr;
}

const UILayoutItem* UILayout::find(const GameObject& object) const {
    for (const UILayoutItem& item : items_) {
        if (item.object == &object) return &item;
    }
    return nullptr;
}

ScreenRect UILayout::visible(const UILayoutItem& item) const {
    ScreenRect r{item.x, item.y, item.w, item.h};
    if (item.clip >= 0) r = r.intersect(clips_[static_cast<size_t>(item.clip)].screen);
    const ScreenRect view{static_cast<float>(box_.x), static_cast<float>(box_.y), static_cast<float>(box_.w),
                          static_cast<float>(box_.h)};
    return r.intersect(view);
}

// Canvas (0, 0) sits at the box's centre and y flips. With a 540 by 864 box at the origin and
// scale 0.5, canvas (100, 200) becomes (270 + 50, 432 - 100) = (320, 332).
Vec2 UILayout::toScreen(Vec2 canvas) const {
    const float cx = static_cast<float>(box_.x) + static_cast<float>(box_.w) * 0.5f;
    const float cy = static_cast<float>(box_.y) + static_cast<float>(box_.h) * 0.5f;
    return {cx + canvas.x * scale_, cy - canvas.y * scale_};
}

// Exact reverse of toScreen, so both must change together: (320, 332) gives (50 / 0.5, 100 / 0.5)
// = (100, 200).
Vec2 UILayout::toCanvas(Vec2 screen) const {
    const float cx = static_cast<float>(box_.x) + static_cast<float>(box_.w) * 0.5f;
    const float cy = static_cast<float>(box_.y) + static_cast<float>(box_.h) * 0.5f;
    return {(screen.x - cx) / scale_, (cy - screen.y) / scale_};
}

ScreenRect UILayout::toScreen(const CanvasRect& rect) const {
    // The canvas top edge becomes the screen rectangle's origin because y flips; the size is only
    // scaled.
    const Vec2 topLeft = toScreen(Vec2{rect.x, rect.top()});
    return {topLeft.x, topLeft.y, rect.w * scale_, rect.h * scale_};
}

}  // namespace engine
