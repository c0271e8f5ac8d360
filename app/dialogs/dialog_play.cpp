// CDialogPlay: the stored results of the current level.
#include "app/dialogs/dialog_play.hpp"

#include "app/dialogs/dialog_text.hpp"
#include "app/dialogs/star.hpp"
#include "progress/data.hpp"

// Fills the dialog from the progress data once the base has started the slide. Without that data
// the stars are empty and the score is 0, while the title keeps its earlier text.
void CDialogPlay::ScrollOn(float fDelay, float fSpeed, bool bPause) {
    (void)bPause;
    CDialog::ScrollOn(fDelay, fSpeed, false);
    dialog_text::ShowLevelTitle(title);
    const CData* data = CData::Instance();
    const int32_t nStars = data != nullptr ? data->Stars() : 0;
    CStar* stars[] = {star1, star2, star3};
    for (int32_t i = 0; i < 3; ++i) {
        // With 2 stored stars, 2 > 0 and 2 > 1 fill the first two, and 2 > 2 fails, leaving the
        // third empty.
        if (stars[i] != nullptr) stars[i]->SetSprite(nStars > i);
    }
    dialog_text::Show(score, data != nullptr ? data->Score() : 0);
}

void CDialogPlay::ButtonPlay() {
    Answer([this] { gameObject().sendMessage("MessagePlay"); });
}

void CDialogPlay::ButtonClose() {
    Answer([] {});
}
