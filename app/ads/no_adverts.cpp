// The `none` advert network.
#include "app/ads/no_adverts.hpp"

namespace {

// Implements a network that has nothing to show: it reports ready at once and hands out objects
// that accept each call and do nothing. Callers get real objects, never null, and need no special
// case.
class CNoBanner : public CBannerView {
  public:
    void LoadAd(const CAdRequest&) override {}
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
};

class CNoInterstitial : public CInterstitialAd {
  public:
    void LoadAd(const CAdRequest&) override {}
    // Being false at all times, it keeps CAdverts::ShowInterstitial from showing anything or
    // logging an advert as shown.
    [[nodiscard]] bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}
};

}  // namespace

void CNoAdverts::Initialise(std::function<void()> onComplete) {
    // Calling an empty std::function would throw, so a missing callback is passed over.
    if (onComplete) onComplete();
}

std::unique_ptr<CBannerView> CNoAdverts::CreateBanner(std::string_view, CAdSize, AD_POSITION) {
    return std::make_unique<CNoBanner>();
}

std::unique_ptr<CInterstitialAd> CNoAdverts::CreateInterstitial(std::string_view) {
    return std::make_unique<CNoInterstitial>();
}
