// UI system: the world's UI layout, pointer routing (clicks, slider drags, scrolling, capture) and the focus
// that keys and pads move.
#pragma once

#include <optional>
#include <vector>

#include "engine/handle.hpp"
#include "engine/input.hpp"
#include "engine/ui_layout.hpp"

namespace engine {

class UIFocusChain;
class UIScrollView;
class World;

/// Where a UI object is shown: on the canvas, on the screen, and the part of it that can be touched.
struct UIRect {
    CanvasRect canvas;
    ScreenRect screen;
    ScreenRect visible;  ///< within its scroll views' windows and the view; may be empty
};

/// What a press at one screen point would take hold of.
struct UITarget {
    GameObject* button = nullptr;    ///< a button that would click, or nullptr
    GameObject* slider = nullptr;    ///< a slider that would follow the pointer, or nullptr
    UIScrollView* scroll = nullptr;  ///< the scroll view a drag would move, or nullptr
    bool swallowed = false;          ///< a button that is not accepting clicks was hit
    /// True when the gesture would belong to the UI.
    [[nodiscard]] bool any() const { return button || slider || scroll || swallowed; }
};

/// Runs in the world frame's input stage, before any update(), on the real frame time: a press and a
/// release on the same button click it (the topmost graphic that catches touches decides; a button that
/// is not accepting clicks swallows the touch), a slider follows the pointer from a press on it until the
/// release, and a press inside a scroll view drags its content once the pointer has moved a little
/// vertically (the press then no longer clicks). A gesture that starts on any of these belongs to the UI
/// until its release, that release included: during those frames the world's input shows the game no
/// pointer buttons, and ownsPointer() is true. The input the back end wrote is put back after the frame.
class UISystem {
  public:
    /// Vertical pointer travel (canvas units) after which a press in a scroll view becomes a drag.
    static constexpr float kDragThreshold = 24.f;
    /// A press on content moving faster than this (canvas units per second) only stops it.
    static constexpr float kStopSpeed = 300.f;

    explicit UISystem(World& world);
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // ---- Layout ----

    /// Canvas units spanning the view (kCanvasSize by default).
    [[nodiscard]] Vec2 canvasSize() const { return canvas_; }
    /// Sets the canvas size.
    void setCanvasSize(Vec2 size) { canvas_ = size; }
    /// The view's pixel box from the world's screen size and its main camera's viewport.
    [[nodiscard]] PixelBox viewBox() const;
    /// Lays the UI out as it stands now onto viewBox(); returns the layout.
    const UILayout& refreshLayout();
    /// The same onto a box a renderer has already worked out.
    const UILayout& refreshLayout(PixelBox box);
    /// The last layout made.
    [[nodiscard]] const UILayout& layout() const { return layout_; }
    /// Where the first shown graphic of `object` is now; nullopt when none of its graphics is shown.
    [[nodiscard]] std::optional<UIRect> rectOf(const GameObject& object);
    /// What a press at screen pixel `p` would take hold of now.
    [[nodiscard]] UITarget targetAt(Vec2 p);

    // ---- Pointer ----

    /// Routes this frame's pointer and wheel, moves scroll views by `dt` real seconds, and hides a gesture
    /// the UI owns from the game. Called by World::frame before anything else.
    void beginFrame(InputState& input, float dt);
    /// Puts back the pointer buttons hidden by beginFrame. Called by World::frame at its end.
    void endFrame(InputState& input);
    /// True during a frame whose pointer gesture belongs to the UI.
    [[nodiscard]] bool ownsPointer() const { return ownsPointer_; }
    /// The button held down by the pointer (to draw it pressed), or nullptr.
    [[nodiscard]] GameObject* pressedButton() const { return pressedButton_.get(); }

    // ---- Focus (keys and pads) ----
    //
    // In beginFrame, while the focus is enabled: a focus move or a press shows the focus highlight (the
    // first key after a pointer press only shows it), then moves it or presses the focused control.
    // Left/Right on a focused slider step its value by kSliderStep of its range. A press that the UI takes
    // keeps the launch control from the game until the key is up again, as a pointer gesture on a button
    // does. A pointer press hides the highlight. A focused control that cannot be reached any more (hidden,
    // covered by a dialog) gives the focus to the screen's first control.

    /// Share of a slider's range one Left/Right step moves.
    static constexpr float kSliderStep = 0.1f;

    /// Whether keys and pads move the focus now (off while they steer the bat).
    void setFocusEnabled(bool on) { focusEnabled_ = on; }
    [[nodiscard]] bool focusEnabled() const { return focusEnabled_; }
    /// The focused control (a button or a slider), or nullptr.
    [[nodiscard]] GameObject* focused() const { return focused_.get(); }
    /// True while the highlight is to be drawn: the focus is enabled, a key came after the last pointer
    /// press, and a control has the focus.
    [[nodiscard]] bool focusVisible() const { return focusEnabled_ && focusShown_ && focused_.alive(); }
    /// Gives the focus to `object` (nullptr: none); runs its chain's onFocus.
    void setFocus(GameObject* object);
    /// The controls a key can reach now (a press at their middle would take them), in reading order: top
    /// to bottom, then left to right. Valid until the next call.
    [[nodiscard]] const std::vector<GameObject*>& focusables();
    /// True when a press at the middle of `object` would take it.
    [[nodiscard]] bool reachable(const GameObject& object);
    /// Moves the focus by `move`; from no focus (or an unreachable one) goes to the screen's first
    /// control. Returns the focused control.
    GameObject* moveFocus(FocusMove move);
    /// Clicks the focused button; false when there is none or it takes no clicks.
    bool pressFocused();

    // ---- Scroll views (they register themselves) ----

    /// Adds a scroll view moved every frame.
    void addScrollView(UIScrollView& view);
    /// Removes it.
    void removeScrollView(UIScrollView& view);

  private:
    UITarget resolve(const UILayoutItem* item) const;
    UIScrollView* draggedView() const;
    void beginGesture(Vec2 p);
    void followGesture(Vec2 p, float dt);
    void endGesture(const InputState& input);
    void dragSlider(Vec2 p) const;
    void wheel(const InputState& input);
    void stepScrollViews(float dt);
    void focusFrame(InputState& input);
    GameObject* firstFocus(const std::vector<GameObject*>& reach);
    GameObject* markedFirst();
    GameObject* spatial(const std::vector<GameObject*>& reach, GameObject& from, FocusMove move);
    bool stepSlider(GameObject& object, FocusMove move) const;
    static UIFocusChain* chainOf(const GameObject& object);

    World& world_;
    Vec2 canvas_ = kCanvasSize;
    UILayout layout_;
    std::vector<UIScrollView*> scrollViews_;
    ObjectHandle pressedButton_;
    ObjectHandle draggedSlider_;
    ObjectHandle scrollObject_;  // the scroll view the gesture may drag
    float pressY_ = 0.f;         // canvas height of the press
    bool scrolling_ = false;     // the gesture has become a drag of the scroll view
    bool capturing_ = false;
    bool ownsPointer_ = false;
    bool masked_ = false;
    InputState hidden_;  // the pointer buttons hidden this frame
    ObjectHandle focused_;
    bool focusEnabled_ = true;
    bool focusShown_ = false;
    bool autoFocus_ = false;   // the focus was put on the screen's first control, not moved by the player
    bool keyCapture_ = false;  // a press the UI took is held: the launch control stays the UI's
    ObjectHandle marked_;      // the reachable control marked to take the focus first, last frame
    bool keyMasked_ = false;
    // focusables()' buffers, kept so that a highlight following a sliding dialog does not allocate a frame.
    struct FocusSpot {
        GameObject* object;
        float row, x;
    };
    std::vector<FocusSpot> focusSpots_;
    std::vector<GameObject*> focusables_;
};

}  // namespace engine
