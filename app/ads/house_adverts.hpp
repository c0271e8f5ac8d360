// The `house` advert network: the game's own adverts for the publisher's other games, drawn as scene
// objects. Loads complete after a short wait on the game clock, like a real network's; nothing leaves the
// device and nothing identifies the player.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ads/advert_network.hpp"
#include "app/ads/house_ad_policy.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "visuals/scene_content.hpp"

namespace engine {
class Device;
class GameObject;
class World;
}  // namespace engine

class CHouseAdverts;

/// One house advert: its load on the game clock and whether its card is up. Lives on an always-active
/// holder object whose one child is the card, so that it can bring the card up when a load completes.
class CHouseAdSlot : public engine::Component {
  public:
    /// The card object (the holder's child), inactive while the advert is not on screen.
    engine::GameObject* rCard = nullptr;
    /// An interstitial (full screen, closed by the player) rather than a banner.
    bool bInterstitial = false;
    /// The network whose policy an interstitial's fill follows (not owned; it outlives its slots).
    CHouseAdverts* rNetwork = nullptr;

    /// Starts a load unless one is under way or done.
    void Load();
    /// True when a load has completed, the advert has not been shown since and (interstitials) the
    /// network's policy fills it at this moment.
    [[nodiscard]] bool IsLoaded() const;
    /// Banner: wants to be on screen (shown as soon as loaded). Interstitial: shows the next card when
    /// loaded, which uses the load up, and suspends the game clock until it closes.
    void Show();
    /// Banner: off screen until shown again. Interstitial: closes the card.
    void Hide();
    /// True while the card is on screen.
    [[nodiscard]] bool IsVisible() const;

    /// Brings the banner up once loaded, and lets the back key close an interstitial.
    void update() override;
    /// Lets the game clock run again if the card goes while up.
    void onDestroy() override;

  private:
    enum class LOAD { NONE, LOADING, LOADED };
    [[nodiscard]] bool LoadDone() const;
    void Apply();

    LOAD load_ = LOAD::NONE;
    double readyAt_ = 0.0;
    bool bWanted_ = false;
};

/// The game's own network. Its objects hang under one root that survives scene loads and is moved in
/// front of every other root while a card is up, so cards draw over the scene and catch its touches.
class CHouseAdverts : public CAdvertNetwork {
  public:
    /// Game seconds from a load request to a loaded advert.
    static constexpr float LOAD_SECONDS = 1.5f;

    /// `content` (not owned) must outlive the network; `szPublisher` is named on the cards. `moment` tells
    /// the policy about the player when a card is asked for (none: a player past the free levels, after a
    /// won level).
    CHouseAdverts(engine::World& world, const SceneContent& content, std::string szPublisher,
                  CHouseAdRules rules = CHouseAdRules::FromBuild(),
                  std::function<CHouseAdMoment()> moment = {});
    ~CHouseAdverts() override;
    CHouseAdverts(const CHouseAdverts&) = delete;
    CHouseAdverts& operator=(const CHouseAdverts&) = delete;

    [[nodiscard]] std::string_view Name() const override { return "house"; }
    void Initialise(std::function<void()> onComplete) override;
    std::unique_ptr<CBannerView> CreateBanner(std::string_view szUnitId, CAdSize sSize,
                                              AD_POSITION sPosition) override;
    std::unique_ptr<CInterstitialAd> CreateInterstitial(std::string_view szUnitId) override;
    [[nodiscard]] bool IsShowingFullScreen() const override;
    [[nodiscard]] float BannerCanvasHeight(CAdSize sSize, const engine::Device& device) const override {
        return BannerCanvasSize(sSize, device).y;
    }

    /// The request of the latest load, if any.
    [[nodiscard]] const std::optional<CAdRequest>& LastRequest() const { return lastRequest_; }
    /// Records a load's request (the house network chooses nothing by it: its adverts are the same for
    /// everyone).
    void NoteRequest(const CAdRequest& request, bool bInterstitial);

    /// True when the policy lets an interstitial show now.
    [[nodiscard]] bool MayFill() const;
    /// Puts the next card in turn on `card` as it goes up.
    void NoteShown(engine::GameObject& card);
    [[nodiscard]] const CHouseAdPolicy& Policy() const { return policy_; }

    /// The canvas size of a banner of `sSize` units on the device's screen: as many pixels as the SDK's
    /// banner would cover (units x dpi / 160), in the canvas units of the letterboxed UI, at most the
    /// canvas width.
    [[nodiscard]] static engine::Vec2 BannerCanvasSize(CAdSize sSize, const engine::Device& device);

  private:
    engine::GameObject& Root();

    engine::World& world_;
    const SceneContent& content_;
    std::string publisher_;
    engine::ObjectHandle root_;
    std::optional<CAdRequest> lastRequest_;
    int interstitials_ = 0;
    CHouseAdPolicy policy_;
    std::function<CHouseAdMoment()> moment_;
};
