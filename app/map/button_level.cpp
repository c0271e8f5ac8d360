// CButtonLevel: pictures, texts and the level choice.
#include "app/map/button_level.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_text.hpp"
#include "progress/data.hpp"

// Keeps one level's number, score and picture state and passes each change on to the widgets it
// was given. A null widget is skipped while the stored value still changes, and a press writes the
// stored level to CData as the current one.
bool CButtonLevel::interactable() const {
    return button != nullptr && button->interactable();
}

void CButtonLevel::SetInteractable(bool value) {
    if (button != nullptr) button->setInteractable(value);
}

void CButtonLevel::SetSprite(int32_t value) {
    if (value == _sprite) return;
    _sprite = value;
    const bool bTexts = value != LOCKED;
    for (engine::UIText* text : {level_number, score_number}) {
        if (text != nullptr) text->setEnabled(bTexts);
    }
    const engine::Sprite* pictures[] = {sprite0, sprite1, sprite2, sprite3, sprite4};
    // The table starts with the locked picture, so the state is shifted by one: LOCKED (-1) reads
    // element 0 and 3 stars reads element 4.
    if (image != nullptr && value >= LOCKED && value <= 3) image->setSprite(pictures[value + 1]);
}

void CButtonLevel::SetLevel(int32_t value) {
    _level = value;
    if (level_number != nullptr) level_number->setText(std::to_string(value));
}

void CButtonLevel::SetScore(int32_t value) {
    _score = value;
    if (score_number != nullptr) score_number->setText(std::to_string(value));
}

void CButtonLevel::MessageLevel() {
    if (CData* data = CData::Instance()) data->SetCurrentLevel(_level);
}
