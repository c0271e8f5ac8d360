// Widgets: the screens' looks of a text, an image and a button, made by the engine's UI builder.
#include "app/widgets/widgets.hpp"

#include <optional>
#include <utility>

#include "engine/game_object.hpp"
#include "engine/ui_builder.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_text.hpp"

namespace widgets {

namespace {
// Button takes only a width, so each of its pills has this height, in the same units as that
// width.
constexpr float kButtonHeight = 120.0f;
// The screens' texts cast a dark shadow down and to the right.
constexpr engine::Vec2 kShadow{4.0f, -4.0f};
// Text passes this for every look; whether a shadow is asked for is carried by the offset alone,
// which is std::nullopt when look.shadow is false.
constexpr engine::Color kShadowColour{0.0f, 0.0f, 0.0f, 0.6f};
}  // namespace

// The text is copied into a string of its own, so the characters behind the view need to live only
// as long as the call.
engine::UIText& Text(engine::World& world, engine::GameObject& parent, std::string name,
                     std::string_view text, engine::Vec2 local, engine::Vec2 size, const TextLook& look) {
    return engine::UIBuilder(world).text(parent, std::move(name), engine::UIPlace::local(local, size),
                                         std::string(text),
                                         {.fontSize = look.fontSize,
                                          .bold = look.bold,
                                          .colour = look.colour,
                                          .fit = look.fit,
                                          .shadow = look.shadow ? std::optional(kShadow) : std::nullopt,
                                          .shadowColour = kShadowColour});
}

// The sprite is handed on as a bare pointer, so no ownership is taken here.
engine::UIImage& Image(engine::World& world, engine::GameObject& parent, std::string name,
                       const engine::Sprite* sprite, engine::Vec2 local, engine::Vec2 size,
                       engine::Color colour) {
    return engine::UIBuilder(world).image(parent, std::move(name), engine::UIPlace::local(local, size),
                                          sprite, colour);
}

// The handler's text is used twice, as the object's name and as its message, so changing it at a
// call changes both. Where the two must differ, IconButton takes them separately.
engine::GameObject& Button(engine::World& world, engine::GameObject& parent, std::string_view handler,
                           std::string_view caption, engine::Vec2 local, float width,
                           const engine::Sprite* sprite) {
    const engine::UIBuilder ui(world);
    // With a sprite the button gets a default engine::Color; without one it gets a pale blue, so
    // that the dark caption still stands out.
    engine::UIButton& button =
        ui.button(parent, std::string(handler), engine::UIPlace::local(local, {width, kButtonHeight}), sprite,
                  sprite != nullptr ? engine::Color{} : engine::Color{0.85f, 0.88f, 0.95f, 1.0f});
    button.setMessage(std::string(handler));
    // The pill is light: a dark caption without a drop shadow reads at a glance.
    ui.caption(button.gameObject(), "Caption", {40.0f, 30.0f}, std::string(caption),
               {.fontSize = 46.0f, .bold = true, .colour = kTextDark, .fit = engine::TextFit::Shrink});
    return button.gameObject();
}

// The one size is used for width and height: 90 gives a square place of 90 by 90.
engine::GameObject& IconButton(engine::World& world, engine::GameObject& parent, std::string name,
                               std::string_view message, engine::Vec2 local, float size,
                               const engine::Sprite* sprite) {
    // The colour for a missing sprite is a mid blue here, darker than Button's, as there is no
    // dark caption to keep readable.
    engine::UIButton& button = engine::UIBuilder(world).button(
        parent, std::move(name), engine::UIPlace::local(local, {size, size}), sprite,
        sprite != nullptr ? engine::Color{} : engine::Color{0.3f, 0.4f, 0.7f, 1.0f});
    button.setMessage(std::string(message));
    return button.gameObject();
}

}  // namespace widgets
