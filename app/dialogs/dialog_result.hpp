// CDialogResult<T>: what the won and hi-score dialogs share: the level title, the stars and the count-up.
#pragma once

#include <cstdint>

#include "app/dialogs/dialog.hpp"
#include "app/dialogs/dialog_text.hpp"
#include "app/dialogs/star.hpp"
#include "audio/sound_manager.hpp"
#include "engine/sequence.hpp"
#include "panels/number.hpp"

/// The count-up reads the score and spare balls as the level left them on the top panel's counters.
template <class T>
class CDialogResult : public CDialog<T> {
  public:
    static constexpr int32_t COUNT_STEPS = 100;            ///< values shown before the final score
    static constexpr float COUNT_STEP = 0.05f;             ///< seconds per value
    static constexpr int32_t STAR_STEP[3] = {30, 60, 90};  ///< the step at which each star bursts

    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::UIText* title = nullptr;  ///< "Level " and the current level
    CStar* star1 = nullptr;           ///< won with at least one spare ball
    CStar* star2 = nullptr;           ///< at least two
    CStar* star3 = nullptr;           ///< three
    engine::UIText* score = nullptr;  ///< counts up to the level's score

    // ---- Sliding ------------------------------------------------------------------------------------------
    /// Opens without pausing, empties the stars, shows "0" and starts the count-up.
    void ScrollOn(float fDelay, float fSpeed, bool bPause) override {
        (void)bPause;
        CDialog<T>::ScrollOn(fDelay, fSpeed, false);
        dialog_text::ShowLevelTitle(title);
        // Opened again while still up: the old count and any star still filling give way to the new one.
        this->stopAllSequences();
        for (CStar* star : {star1, star2, star3}) {
            if (star == nullptr) continue;
            star->stopAllSequences();
            star->SetSprite(false);
        }
        if (score != nullptr) score->setText("0");
        const CScore* rScore = CScore::Instance();
        const CBalls* rBalls = CBalls::Instance();
        this->startSequence(
            CoCountUp(rScore != nullptr ? rScore->number() : 0, rBalls != nullptr ? rBalls->number() : 0));
    }

    /// The value the count shows at step i of a final score nScore.
    static int32_t CountValue(int32_t nScore, int32_t i) {
        // The product in 64 bits: gold bricks of a custom level score far past what 32 bits multiply by 100.
        const int64_t nProduct = static_cast<int64_t>(nScore) * i;
        if (nProduct < INT32_MIN || nProduct > INT32_MAX) return static_cast<int32_t>(nProduct / 100);
        // Where 32 bits held the product, the division in single precision as the count always did it.
        return static_cast<int32_t>(static_cast<float>(nProduct) / 100.0f);
    }

  private:
    engine::Sequence CoCountUp(int32_t nScore, int32_t nBalls) {
        CStar* stars[] = {star1, star2, star3};
        CSoundManager* sound = CSoundManager::Instance();
        for (int32_t i = 0; i < COUNT_STEPS; ++i) {
            dialog_text::Show(score, CountValue(nScore, i));
            // A soft tick every other step while a score counts; a chime for each star won.
            if (sound != nullptr && nScore > 0 && i % 2 == 1)
                sound->Play(sound->audioClipCountTick, false, false);
            for (int32_t k = 0; k < 3; ++k) {
                if (i == STAR_STEP[k] && nBalls >= k + 1 && stars[k] != nullptr) {
                    stars[k]->StartAnimation();
                    if (sound != nullptr) sound->Play(sound->audioClipStarChime, false, false);
                }
            }
            co_await engine::waitSeconds(COUNT_STEP);
        }
        dialog_text::Show(score, nScore);
    }
};
