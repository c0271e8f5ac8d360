// What the dialogs write.
#include "app/dialogs/dialog_text.hpp"

#include "engine/texts/texts.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "progress/data.hpp"

namespace dialog_text {

// Turns numbers into text for the dialogs' text widgets. ShowLevelTitle joins the current level
// from CData with the translations of the widget's own world, and leaves the text as it was when
// CData doesn't exist.
std::string LevelTitle(const engine::Texts& texts, int32_t nLevel) {
    return engine::fillIn(texts.tr("Level %d"), {std::to_string(nLevel)});
}

void Show(engine::UIText* rText, int32_t value) {
    if (rText != nullptr) rText->setText(std::to_string(value));
}

void ShowLevelTitle(engine::UIText* rText) {
    const CData* data = CData::Instance();
    if (rText != nullptr && data != nullptr)
        rText->setText(LevelTitle(rText->world().texts(), data->CurrentLevel()));
}

}  // namespace dialog_text
