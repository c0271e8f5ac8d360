// CAdverts: creation, the turn-taking of the two interstitials, the banner, and the consent-aware request.
#include "app/ads/adverts.hpp"

#include "app/consent/consent_languages.hpp"
#include "app/consent/gdpr.hpp"
#include "astro_build_config.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/texts/texts.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"

// Creates a banner and two interstitials through whatever network was set beforehand, then offers
// an interstitial each time it is asked. start() makes all three and loads the banner and the
// first interstitial; ShowInterstitial() lets the two take turns through toggle and starts new
// loads afterwards. Loads carry a request worked out from the stored consent answer and the
// language. Without a network start() creates nothing, and the other operations then do nothing or
// report false or zero.
const std::string_view CAdverts::AppID = build_config::kAdsAppId;
const std::string_view CAdverts::BannerID = build_config::kAdsBannerId;
const std::string_view CAdverts::InterstitialID = build_config::kAdsInterstitialId;

// ---- Engine callbacks ----

void CAdverts::awake() {
    gameObject().setSurvivesSceneLoad(true);
}

void CAdverts::start() {
    if (!network) return;
    network->Initialise([] {});
    size = GetScreenSize();
    banner = network->CreateBanner(BannerID, BannerSize(size), AD_POSITION::BOTTOM);
    banner->LoadAd(CurrentRequest());
    interstitial1 = network->CreateInterstitial(InterstitialID);
    // The banner's load has just refreshed request, so it is reused here. The second interstitial
    // gets its first load at the end of ShowInterstitial().
    interstitial1->LoadAd(request);
    interstitial2 = network->CreateInterstitial(InterstitialID);
    toggle = TYPE::INTERSTITIAL1;
}

void CAdverts::onDestroy() {
    if (interstitial2) interstitial2->Destroy();
    if (interstitial1) interstitial1->Destroy();
    if (banner) banner->Destroy();
}

// ---- Operations ----

void CAdverts::ShowInterstitial() {
    if (!interstitial1 || !interstitial2) return;
    auto show = [](CInterstitialAd& ad, int nSlot) {
        ad.Show();
        CEventLog::Emit("advert_shown", {{"advert", "interstitial"}, {"slot", nSlot}});
    };
    if (toggle == TYPE::INTERSTITIAL1) {
        if (interstitial1->IsLoaded()) {
            show(*interstitial1, 1);
            toggle = TYPE::INTERSTITIAL2;
        }
        // The toggle test keeps this to one advert per call: if slot 1 was just shown, toggle
        // already names slot 2 and this is skipped. If only slot 2 was loaded, it shows but toggle
        // stays, so slot 1 keeps its turn.
        if (interstitial2->IsLoaded() && toggle == TYPE::INTERSTITIAL1) show(*interstitial2, 2);
    } else {
        if (interstitial2->IsLoaded()) {
            show(*interstitial2, 2);
            toggle = TYPE::INTERSTITIAL1;
        }
        if (interstitial1->IsLoaded() && toggle == TYPE::INTERSTITIAL2) show(*interstitial1, 1);
    }
    // An advert just shown no longer counts as loaded, so its next load starts here.
    if (!interstitial1->IsLoaded()) interstitial1->LoadAd(CurrentRequest());
    if (!interstitial2->IsLoaded()) interstitial2->LoadAd(CurrentRequest());
}

void CAdverts::BannerShow() {
    if (!banner) return;
    banner->Show();
    CEventLog::Emit("banner", {{"shown", true}});
}

void CAdverts::BannerHide() {
    if (!banner) return;
    banner->Hide();
    CEventLog::Emit("banner", {{"shown", false}});
}

bool CAdverts::IsShowingInterstitial() const {
    return network && network->IsShowingFullScreen();
}

float CAdverts::BannerCover() const {
    return network ? network->BannerCanvasHeight(BannerSize(GetScreenSize()), world().device()) : 0.0f;
}

// ---- Screen size and request ----

CAdverts::SCREEN CAdverts::ScreenSizeFor(float fDpi, int nWidth) {
    const auto w = static_cast<float>(nWidth);
    // At 320 dpi the leaderboard needs 728 x 320 / 160 = 1456 pixels and the middle size 936, so a
    // 1080-pixel screen gets MEDIUM. An exact fit counts.
    if (fDpi * 728.0f / 160.0f <= w) return SCREEN::LARGE;
    if (fDpi * 468.0f / 160.0f <= w) return SCREEN::MEDIUM;
    return SCREEN::SMALL;
}

CAdSize CAdverts::BannerSize(SCREEN sSize) {
    switch (sSize) {
        case SCREEN::LARGE:
            return AD_SIZE_LEADERBOARD;
        case SCREEN::MEDIUM:
            return AD_SIZE_IAB_BANNER;
        case SCREEN::SMALL:
            break;
    }
    return AD_SIZE_BANNER;
}

CAdverts::SCREEN CAdverts::GetScreenSize() const {
    const engine::Device& device = world().device();
    return ScreenSizeFor(device.screenDpi(), device.screenWidth());
}

CAdRequest CAdverts::RequestFor(const engine::Preferences* rStore, std::string_view szLanguage) {
    const std::string answer = rStore ? rStore->getString(App::CGDPR::KEY) : std::string();
    CAdRequest out;
    if (answer == App::CGDPR::ANSWER_NO) {
        out.bNonPersonalised = true;
    } else if (answer != App::CGDPR::ANSWER_YES) {
        // With neither answer stored, or no store at all, the language decides.
        out.bNonPersonalised = App::IsConsentLanguage(szLanguage);
    }
    return out;
}

const CAdRequest& CAdverts::CurrentRequest() {
    // Rebuilt on every call, so a changed consent answer takes effect from the next load.
    request = RequestFor(world().preferences(), world().texts().language());
    return request;
}
