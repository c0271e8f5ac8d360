// UIBuilder: the one way the screens put a box, a text, an image or a button on the UI canvas.
#pragma once

#include <optional>
#include <string>

#include "engine/math.hpp"
#include "engine/ui_text.hpp"

namespace engine {

class GameObject;
class UIButton;
class UIImage;
class World;
struct Sprite;

/// Where a UI element stands: its centre and its size. The centre is in its parent's space, or a world
/// position where the screen lays its parts out in world terms whatever their parent.
struct UIPlace {
    Vec2 at;
    Vec2 size;
    bool inWorld = false;

    /// Centred at `at` in its parent's space.
    static constexpr UIPlace local(Vec2 at, Vec2 size) { return {at, size, false}; }
    /// Centred at the world position `at`.
    static constexpr UIPlace world(Vec2 at, Vec2 size) { return {at, size, true}; }
};

/// What a text looks like. The defaults are UIText's own, with no shadow.
struct UITextLook {
    float fontSize = 32.f;
    bool bold = false;
    Color colour{};
    TextAlign align = TextAlign::Center;
    TextFit fit = TextFit::Wrap;
    /// A drop shadow this far off (canvas units, y up), or none.
    std::optional<Vec2> shadow = std::nullopt;
    Color shadowColour{0.f, 0.f, 0.f, 0.5f};
};

/// Makes UI elements in one world; every element is an object of its own, named, under a parent.
class UIBuilder {
  public:
    explicit UIBuilder(World& world) : world_(world) {}

    /// An empty box: an object with a RectTransform of the place's size.
    GameObject& box(GameObject& parent, std::string name, const UIPlace& place) const;
    /// A text in a box.
    UIText& text(GameObject& parent, std::string name, const UIPlace& place, std::string text,
                 const UITextLook& look) const;
    /// An image in a box; a null sprite draws a plain rectangle in `colour`.
    UIImage& image(GameObject& parent, std::string name, const UIPlace& place, const Sprite* sprite,
                   Color colour = {}) const;
    /// An image that can be pressed; the caller says what a press sends or runs.
    UIButton& button(GameObject& parent, std::string name, const UIPlace& place, const Sprite* sprite,
                     Color colour = {}) const;
    /// A text centred on `owner` (a button, usually), `inset` narrower and lower than its box in all.
    UIText& caption(GameObject& owner, std::string name, Vec2 inset, std::string text,
                    const UITextLook& look) const;

  private:
    World& world_;
};

}  // namespace engine
