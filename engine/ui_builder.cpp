// UIBuilder: one order of parts for every element (box, then graphic, then shadow or button), so that
// every screen's elements are made, drawn and found the same way.
#include "engine/ui_builder.hpp"

#include <utility>

#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/world.hpp"

namespace engine {

// The parent is given at creation, before the position is set, because a local position only has
// meaning against a parent. The other builders all start from this box, directly or through one
// another.
GameObject& UIBuilder::box(GameObject& parent, std::string name, const UIPlace& place) const {
    GameObject& object = world_.createObject(std::move(name), &parent);
    if (place.inWorld) {
        object.setPosition(place.at);
    } else {
        object.setLocalPosition(place.at);
    }
    object.addComponent<RectTransform>().setSize(place.size);
    return object;
}

UIText& UIBuilder::text(GameObject& parent, std::string name, const UIPlace& place, std::string text,
                        const UITextLook& look) const {
    GameObject& object = box(parent, std::move(name), place);
    UIText& label = object.addComponent<UIText>();
    label.setText(std::move(text));
    label.setFontSize(look.fontSize);
    label.setBold(look.bold);
    label.setColor(look.colour);
    label.setAlignment(look.align);
    label.setFit(look.fit);
    // Without a distance no shadow component is added, and `shadowColour` goes unused.
    if (look.shadow) {
        UIShadow& shadow = object.addComponent<UIShadow>();
        shadow.setDistance(*look.shadow);
        shadow.setColor(look.shadowColour);
    }
    return label;
}

UIImage& UIBuilder::image(GameObject& parent, std::string name, const UIPlace& place, const Sprite* sprite,
                          Color colour) const {
    UIImage& image = box(parent, std::move(name), place).addComponent<UIImage>();
    image.setSprite(sprite);
    image.setColor(colour);
    return image;
}

// The button component joins the image on the same object, so its picture can be reached through
// the button's gameObject(). No message or callback is set here, so the caller has to add one.
UIButton& UIBuilder::button(GameObject& parent, std::string name, const UIPlace& place, const Sprite* sprite,
                            Color colour) const {
    return image(parent, std::move(name), place, sprite, colour).gameObject().addComponent<UIButton>();
}

// The owner's size is read once, now: give it a RectTransform with its final size first, as a
// later resize does not reach the caption. An owner of 200 by 80 with an inset of 20 by 10 gets a
// caption box of 180 by 70, leaving 10 at each side and 5 above and below.
UIText& UIBuilder::caption(GameObject& owner, std::string name, Vec2 inset, std::string text,
                           const UITextLook& look) const {
    const RectTransform* rect = owner.getComponent<RectTransform>();
    const Vec2 size = rect != nullptr ? rect->size() : Vec2{};
    // `this->` is needed because the parameter `text` hides the method of that name.
    return this->text(owner, std::move(name),
                      UIPlace::local({0.f, 0.f}, {size.x - inset.x, size.y - inset.y}), std::move(text),
                      look);
}

}  // namespace engine
