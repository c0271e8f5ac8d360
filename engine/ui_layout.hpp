// UI layout: where every shown UI graphic lies on the canvas and on the screen, in drawing order.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/letterbox.hpp"
#include "engine/math.hpp"
#include "engine/rect_transform.hpp"

namespace engine {

class GameObject;
class UIGraphic;
class UIShadow;
class World;

/// Size of the UI canvas in canvas units: a 1.6 portrait sheet whose centre is at canvas (0, 0), y up,
/// mapped onto the main camera's letterboxed view.
inline constexpr Vec2 kCanvasSize{1080.f, 1728.f};

/// A rectangle in screen pixels: `x`, `y` its top-left corner, y down.
struct ScreenRect {
    float x = 0.f;
    float y = 0.f;
    float w = 0.f;
    float h = 0.f;

    /// True when `p` lies inside or on the border.
    [[nodiscard]] bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    /// The middle of the rectangle.
    [[nodiscard]] Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    /// True when it covers no area.
    [[nodiscard]] bool empty() const { return w <= 0.f || h <= 0.f; }
    /// The part shared with `other` (empty when they do not overlap).
    [[nodiscard]] ScreenRect intersect(const ScreenRect& other) const;
};

/// One graphic to draw and hit-test.
struct UILayoutItem {
    const UIGraphic* graphic;
    const UIShadow* shadow;  ///< the object's enabled shadow, or nullptr
    const GameObject* object;
    float x, y, w, h;   ///< screen pixels, top left
    CanvasRect canvas;  ///< the same in canvas units
    int clip;           ///< index into UILayout::clips() of the scroll view that clips it, or -1
};

/// A scroll view's window: what lies under it is drawn and hit only inside (nested windows intersect).
struct UIClip {
    ScreenRect screen;
    CanvasRect canvas;
};

/// The layout of one moment: every enabled UI graphic on an object active in the hierarchy, in hierarchy
/// order (later ones are drawn over earlier ones), minus those a scroll view clips away entirely. Built
/// without allocating once its lists have grown to the scene's size.
class UILayout {
  public:
    UILayout();

    /// Lays out the world's UI onto `box` (the view's pixels), with `canvas` units spanning it.
    void rebuild(const World& world, PixelBox box, Vec2 canvas);

    /// Items in drawing order.
    [[nodiscard]] const std::vector<UILayoutItem>& items() const { return items_; }
    /// Clip windows referred to by the items.
    [[nodiscard]] const std::vector<UIClip>& clips() const { return clips_; }
    /// The view's pixel box.
    [[nodiscard]] PixelBox box() const { return box_; }
    /// Screen pixels per canvas unit.
    [[nodiscard]] float scale() const { return scale_; }

    /// The topmost item that catches touches at screen pixel `p` (inside its clip, inside the view), or
    /// nullptr.
    [[nodiscard]] const UILayoutItem* hit(Vec2 p) const;
    /// The first item of `object`, or nullptr when none of its graphics is shown.
    [[nodiscard]] const UILayoutItem* find(const GameObject& object) const;
    /// The part of `item` that can be seen and touched: its rectangle within its clip and the view.
    [[nodiscard]] ScreenRect visible(const UILayoutItem& item) const;

    /// Canvas point to screen pixel.
    [[nodiscard]] Vec2 toScreen(Vec2 canvas) const;
    /// Screen pixel to canvas point.
    [[nodiscard]] Vec2 toCanvas(Vec2 screen) const;
    /// Canvas rectangle to screen pixels.
    [[nodiscard]] ScreenRect toScreen(const CanvasRect& rect) const;

  private:
    void collect(const GameObject& root);
    /// Adds the object's graphics; returns its window when it is a scroll view.
    std::optional<CanvasRect> addItems(const GameObject& object, int clip);
    int pushClip(const CanvasRect& window, int parent);

    std::vector<UILayoutItem> items_;
    std::vector<UIClip> clips_;
    std::vector<std::pair<const GameObject*, int>> stack_;
    PixelBox box_{};
    float scale_ = 1.f;
};

}  // namespace engine
