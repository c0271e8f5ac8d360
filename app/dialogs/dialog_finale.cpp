// CDialogFinale: the totals and the way back.
#include "app/dialogs/dialog_finale.hpp"

#include <string>

#include "app/texts/player_texts.hpp"
#include "engine/ui_text.hpp"
#include "game/levels/levels.hpp"
#include "progress/data.hpp"

namespace {

// Replaces only the first occurrence of the key; a text without the key comes back unchanged, so a
// translated or edited text may leave it out.
std::string Filled(std::string_view szText, std::string_view szKey, const std::string& szValue) {
    std::string out(szText);
    const size_t at = out.find(szKey);
    if (at != std::string::npos) out.replace(at, szKey.size(), szValue);
    return out;
}

}  // namespace

CDialogFinale::TOTALS CDialogFinale::Totals(int32_t nLevels) {
    TOTALS totals;
    const CData* data = CData::Instance();
    // Without a store the totals stay at zero, and the dialog shows 0 stars and score 0.
    if (data == nullptr) return totals;
    // Levels are numbered from 1, so the last one is nLevels itself.
    for (int32_t level = 1; level <= nLevels; ++level) {
        totals.nStars += data->GetStars(level);
        totals.nScore += data->GetScore(level);
    }
    return totals;
}

void CDialogFinale::ScrollOn(float fDelay, float fSpeed, bool bPause) {
    (void)bPause;
    CDialog::ScrollOn(fDelay, fSpeed, false);
    const auto nLevels = static_cast<int32_t>(CLevels::data().Count());
    const TOTALS totals = Totals(nLevels);
    if (body != nullptr)
        body->setText(Filled(player_texts::kFinaleBody, "{levels}", std::to_string(nLevels)));
    if (stars != nullptr) {
        // The inner call fills "{stars}" and the outer one "{most}" in its result. Each level
        // gives at most three stars, so 20 levels make "{most}" 60.
        stars->setText(Filled(Filled(player_texts::kFinaleStars, "{stars}", std::to_string(totals.nStars)),
                              "{most}", std::to_string(3 * nLevels)));
    }
    if (score != nullptr) score->setText(std::to_string(totals.nScore));
}

void CDialogFinale::ButtonMap() {
    Answer([] {});
}

void CDialogFinale::ButtonClose() {
    Answer([] {});
}
