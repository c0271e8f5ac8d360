// Widgets the screens are built from: texts, images and buttons on the UI canvas.
#pragma once

#include <string>
#include <string_view>

#include "engine/math.hpp"
#include "engine/ui_text.hpp"

namespace engine {
class GameObject;
class UIImage;
class UIText;
class World;
struct Sprite;
}  // namespace engine

namespace widgets {

/// Canvas units per play-field unit: the canvas is 1080 across where the play field is 14, so positions kept
/// in play-field units (the slides, the map's path) are scaled by this on the UI.
inline constexpr float kCanvasPerUnit = 1080.0f / 14.0f;

/// The text colours of the screens.
inline constexpr engine::Color kTextLight{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kTextDark{0.08f, 0.12f, 0.24f, 1.0f};
inline constexpr engine::Color kTextGold{1.0f, 0.84f, 0.3f, 1.0f};
inline constexpr engine::Color kTextCyan{0.55f, 0.88f, 1.0f, 1.0f};

/// What a text looks like.
struct TextLook {
    float fontSize = 40.0f;
    bool bold = false;
    engine::Color colour = kTextLight;
    bool shadow = true;  ///< a dark drop shadow (for light text on the dark panels)
    /// Wider than its box: broken into lines, or (titles, captions) kept on its line at a smaller size.
    engine::TextFit fit = engine::TextFit::Wrap;
};

/// A text centred in a box at `local` under `parent`.
engine::UIText& Text(engine::World& world, engine::GameObject& parent, std::string name,
                     std::string_view text, engine::Vec2 local, engine::Vec2 size, const TextLook& look);
/// An image of `size` at `local` under `parent`; a null sprite draws a plain rectangle in `colour`.
engine::UIImage& Image(engine::World& world, engine::GameObject& parent, std::string name,
                       const engine::Sprite* sprite, engine::Vec2 local, engine::Vec2 size,
                       engine::Color colour = {});
/// A pill button named after its handler, sending that handler's name when pressed, with a dark caption.
engine::GameObject& Button(engine::World& world, engine::GameObject& parent, std::string_view handler,
                           std::string_view caption, engine::Vec2 local, float width,
                           const engine::Sprite* sprite);
/// A round icon button (no caption) named `name` that sends `message`.
engine::GameObject& IconButton(engine::World& world, engine::GameObject& parent, std::string name,
                               std::string_view message, engine::Vec2 local, float size,
                               const engine::Sprite* sprite);

}  // namespace widgets
