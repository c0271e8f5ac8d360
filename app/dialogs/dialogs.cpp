// CDialogs: the two passes over the dialog tree.
#include "app/dialogs/dialogs.hpp"

#include <vector>

#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_text.hpp"
#include "shared/extension_methods.hpp"

// Works in two passes over the same subtree: the first sets materials and takes touches away from
// images, raw images and texts alike, the second gives touches back to images picked by name. The
// order matters, because the first pass run last would leave no button touchable.
void CDialogs::Initialize() {
    std::vector<engine::RectTransform*> rects;
    CExtensionMethods::GetComponentsOnChildObject(gameObject(), rects, "");
    for (const engine::RectTransform* rect : rects) {
        const engine::GameObject& object = rect->gameObject();
        if (auto* shadow = object.getComponent<engine::UIShadow>()) shadow->setUseGraphicAlpha(false);
        if (auto* image = object.getComponent<engine::UIImage>()) {
            image->setMaterial(_material);
            image->setRaycastTarget(false);
        }
        if (auto* raw = object.getComponent<engine::UIRawImage>()) {
            raw->setMaterial(_material);
            raw->setRaycastTarget(false);
        }
        if (auto* text = object.getComponent<engine::UIText>()) {
            text->setMaterial(nullptr);
            text->setRaycastTarget(false);
        }
    }
    // Only UIImage is collected here, so a raw image or a text stays untouchable even on an object
    // whose name has one of the prefixes.
    for (const char* szPrefix : TOUCH_PREFIXES) {
        std::vector<engine::UIImage*> images;
        CExtensionMethods::GetComponentsOnChildObject(gameObject(), images, szPrefix);
        for (engine::UIImage* image : images) image->setRaycastTarget(true);
    }
}
