// The `none` advert network: every call is accepted and nothing ever loads or shows.
#pragma once

#include "app/ads/advert_network.hpp"

/// Nothing is ever loaded, so the game takes its "not ready, nothing shown" path every time.
class CNoAdverts : public CAdvertNetwork {
  public:
    [[nodiscard]] std::string_view Name() const override { return "none"; }
    void Initialise(std::function<void()> onComplete) override;
    std::unique_ptr<CBannerView> CreateBanner(std::string_view szUnitId, CAdSize sSize,
                                              AD_POSITION sPosition) override;
    std::unique_ptr<CInterstitialAd> CreateInterstitial(std::string_view szUnitId) override;
};
