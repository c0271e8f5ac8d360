// The advert network as the game sees it: initialisation, banner views, interstitial adverts and the ad
// request, the same for the `none` network, the game's own `house` adverts and any real SDK behind them.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class Device;
}  // namespace engine

/// A banner size in density-independent units (160 per inch).
struct CAdSize {
    int nWidth = 0;
    int nHeight = 0;

    friend bool operator==(const CAdSize&, const CAdSize&) = default;
};

/// The SDK's standard banner sizes.
inline constexpr CAdSize AD_SIZE_BANNER{320, 50};
inline constexpr CAdSize AD_SIZE_IAB_BANNER{468, 60};
inline constexpr CAdSize AD_SIZE_LEADERBOARD{728, 90};

/// Where a banner sits on the screen.
enum class AD_POSITION { BOTTOM };

/// What every load asks for. bNonPersonalised: adverts may not be chosen from data about the player (the
/// player said "No" to the consent question).
struct CAdRequest {
    bool bNonPersonalised = false;
};

/// A banner view made by the network for one unit id. Shows itself once loaded unless hidden.
class CBannerView {
  public:
    virtual ~CBannerView() = default;
    /// Starts loading with the request.
    virtual void LoadAd(const CAdRequest& request) = 0;
    /// Shows the banner (once it has loaded).
    virtual void Show() = 0;
    /// Hides it.
    virtual void Hide() = 0;
    /// Removes it for good; later calls do nothing.
    virtual void Destroy() = 0;
};

/// An interstitial advert for one unit id. Shown once per load: after Show it is no longer loaded.
class CInterstitialAd {
  public:
    virtual ~CInterstitialAd() = default;
    /// Starts loading with the request (nothing when already loaded or loading).
    virtual void LoadAd(const CAdRequest& request) = 0;
    /// True when a load has completed and the advert has not been shown since.
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    /// Shows it full screen when loaded; otherwise nothing.
    virtual void Show() = 0;
    /// Removes it for good; later calls do nothing.
    virtual void Destroy() = 0;
};

/// One advert network. The game never waits for it: loads complete on their own, and the game asks
/// whether an interstitial is loaded only when it wants to show one.
class CAdvertNetwork {
  public:
    virtual ~CAdvertNetwork() = default;
    /// The network's name ("none", "house").
    [[nodiscard]] virtual std::string_view Name() const = 0;
    /// Starts the network; `onComplete` runs once it is ready (perhaps at once).
    virtual void Initialise(std::function<void()> onComplete) = 0;
    /// A banner view of that size at that position.
    virtual std::unique_ptr<CBannerView> CreateBanner(std::string_view szUnitId, CAdSize sSize,
                                                      AD_POSITION sPosition) = 0;
    /// An interstitial advert.
    virtual std::unique_ptr<CInterstitialAd> CreateInterstitial(std::string_view szUnitId) = 0;
    /// True while an advert covers the whole screen (the back key and touches belong to it).
    [[nodiscard]] virtual bool IsShowingFullScreen() const { return false; }
    /// How much of the UI canvas's height, from its bottom, a banner of that size takes on the device's
    /// screen (0 for a network that shows none), so the screens can keep their buttons clear of it.
    [[nodiscard]] virtual float BannerCanvasHeight(CAdSize /*sSize*/,
                                                   const engine::Device& /*device*/) const {
        return 0.0f;
    }
};
