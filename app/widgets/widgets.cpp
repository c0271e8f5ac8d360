// Widgets: one place that decides how a text, an image and a button are made.
#include "app/widgets/widgets.hpp"

#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"

namespace widgets {

namespace {
constexpr float kButtonHeight = 120.0f;
}  // namespace

engine::UIText& Text(engine::World& world, engine::GameObject& parent, std::string name,
                     std::string_view text, engine::Vec2 local, engine::Vec2 size, const TextLook& look) {
    engine::GameObject& object = world.createObject(std::move(name), &parent);
    object.setLocalPosition(local);
    object.addComponent<engine::RectTransform>().setSize(size);
    engine::UIText& label = object.addComponent<engine::UIText>();
    label.setText(std::string(text));
    label.setFontSize(look.fontSize);
    label.setBold(look.bold);
    label.setColor(look.colour);
    label.setFit(look.fit);
    if (look.shadow) {
        auto& shadow = object.addComponent<engine::UIShadow>();
        shadow.setDistance({4.0f, -4.0f});
        shadow.setColor({0.0f, 0.0f, 0.0f, 0.6f});
    }
    return label;
}

engine::UIImage& Image(engine::World& world, engine::GameObject& parent, std::string name,
                       const engine::Sprite* sprite, engine::Vec2 local, engine::Vec2 size,
                       engine::Color colour) {
    engine::GameObject& object = world.createObject(std::move(name), &parent);
    object.setLocalPosition(local);
    object.addComponent<engine::RectTransform>().setSize(size);
    engine::UIImage& image = object.addComponent<engine::UIImage>();
    image.setSprite(sprite);
    image.setColor(colour);
    return image;
}

engine::GameObject& Button(engine::World& world, engine::GameObject& parent, std::string_view handler,
                           std::string_view caption, engine::Vec2 local, float width,
                           const engine::Sprite* sprite) {
    engine::UIImage& image =
        Image(world, parent, std::string(handler), sprite, local, {width, kButtonHeight},
              sprite != nullptr ? engine::Color{} : engine::Color{0.85f, 0.88f, 0.95f, 1.0f});
    engine::GameObject& object = image.gameObject();
    object.addComponent<engine::UIButton>().setMessage(std::string(handler));
    // The pill is light: a dark caption without a drop shadow reads at a glance.
    Text(world, object, "Caption", caption, {0.0f, 0.0f}, {width - 40.0f, kButtonHeight - 30.0f},
         {.fontSize = 46.0f,
          .bold = true,
          .colour = kTextDark,
          .shadow = false,
          .fit = engine::TextFit::Shrink});
    return object;
}

engine::GameObject& IconButton(engine::World& world, engine::GameObject& parent, std::string name,
                               std::string_view message, engine::Vec2 local, float size,
                               const engine::Sprite* sprite) {
    engine::UIImage& image =
        Image(world, parent, std::move(name), sprite, local, {size, size},
              sprite != nullptr ? engine::Color{} : engine::Color{0.3f, 0.4f, 0.7f, 1.0f});
    image.gameObject().addComponent<engine::UIButton>().setMessage(std::string(message));
    return image.gameObject();
}

}  // namespace widgets
