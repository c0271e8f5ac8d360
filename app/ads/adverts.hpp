// CAdverts: the banner shown on the map and the two interstitials offered on every return from a level,
// over the advert network chosen at start-up.
#pragma once

#include <memory>
#include <string_view>

#include "app/ads/advert_network.hpp"
#include "engine/lazy_singleton.hpp"

namespace engine {
class Device;
class Preferences;
}  // namespace engine

/// One persistent instance, reached through Instance() like every other singleton of the game. The network is
/// set by the scene (see BuildAdverts) before creation; without one, nothing is ever shown.
class CAdverts : public engine::CLazySingleton<CAdverts> {
  public:
    /// Banner size classes.
    enum class SCREEN { SMALL = 0, MEDIUM = 1, LARGE = 2 };
    /// Whose turn it is.
    enum class TYPE { INTERSTITIAL1 = 0, INTERSTITIAL2 = 1 };

    // ---- Fields -------------------------------------------------------------------------------------------
    /// The advertising account id (for the SDK; the game does not read it).
    static const std::string_view AppID;
    /// The banner unit id.
    static const std::string_view BannerID;
    /// The interstitial unit id (both interstitials).
    static const std::string_view InterstitialID;

    /// The network, set before creation (scene wiring). Declared first: it outlives the adverts it made.
    std::unique_ptr<CAdvertNetwork> network;

    std::unique_ptr<CInterstitialAd> interstitial1;
    std::unique_ptr<CInterstitialAd> interstitial2;
    std::unique_ptr<CBannerView> banner;
    /// The one request every load uses; it carries the stored consent answer.
    CAdRequest request;
    SCREEN size = SCREEN::SMALL;
    TYPE toggle = TYPE::INTERSTITIAL1;

    // ---- Operations ---------------------------------------------------------------------------------------
    /// Shows at most one interstitial: the one whose turn it is when loaded, else the other when loaded,
    /// else none; then starts loading whichever is not loaded.
    void ShowInterstitial();
    /// Shows the banner.
    void BannerShow();
    /// Hides the banner.
    void BannerHide();
    /// True while an advert covers the screen (the back key and every touch belong to it).
    [[nodiscard]] bool IsShowingInterstitial() const;
    /// The canvas height the banner takes at the bottom of the screen, whether or not it has loaded yet
    /// (0 without a network or with one that shows no banners).
    [[nodiscard]] float BannerCover() const;

    /// The banner class of a screen `nWidth` pixels wide at `fDpi`: the widest standard banner whose width
    /// in pixels (units x dpi / 160, single precision) fits.
    [[nodiscard]] static SCREEN ScreenSizeFor(float fDpi, int nWidth);
    /// The SDK banner size of a class.
    [[nodiscard]] static CAdSize BannerSize(SCREEN sSize);
    /// The request for the stored consent answer: non-personalised after "No", and while a player whose
    /// language asks for consent has not answered.
    [[nodiscard]] static CAdRequest RequestFor(const engine::Preferences* rStore,
                                               std::string_view szLanguage);

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    /// Keeps the object across scene loads.
    void awake() override;
    /// Initialises the network, creates and loads the banner and the first interstitial.
    void start() override;
    /// Destroys interstitial2, interstitial1 and the banner through the network.
    void onDestroy() override;

  private:
    [[nodiscard]] SCREEN GetScreenSize() const;
    /// The request with the consent answer as it is stored now.
    const CAdRequest& CurrentRequest();
};
