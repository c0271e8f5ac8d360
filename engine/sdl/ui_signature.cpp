// UI layer: what a frame of the UI would draw, as a signature (the drawing itself is in ui_layer.cpp).
#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/sdl/ui_layer.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_system.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

// Reduces the laid-out UI to signatures, for the frame as a whole or graphic by graphic, so that
// changes show without drawing. Both ways fold in a graphic's placement, clip, pressed state,
// colours, shadow and content through the same per-item step. The per-graphic way also works out
// the pixels each one may touch and compares the looks with those kept from its previous call. It
// leaves the layout and scale ready for the draw that follows.
void UiLayer::signItem(const UILayout& layout, const Item& item, const GameObject* pressed,
                       FrameSignature& signature) const {
    signature.add(item.graphic);
    signature.add(item.x);
    signature.add(item.y);
    signature.add(item.w);
    signature.add(item.h);
    signature.add(item.clip);
    // The clip's index can stay the same while its window moves, so the rectangle counts too.
    if (item.clip >= 0) signature.add(layout.clips()[static_cast<size_t>(item.clip)].screen);
    signature.add(item.object == pressed);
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
        signature.add(text->fit());
        signature.add(item.object->lossyScale());
    } else if (auto* image = dynamic_cast<const UIImage*>(item.graphic)) {
        signature.add(image->sprite());
    } else if (auto* raw = dynamic_cast<const UIRawImage*>(item.graphic)) {
        signature.add(raw->texture());
        signature.add(raw->uvRect());
    }
}

void UiLayer::sign(const PassContext& context, FrameSignature& signature) {
    // The layout made here is the one draw() and footprint() reuse when the context says the frame
    // is signed.
    const UILayout& layout = context.world.ui().refreshLayout(context.box);
    signature.add(layout.scale());
    signature.add(context.world.ui().pressedButton());
    for (const UIClip& clip : layout.clips()) signature.add(clip.screen);
    const GameObject* pressed = context.world.ui().pressedButton();
    for (const Item& item : layout.items()) signItem(layout, item, pressed, signature);
    signature.add(context.world.ui().focusVisible());
    if (context.world.ui().focusVisible()) signature.add(context.world.ui().focused());
}

PixelBox UiLayer::pictureRect(const Item& item) const {
    float x0 = item.x, y0 = item.y, x1 = item.x + item.w, y1 = item.y + item.h;
    if (item.shadow) {
        const Vec2 d = item.shadow->distance();
        // Needs scale_ from this frame's layout. The y offset is negated as in draw(): a distance
        // of (2, -3) at scale 0.5 moves the shadow 1 right and 1.5 down.
        const float dx = d.x * scale_, dy = -d.y * scale_;
        // Shadows are moved by whole pixels, at least one: a pixel more either way holds them.
        x0 = std::min(x0, x0 + dx) - 1.f;
        x1 = std::max(x1, x1 + dx) + 1.f;
        y0 = std::min(y0, y0 + dy) - 1.f;
        y1 = std::max(y1, y1 + dy) + 1.f;
    }
    // Rounds outwards with a pixel to spare: edges at 10.4 and 20.2 become 9 and 22, a width of
    // 13.
    const int left = static_cast<int>(std::floor(x0)) - 1;
    const int top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
}

PixelBox UiLayer::reach(const UILayout& layout, const Item& item) const {
    PixelBox r = pictureRect(item);
    const auto* text = dynamic_cast<const UIText*>(item.graphic);
    if (!text) return r;
    const PixelBox box = layout.box();
    // Must match the choice of wrap width in drawText(), or the band would not fit the lines
    // drawn.
    const bool wraps = text->fit() != TextFit::Shrink && item.w > 1.f;
    if (wraps) {
        // Lines are as wide as the box at most, but as many as the words need, above and below.
        r.y = box.y;
        r.h = box.h;
        return r;
    }
    // One line: as wide as its words (the view at most), about its font's height about the box's middle.
    const float px = text->fontSize() * scale_ * std::fabs(item.object->lossyScale().y);
    // The font size wins when the box is lower than its letters: a box 24 high with a 40 pixel
    // font gives 42 either side of the middle.
    const float half = std::max(static_cast<float>(r.h) * 0.5f, px) + 2.f;
    const float middle = static_cast<float>(r.y) + static_cast<float>(r.h) * 0.5f;
    const int top = static_cast<int>(std::floor(middle - half));
    r = {box.x, top, box.w, static_cast<int>(std::ceil(middle + half)) - top};
    return r;
}

bool UiLayer::footprint(const PassContext& context, std::vector<PixelBox>& changed,
                        std::vector<PixelBox>& whole) {
    const UILayout& layout =
        context.signedNow ? context.world.ui().layout() : context.world.ui().refreshLayout(context.box);
    // Set before the loop, since pictureRect() and reach() scale by it.
    scale_ = layout.scale();
    const GameObject* pressed = context.world.ui().pressedButton();
    next_.clear();
    uint64_t before = 0;
    for (const Item& item : layout.items()) {
        FrameSignature look;
        signItem(layout, item, pressed, look);
        // The graphic under it too: the same two in another order draw otherwise.
        look.add(before);
        // Each look carries on into the next, so a change in the third of ten graphics also gives
        // new looks to the seven drawn after it.
        before = look.value();
        next_.push_back({look.value(), reach(layout, item)});
        if (!dynamic_cast<const UIText*>(item.graphic)) whole.push_back(pictureRect(item));
    }
    if (context.world.ui().focusVisible()) {
        if (const Item* item = layout.find(*context.world.ui().focused())) {
            // The glow reaches four of its rings beyond the control.
            const ScreenRect v = layout.visible(*item);
            // At scale 1 the outermost ring ends 32 pixels out and this allows 42.
            const float grow = std::max(1.f, 8.f * scale_) * 5.f + 2.f;
            FrameSignature look;
            look.add(v);
            look.add(item->object);
            const int left = static_cast<int>(std::floor(v.x - grow));
            const int top = static_cast<int>(std::floor(v.y - grow));
            next_.push_back({look.value(),
                             {left, top, static_cast<int>(std::ceil(v.x + v.w + grow)) - left,
                              static_cast<int>(std::ceil(v.y + v.h + grow)) - top}});
        }
    }
    // The walk below steps through both lists side by side, which works only if both are sorted by
    // look; shown_ was sorted by the call before.
    std::sort(next_.begin(), next_.end(), [](const Shown& a, const Shown& b) { return a.look < b.look; });
    // Looks in one list and not the other appeared or went.
    auto a = shown_.begin();
    auto b = next_.begin();
    while (a != shown_.end() || b != next_.end()) {
        if (b == next_.end() || (a != shown_.end() && a->look < b->look)) {
            // Old looks 3, 7, 9 against new 3, 8, 9 report the old reach of 7 and the new reach of
            // 8, so a moved graphic marks both the place it left and the one it took.
            changed.push_back((a++)->reach);
        } else if (a == shown_.end() || b->look < a->look) {
            changed.push_back((b++)->reach);
        } else {
            // Equal looks pair off one to one, so two alike before and one now still report one as
            // gone.
            ++a;
            ++b;
        }
    }
    // This frame becomes the one to compare with, and the old list's storage is reused after the
    // clear in the next call. On the first call shown_ is empty, so every graphic counts as
    // changed.
    shown_.swap(next_);
    return true;
}

}  // namespace engine::sdl
