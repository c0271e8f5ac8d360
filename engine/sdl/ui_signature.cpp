// UI layer: what a frame of the UI would draw, as a signature (the drawing itself is in ui_layer.cpp).
#include "engine/game_object.hpp"
#include "engine/sdl/ui_layer.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_system.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

void UiLayer::sign(const PassContext& context, FrameSignature& signature) {
    const UILayout& layout = context.world.ui().refreshLayout(context.box);
    signature.add(layout.scale());
    signature.add(context.world.ui().pressedButton());
    for (const UIClip& clip : layout.clips()) signature.add(clip.screen);
    for (const Item& item : layout.items()) {
        signature.add(item.graphic);
        signature.add(item.x);
        signature.add(item.y);
        signature.add(item.w);
        signature.add(item.h);
        signature.add(item.clip);
        signature.add(item.graphic->color());
        if (item.shadow) {
            signature.add(item.shadow->distance());
            signature.add(item.shadow->color());
            signature.add(item.shadow->useGraphicAlpha());
        }
        if (auto* text = dynamic_cast<const UIText*>(item.graphic)) {
            signature.add(std::string_view(text->text()));
            signature.add(text->fontSize());
            signature.add(text->bold());
            signature.add(text->alignment());
            signature.add(item.object->lossyScale());
        } else if (auto* image = dynamic_cast<const UIImage*>(item.graphic)) {
            signature.add(image->sprite());
        } else if (auto* raw = dynamic_cast<const UIRawImage*>(item.graphic)) {
            signature.add(raw->texture());
            signature.add(raw->uvRect());
        }
    }
}

}  // namespace engine::sdl
