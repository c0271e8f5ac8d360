// The house network's fill policy, over the numbers of the build.
#include "app/ads/house_ad_policy.hpp"

#include <algorithm>

#include "app/ads/house_cards.hpp"
#include "astro_build_config.hpp"

CHouseAdRules CHouseAdRules::FromBuild() {
    return CHouseAdRules{.nFreeLevels = build_config::kAdsFreeLevels,
                         .fGapSeconds = build_config::kAdsGapSeconds,
                         .nCards = house_cards::kCards};
}

bool CHouseAdPolicy::MayFill(const CHouseAdMoment& moment) const {
    if (moment.bAfterLoss) return false;
    // The highest level is one past the levels won.
    if (moment.nHighestLevel - 1 <= rules_.nFreeLevels) return false;
    return !bShownBefore_ || moment.fPlaySeconds - lastShown_ >= rules_.fGapSeconds;
}

int32_t CHouseAdPolicy::NoteShown(double fPlaySeconds) {
    bShownBefore_ = true;
    lastShown_ = fPlaySeconds;
    const int32_t card = next_;
    next_ = (next_ + 1) % std::max(rules_.nCards, 1);
    return card;
}
