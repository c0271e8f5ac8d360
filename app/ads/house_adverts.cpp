// The `house` advert network: slots that load on the game clock and cards that never trap the player.
#include "app/ads/house_adverts.hpp"

#include <algorithm>
#include <utility>

#include "app/ads/house_cards.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"

namespace {

// Moves the adverts' root behind every other root, so it draws last and catches touches first.
void BringToFront(engine::GameObject& card) {
    engine::GameObject* root = &card;
    while (root->parent() != nullptr) root = root->parent();
    const auto& roots = card.world().roots();
    // Apply() calls this on every update while a card is up, so the root is moved only when
    // another root has come after it.
    if (!roots.empty() && roots.back() != root) root->setSiblingIndex(roots.size());
}

class CHouseBanner : public CBannerView {
  public:
    CHouseBanner(CHouseAdverts& network, CHouseAdSlot& slot) : network_(network), slot_(&slot) {}
    void LoadAd(const CAdRequest& request) override {
        if (CHouseAdSlot* slot = slot_.get()) {
            network_.NoteRequest(request, false);
            slot->Load();
        }
    }
    void Show() override {
        if (CHouseAdSlot* slot = slot_.get()) slot->Show();
    }
    void Hide() override {
        if (CHouseAdSlot* slot = slot_.get()) slot->Hide();
    }
    void Destroy() override {
        if (CHouseAdSlot* slot = slot_.get()) slot->gameObject().destroy();
    }

  private:
    CHouseAdverts& network_;
    // The slot belongs to the scene and can go before this view does, so each call fetches it
    // again and does nothing once it is gone.
    engine::Ref<CHouseAdSlot> slot_;
};

class CHouseInterstitial : public CInterstitialAd {
  public:
    CHouseInterstitial(CHouseAdverts& network, CHouseAdSlot& slot) : network_(network), slot_(&slot) {}
    void LoadAd(const CAdRequest& request) override {
        CHouseAdSlot* slot = slot_.get();
        if (slot == nullptr || slot->IsLoaded()) return;
        network_.NoteRequest(request, true);
        slot->Load();
    }
    [[nodiscard]] bool IsLoaded() const override {
        const CHouseAdSlot* slot = slot_.get();
        return slot != nullptr && slot->IsLoaded();
    }
    void Show() override {
        if (CHouseAdSlot* slot = slot_.get()) slot->Show();
    }
    void Destroy() override {
        // Destroys the holder, not just the slot, so the card beneath it goes too.
        if (CHouseAdSlot* slot = slot_.get()) slot->gameObject().destroy();
    }

  private:
    CHouseAdverts& network_;
    engine::Ref<CHouseAdSlot> slot_;
};

}  // namespace

// ---- CHouseAdSlot ----

void CHouseAdSlot::Load() {
    // A repeated call must not push readyAt_ back. A banner stays loaded for good, while an
    // interstitial returns to NONE when shown.
    if (load_ != LOAD::NONE) return;
    load_ = LOAD::LOADING;
    // A load started at 10.0 is done at 11.5 on the game clock. That clock is suspended while an
    // interstitial is up, so a load requested right after Show() only begins to count down once
    // the card closes.
    readyAt_ = world().clock().time() + static_cast<double>(CHouseAdverts::LOAD_SECONDS);
}

bool CHouseAdSlot::LoadDone() const {
    // Completion is read from the clock rather than signalled. Only a banner is ever moved on to
    // LOADED, in Apply(); an interstitial stays LOADING until it is shown.
    return load_ == LOAD::LOADED || (load_ == LOAD::LOADING && world().clock().time() >= readyAt_);
}

bool CHouseAdSlot::IsLoaded() const {
    if (!LoadDone()) return false;
    // The policy is asked afresh each time, so a finished interstitial can stop counting as
    // loaded, after a lost level for example, and count again later without a new load.
    return !bInterstitial || rNetwork == nullptr || rNetwork->MayFill();
}

void CHouseAdSlot::Show() {
    if (bInterstitial) {
        if (!IsLoaded() || IsVisible()) return;
        load_ = LOAD::NONE;  // an interstitial is shown once per load
        // Puts the next card's picture and words in place before Apply() makes the card active,
        // and starts the policy's gap.
        if (rNetwork != nullptr && rCard != nullptr) rNetwork->NoteShown(*rCard);
    }
    bWanted_ = true;
    Apply();
    // As a phone suspends an app under a full-screen advert: what is underneath waits for the card.
    if (bInterstitial && IsVisible()) world().clock().setSuspended(true);
}

void CHouseAdSlot::Hide() {
    // Read before Apply() switches the card off. Without it, hiding an interstitial that was not
    // up would resume the clock and log a closing that never happened.
    const bool wasUp = IsVisible();
    bWanted_ = false;
    Apply();
    if (bInterstitial && wasUp) {
        world().clock().setSuspended(false);
        CEventLog::Emit("advert_closed", {{"advert", "interstitial"}});
    }
}

bool CHouseAdSlot::IsVisible() const {
    return rCard != nullptr && rCard->activeSelf();
}

void CHouseAdSlot::Apply() {
    if (rCard == nullptr) return;
    if (!bInterstitial && load_ == LOAD::LOADING && LoadDone()) load_ = LOAD::LOADED;
    // Show() has already used up an interstitial's load, so for it the wish alone decides; a
    // banner must also have finished loading.
    const bool visible = bWanted_ && (bInterstitial || load_ == LOAD::LOADED);
    if (rCard->activeSelf() != visible) rCard->setActive(visible);
    if (visible) BringToFront(*rCard);
}

void CHouseAdSlot::onDestroy() {
    // A card destroyed while up must not leave the game waiting for it.
    if (bInterstitial && IsVisible()) world().clock().setSuspended(false);
}

void CHouseAdSlot::update() {
    Apply();
    // The back key closes the advert and goes no further: it must not also open the quit dialog.
    engine::InputState& input = world().input();
    if (bInterstitial && IsVisible() && input.backReleased) {
        input.backReleased = false;
        Hide();
    }
}

// ---- CHouseAdverts ----

CHouseAdverts::CHouseAdverts(engine::World& world, const SceneContent& content, std::string szPublisher,
                             CHouseAdRules rules, std::function<CHouseAdMoment()> moment)
    : world_(world),
      content_(content),
      publisher_(std::move(szPublisher)),
      policy_(rules),
      moment_(std::move(moment)) {}

CHouseAdverts::~CHouseAdverts() {
    // The slots under this root hold a plain pointer to the network, so they must not be left
    // behind when it goes.
    if (engine::GameObject* root = root_.get()) root->destroy();
}

engine::GameObject& CHouseAdverts::Root() {
    // Made on first use, and made again if the earlier root no longer exists.
    if (engine::GameObject* root = root_.get()) return *root;
    engine::GameObject& root = world_.createObject("HouseAdverts");
    root.setSurvivesSceneLoad(true);
    root_ = root.handle();
    return root;
}

void CHouseAdverts::Initialise(std::function<void()> onComplete) {
    Root();
    // There is nothing to wait for, so completion is reported before this returns; an empty
    // callback is allowed.
    if (onComplete) onComplete();
}

std::unique_ptr<CBannerView> CHouseAdverts::CreateBanner(std::string_view, CAdSize sSize, AD_POSITION) {
    engine::GameObject& holder = world_.createObject("HouseBanner", &Root());
    engine::GameObject& card = house_cards::BuildBanner(world_, holder, content_,
                                                        BannerCanvasSize(sSize, world_.device()), publisher_);
    CHouseAdSlot& slot = holder.addComponentWith<CHouseAdSlot>([&](CHouseAdSlot& s) { s.rCard = &card; });
    // A banner view shows itself once loaded, until hidden.
    slot.Show();
    // The slot.Show() above only records the wish, since nothing is loaded yet. The card comes up
    // from update() once LoadAd() has been called and its wait is over.
    return std::make_unique<CHouseBanner>(*this, slot);
}

std::unique_ptr<CInterstitialAd> CHouseAdverts::CreateInterstitial(std::string_view) {
    ++interstitials_;
    engine::GameObject& holder =
        world_.createObject("HouseInterstitial" + std::to_string(interstitials_), &Root());
    CHouseAdSlot* rSlot = nullptr;
    engine::GameObject& card = house_cards::BuildInterstitial(
        world_, holder, content_, publisher_, world_.device().productName(), [&holder] {
            // The slot is looked up when the button is pressed because it is added to the holder
            // only after the card is built. The button sits under the holder, so the captured
            // reference lasts as long as it is needed.
            if (auto* slot = holder.getComponent<CHouseAdSlot>()) slot->Hide();
        });
    rSlot = &holder.addComponentWith<CHouseAdSlot>([&](CHouseAdSlot& s) {
        s.rCard = &card;
        s.bInterstitial = true;
        s.rNetwork = this;
    });
    return std::make_unique<CHouseInterstitial>(*this, *rSlot);
}

bool CHouseAdverts::IsShowingFullScreen() const {
    const engine::GameObject* root = root_.get();
    if (root == nullptr) return false;
    // Each child of the root is one advert's holder; banners are passed over because they never
    // cover the screen.
    return std::any_of(root->children().begin(), root->children().end(), [](const engine::GameObject* h) {
        const auto* slot = h->getComponent<CHouseAdSlot>();
        return slot != nullptr && slot->bInterstitial && slot->IsVisible();
    });
}

bool CHouseAdverts::MayFill() const {
    // The fallback must clear the policy's test that the highest level minus one exceeds the free
    // levels. With 3 free levels it gives 5, and 4 > 3 passes, where 4 would not.
    CHouseAdMoment moment =
        moment_ ? moment_() : CHouseAdMoment{.nHighestLevel = policy_.Rules().nFreeLevels + 2};
    // Set here for both sources, from the same clock NoteShown() uses, so the gap between cards
    // compares like with like.
    moment.fPlaySeconds = world_.clock().time();
    return policy_.MayFill(moment);
}

void CHouseAdverts::NoteShown(engine::GameObject& card) {
    // The policy both records the time and picks the card, so this must run once per showing or a
    // card's turn is skipped.
    const int32_t nCard = policy_.NoteShown(world_.clock().time());
    house_cards::ShowCard(card, content_, nCard, publisher_, world_.device().productName());
    CEventLog::Emit("advert_card", {{"card", nCard}});
}

void CHouseAdverts::NoteRequest(const CAdRequest& request, bool bInterstitial) {
    lastRequest_ = request;
    CEventLog::Emit("advert_request", {{"advert", bInterstitial ? "interstitial" : "banner"},
                                       {"personalised", !request.bNonPersonalised}});
}

engine::Vec2 CHouseAdverts::BannerCanvasSize(CAdSize sSize, const engine::Device& device) {
    // An unknown density counts as 160 dpi, one pixel per unit, and the screen sides below are at
    // least 1 so that no division is by zero.
    const float dpi = device.screenDpi() > 0.f ? device.screenDpi() : 160.f;
    const float width = static_cast<float>(std::max(device.screenWidth(), 1));
    const float height = static_cast<float>(std::max(device.screenHeight(), 1));
    // The UI canvas is letterboxed into the screen at its 1.6 shape.
    const float boxWidth = std::min(width, height / (house_cards::kCanvas.y / house_cards::kCanvas.x));
    // On a 1080 x 2400 screen the box is min(1080, 2400 / 1.6 = 1500) = 1080 pixels wide. At 320
    // dpi a 320-unit banner covers 640 pixels, so it takes 640 / 1080, about 59%, of the canvas
    // width.
    const float canvasPerPixel = house_cards::kCanvas.x / boxWidth;
    const float pixelsPerUnit = dpi / 160.f;
    engine::Vec2 size{static_cast<float>(sSize.nWidth) * pixelsPerUnit * canvasPerPixel,
                      static_cast<float>(sSize.nHeight) * pixelsPerUnit * canvasPerPixel};
    if (size.x > house_cards::kCanvas.x) {
        // Height shrinks by the same factor as width to keep the banner's shape, and must be
        // scaled before size.x is overwritten. A banner twice the canvas width ends at half its
        // height.
        size.y *= house_cards::kCanvas.x / size.x;
        size.x = house_cards::kCanvas.x;
    }
    return size;
}
