// The house network: loads on the game clock, a banner at the bottom that follows show and hide, and an
// interstitial drawn over everything that the close button and the back key always dismiss.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ads/advert_setup.hpp"
#include "app/ads/adverts.hpp"
#include "app/ads/house_adverts.hpp"
#include "app/ads/house_cards.hpp"
#include "app/links/store_links.hpp"
#include "astro_build_config.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/rect_transform.hpp"
#include "engine/tween.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_system.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"

namespace {

// Checks the house adverts from loading to dismissal, in a world with an in-memory store. The
// fixture puts a CHouseAdverts network inside a CAdverts component; tests ask the component to
// show or hide, step frames so that loads finish, and read the card objects by name. Whether a
// loaded interstitial may fill is decided from fixed rules and from the player's moment, which the
// network gets through a callback, so a test steers it by changing one member. The load wait must
// pass before a card can show. The policy is also tested alone, without a world.
constexpr float kFrame = 1.f / 60.f;

// An object without a RectTransform gives -1 by -1, so the size comparison fails in plain numbers
// and no null pointer is followed.
engine::Vec2 SizeOf(const engine::GameObject& object) {
    const auto* rect = object.getComponent<engine::RectTransform>();
    return rect != nullptr ? rect->size() : engine::Vec2{-1.f, -1.f};
}

/// Remembers whether the back key was still there when its update ran (after the adverts' own).
class BackWatcher : public engine::Component {
  public:
    // Once true it stays true, since the key edge is cleared after its frame and would be gone by
    // the time the test looks.
    void update() override { sawBack = sawBack || world().input().backReleased; }
    bool sawBack = false;
};

/// Rules under which every loaded card fills, so that the loads and the cards themselves can be seen.
constexpr CHouseAdRules kAlwaysFill{.nFreeLevels = 0, .fGapSeconds = 0.0, .nCards = house_cards::kCards};

class HouseAdverts : public ::testing::Test {
  protected:
    // The rules are a parameter so that a derived fixture can use the same setup under the build's
    // own numbers.
    explicit HouseAdverts(CHouseAdRules rules = kAlwaysFill) {
        world.makeCurrent();
        world.setPreferences(&store);
        engine::GameObject& object = world.createObject("Adverts");
        // The network is set while the component is being added, so it is in place before the
        // first frame starts the component.
        adverts = &object.addComponentWith<CAdverts>([&](CAdverts& a) {
            a.network =
                std::make_unique<CHouseAdverts>(world, content, "Marrowby", rules, [this] { return moment; });
        });
        world.frame(kFrame);  // start
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) world.frame(kFrame);
    }
    // Dereferenced without a check, as are the lookups in Card: call these only once the adverts
    // have started, and with the name of a holder that exists.
    engine::GameObject& Root() { return *world.find("HouseAdverts"); }
    // The Card child is what gets switched on and off, so tests read its active flag and not the
    // holder's.
    engine::GameObject& Card(const char* holder) { return *Root().findChild(holder)->findChild("Card"); }
    engine::GameObject* LastRoot() { return world.roots().back(); }

    /// What the policy is told of the player; a player past the free levels, after a won level.
    CHouseAdMoment moment{.nHighestLevel = 20};
    SceneContent content;
    // Declared before the world and therefore destroyed after it; the world is given a pointer to
    // this store.
    engine::Preferences store = engine::Preferences::inMemory();
    engine::World world;
    CAdverts* adverts = nullptr;
};

TEST_F(HouseAdverts, LoadsCompleteAfterTheirWaitOnTheGameClockAndNotWhilePaused) {
    EXPECT_FALSE(adverts->interstitial1->IsLoaded());
    // Frames go on while game time stands still, so a wait counted in frames or in real time would
    // finish during these 5 s and fail the test.
    world.clock().setTimeScale(0.f);
    Run(5.f);
    EXPECT_FALSE(adverts->interstitial1->IsLoaded());
    world.clock().setTimeScale(1.f);
    // The two runs bracket the wait: 0.1 s short of it nothing has loaded, and 0.1 s past it the
    // first interstitial has.
    Run(CHouseAdverts::LOAD_SECONDS - 0.1f);
    EXPECT_FALSE(adverts->interstitial1->IsLoaded());
    Run(0.2f);
    EXPECT_TRUE(adverts->interstitial1->IsLoaded());
    EXPECT_FALSE(adverts->interstitial2->IsLoaded());  // its first load waits for the first return
}

TEST_F(HouseAdverts, TheBannerComesUpAtTheBottomOnceLoadedAndFollowsShowAndHide) {
    engine::GameObject& card = Card("HouseBanner");
    EXPECT_FALSE(card.activeSelf());
    Run(CHouseAdverts::LOAD_SECONDS + 0.1f);
    EXPECT_TRUE(card.activeInHierarchy());
    // A 320 x 50 banner on the default 720-pixel screen at 320 dpi: 640 x 100 pixels, 1.5 canvas units each.
    const engine::GameObject* banner = card.findChild("Banner");
    const engine::Vec2 size = SizeOf(*banner);
    EXPECT_NEAR(size.x, 960.f, 0.01f);
    EXPECT_NEAR(size.y, 150.f, 0.01f);
    // The canvas is 1728 high with its origin in the middle, so its lower edge is at -864; the
    // banner's centre lies half its height, 75, above that.
    EXPECT_NEAR(banner->position().y, -864.f + 75.f, 0.01f);

    adverts->BannerHide();
    EXPECT_FALSE(card.activeSelf());
    // A second of frames shows that nothing brings a hidden banner back by itself.
    Run(1.f);
    EXPECT_FALSE(card.activeSelf());
    adverts->BannerShow();
    EXPECT_TRUE(card.activeSelf());
}

TEST_F(HouseAdverts, ABannerAsksForNoMoreThanTheCanvasWidth) {
    engine::HeadlessDevice tablet;
    tablet.setScreen(600, 960, 480.f);  // a 728-unit banner would be 2184 pixels wide here
    const engine::Vec2 size = CHouseAdverts::BannerCanvasSize(AD_SIZE_LEADERBOARD, tablet);
    EXPECT_FLOAT_EQ(size.x, 1080.f);
    // The width is cut to the canvas and the height shrinks by the same ratio, to about 133.5, so
    // the banner keeps its shape.
    EXPECT_NEAR(size.y, 1080.f * 90.f / 728.f, 0.01f);
}

TEST_F(HouseAdverts, TheInterstitialDrawsOverTheNextSceneAndItsCloseButtonAlwaysDismissesIt) {
    // Both roots are made after the adverts' own and would be drawn over the card, unless showing
    // it moves the adverts' root to the end.
    world.registerScene("Game", [](engine::World& w) {
        w.createObject("Map");
        w.createObject("Dialogs");
    });
    world.loadScene("Game");
    Run(CHouseAdverts::LOAD_SECONDS + 0.1f);
    ASSERT_NE(world.find("Adverts"), nullptr);  // both kept across the load
    ASSERT_NE(world.find("HouseAdverts"), nullptr);
    ASSERT_NE(world.find("Map"), nullptr);

    adverts->ShowInterstitial();
    ASSERT_TRUE(adverts->IsShowingInterstitial());
    EXPECT_EQ(LastRoot(), &Root());  // drawn last, so it covers the map and takes its touches
    engine::GameObject& card = Card("HouseInterstitial1");
    const auto* shade = card.getComponent<engine::UIImage>();
    ASSERT_NE(shade, nullptr);
    // The card spans the whole canvas, so with this flag on a touch beside the picture stops here
    // too.
    EXPECT_TRUE(shade->raycastTarget());
    EXPECT_EQ(SizeOf(card), (engine::Vec2{1080.f, 1728.f}));

    engine::GameObject* close = card.findChild("ButtonClose");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->activeInHierarchy());
    EXPECT_TRUE(close->getComponent<engine::UIButton>()->click());
    // Checked with no frame after the click, so the closing has to be complete when the click
    // returns.
    EXPECT_FALSE(adverts->IsShowingInterstitial());
    EXPECT_FALSE(card.activeSelf());
}

TEST_F(HouseAdverts, TheBackKeyClosesTheInterstitialAndGoesNoFurther) {
    // Made after the adverts object, so it updates later in the same frame and sees the key only
    // if the adverts left it there.
    BackWatcher& later = world.createObject("Map").addComponent<BackWatcher>();
    Run(CHouseAdverts::LOAD_SECONDS + 0.1f);
    adverts->ShowInterstitial();
    ASSERT_TRUE(adverts->IsShowingInterstitial());
    world.input().backReleased = true;
    world.frame(kFrame);
    // The edge is set by hand and cleared after one frame, so it counts as a single release of the
    // key.
    world.input().clearEdges();
    EXPECT_FALSE(adverts->IsShowingInterstitial());
    EXPECT_FALSE(later.sawBack);

    // With no advert up, the back key is the map's again.
    world.input().backReleased = true;
    world.frame(kFrame);
    EXPECT_TRUE(later.sawBack);
}

TEST_F(HouseAdverts, ReturnsTakeTurnsOnceBothHaveLoaded) {
    Run(CHouseAdverts::LOAD_SECONDS + 0.1f);
    adverts->ShowInterstitial();  // the first, then both start loading
    EXPECT_TRUE(Card("HouseInterstitial1").activeSelf());
    Card("HouseInterstitial1").findChild("ButtonClose")->getComponent<engine::UIButton>()->click();
    EXPECT_EQ(adverts->toggle, CAdverts::TYPE::INTERSTITIAL2);

    // A request that finds nothing loaded must not use up the turn: the second interstitial is
    // still the next to come.
    adverts->ShowInterstitial();  // nothing has loaded again yet
    EXPECT_FALSE(adverts->IsShowingInterstitial());
    Run(CHouseAdverts::LOAD_SECONDS + 0.1f);
    adverts->ShowInterstitial();
    EXPECT_TRUE(Card("HouseInterstitial2").activeSelf());
    EXPECT_FALSE(Card("HouseInterstitial1").activeSelf());
    EXPECT_EQ(adverts->toggle, CAdverts::TYPE::INTERSTITIAL1);
}

// ---- The policy: when a card may fill ----

TEST(HouseAdPolicy, FillsOnlyPastTheFreeLevelsNeverAfterALossAndOnceInAGap) {
    const CHouseAdRules rules{.nFreeLevels = 4, .fGapSeconds = 300.0, .nCards = 3};
    struct Case {
        const char* what;
        double shownAt;  // < 0: no card shown yet
        CHouseAdMoment moment;
        bool fills;
    };
    // nHighestLevel is one more than the levels won. With 4 free levels, 5 means the fourth has
    // just been won and still fills nothing, while 6 is the first that may. A card at 600 s with a
    // gap of 300 s blocks at 899.9 s and no longer at 900 s, so the end of the gap is included.
    const Case cases[] = {
        {"a new player", -1, {.nHighestLevel = 1, .bAfterLoss = false, .fPlaySeconds = 900}, false},
        {"the last free level won",
         -1,
         {.nHighestLevel = 5, .bAfterLoss = false, .fPlaySeconds = 900},
         false},
        {"the first level past them won",
         -1,
         {.nHighestLevel = 6, .bAfterLoss = false, .fPlaySeconds = 10},
         true},
        {"past them, but lost", -1, {.nHighestLevel = 30, .bAfterLoss = true, .fPlaySeconds = 900}, false},
        {"a card a moment ago",
         600,
         {.nHighestLevel = 30, .bAfterLoss = false, .fPlaySeconds = 899.9},
         false},
        {"a card a gap ago", 600, {.nHighestLevel = 30, .bAfterLoss = false, .fPlaySeconds = 900}, true},
    };
    for (const Case& c : cases) {
        CHouseAdPolicy policy(rules);
        // Without this call no gap applies, which is why the case with only 10 s of play still
        // fills.
        if (c.shownAt >= 0) policy.NoteShown(c.shownAt);
        EXPECT_EQ(policy.MayFill(c.moment), c.fills) << c.what;
    }
}

TEST(HouseAdPolicy, TheBuildsNumbersAreTheOnesInUse) {
    const CHouseAdRules rules = CHouseAdRules::FromBuild();
    EXPECT_EQ(rules.nFreeLevels, build_config::kAdsFreeLevels);
    EXPECT_EQ(rules.fGapSeconds, build_config::kAdsGapSeconds);
    // With a single card the turn could not change what the player sees.
    EXPECT_GT(rules.nCards, 1) << "a few different cards, in turn";
}

/// The network under the build's own numbers, with a player the test moves along.
class HouseAdvertsAsBuilt : public HouseAdverts {
  protected:
    // Assigned in the body because moment belongs to the base. The callback reads the member when
    // it is called, so later assignments count as well.
    HouseAdvertsAsBuilt() : HouseAdverts(CHouseAdRules::FromBuild()) { moment = {.nHighestLevel = 1}; }
    /// A return to the map as the app makes it; true when a card came up.
    bool Return() {
        adverts->ShowInterstitial();
        const bool shown = adverts->IsShowingInterstitial();
        if (shown) Close();
        // The closing has to come first: loads wait on the game clock, which stands still under a
        // card, so with one up this wait would never pass.
        Run(CHouseAdverts::LOAD_SECONDS + 0.1f);
        return shown;
    }
    // Tries both holders, because the two take turns and the caller need not know which is up.
    // With no card up it does nothing.
    void Close() {
        for (const char* holder : {"HouseInterstitial1", "HouseInterstitial2"}) {
            engine::GameObject& card = Card(holder);
            if (card.activeSelf()) card.findChild("ButtonClose")->getComponent<engine::UIButton>()->click();
        }
    }
    // Empty both when no card is up and when the card that is up has no Title text.
    std::string ShownTitle() {
        for (const char* holder : {"HouseInterstitial1", "HouseInterstitial2"}) {
            engine::GameObject& card = Card(holder);
            if (!card.activeSelf()) continue;
            const engine::GameObject* title = card.findChild("Picture")->findChild("Title");
            const auto* text = title != nullptr ? title->getComponent<engine::UIText>() : nullptr;
            return text != nullptr ? text->text() : "";
        }
        return "";
    }
};

TEST_F(HouseAdvertsAsBuilt, ANewPlayerMeetsNoCardUntilTheFreeLevelsAreWonAndNoneAfterALoss) {
    Run(CHouseAdverts::LOAD_SECONDS + 0.1f);
    const int32_t free = CHouseAdRules::FromBuild().nFreeLevels;
    // Runs up to and including the last free level, where the highest level is free + 1 and a card
    // must still stay away.
    for (int32_t won = 0; won <= free; ++won) {
        moment.nHighestLevel = won + 1;
        EXPECT_FALSE(Return()) << "after " << won << " levels won";
    }
    // One level past the free ones has been won, so the loss is the only thing left to refuse the
    // card; clearing that flag alone brings it up.
    moment.nHighestLevel = free + 2;
    moment.bAfterLoss = true;
    EXPECT_FALSE(Return()) << "right after a lost level";
    moment.bAfterLoss = false;
    EXPECT_TRUE(Return()) << "after a won level past the free ones";
}

TEST_F(HouseAdvertsAsBuilt, CardsComeAtMostOnceAGapOfPlayAndDifferInTurn) {
    moment.nHighestLevel = 30;
    Run(CHouseAdverts::LOAD_SECONDS + 0.1f);
    const double gap = CHouseAdRules::FromBuild().fGapSeconds;
    std::vector<std::string> titles;
    // One round more than there are cards, so that the last title can be compared with the first.
    for (int i = 0; i < house_cards::kCards + 1; ++i) {
        adverts->ShowInterstitial();
        ASSERT_TRUE(adverts->IsShowingInterstitial()) << "card " << i;
        // Read before closing, because ShownTitle looks only at active cards.
        titles.push_back(ShownTitle());
        Close();
        // Every level end within the gap goes without a card.
        Run(static_cast<float>(gap) * 0.5f);
        EXPECT_FALSE(Return()) << "half a gap after card " << i;
        // Each round runs half a gap, the load wait inside Return, and another half, so the next
        // card is asked for just past the full gap with its load complete.
        Run(static_cast<float>(gap) * 0.5f);
    }
    for (int i = 1; i < house_cards::kCards; ++i) EXPECT_NE(titles[i], titles[i - 1]) << i;
    EXPECT_EQ(titles[house_cards::kCards], titles[0]) << "the cards come round again";
}

// ---- A card up: the game underneath waits, and the keys belong to the close control ----

TEST_F(HouseAdverts, WhileACardIsUpTheGameClockWaitsAndGoesOnWhenItCloses) {
    engine::GameObject& dialog = world.createObject("Dialog");
    // Ten seconds long, so that the slide is still under way when the card comes up and again
    // after it has closed.
    world.tweens().move(dialog, {100.f, 0.f}, 10.f);
    Run(CHouseAdverts::LOAD_SECONDS + 0.1f);
    const double before = world.clock().time();
    adverts->ShowInterstitial();
    ASSERT_TRUE(adverts->IsShowingInterstitial());
    const float x = dialog.position().x;
    Run(3.f);
    EXPECT_EQ(world.clock().time(), before) << "no game time passes under the card";
    EXPECT_EQ(dialog.position().x, x) << "a slide underneath waits";

    // Keys must still be handled while game time is held, or nothing could close the card and let
    // the clock go on.
    world.input().backReleased = true;
    world.frame(kFrame);
    world.input().clearEdges();
    ASSERT_FALSE(adverts->IsShowingInterstitial());
    Run(0.5f);
    // Half a second is run and only 0.4 s asked for, which leaves room for frame rounding.
    EXPECT_GT(world.clock().time(), before + 0.4);
    EXPECT_GT(dialog.position().x, x) << "and goes on once it has closed";
    EXPECT_EQ(world.clock().timeScale(), 1.f) << "the pause's time scale is left alone";
}

TEST_F(HouseAdverts, KeysStartOnTheCardsCloseControlAndNeverStopOnAPicture) {
    Run(CHouseAdverts::LOAD_SECONDS + 0.1f);
    for (const engine::GameObject* o : world.ui().focusables())
        EXPECT_NE(o->name(), "Banner") << "the banner is no stop for the keys";
    adverts->ShowInterstitial();
    ASSERT_TRUE(adverts->IsShowingInterstitial());
    world.input().confirmPressed = true;  // the first key only shows where the focus is
    world.frame(kFrame);
    world.input().clearEdges();
    ASSERT_NE(world.ui().focused(), nullptr);
    EXPECT_EQ(world.ui().focused()->name(), "ButtonClose");
    // If the picture or the banner were a stop for the keys, one of these four moves would take
    // the focus off the close control.
    for (int i = 0; i < 4; ++i) {
        world.input().focusMove = engine::FocusMove::Next;
        world.frame(kFrame);
        world.input().clearEdges();
        EXPECT_EQ(world.ui().focused()->name(), "ButtonClose") << "Tab stays on the close control";
    }
    // The focus is showing by now, so this second key acts on the control where the first one only
    // revealed it.
    world.input().confirmPressed = true;
    world.frame(kFrame);
    world.input().clearEdges();
    EXPECT_FALSE(adverts->IsShowingInterstitial()) << "Enter closes the card";
    // The cast to a reference throws if the world has some other device, so the check on opened
    // pages cannot be passed over.
    auto& device = dynamic_cast<engine::HeadlessDevice&>(world.device());
    EXPECT_TRUE(device.openedUrls().empty()) << "and opens no page";
}

// A link without an address goes nowhere: the advert's picture is then not pressable at all.
TEST(HouseAdvertLinks, PicturesOpenOnlyAConfiguredAddress) {
    for (const bool configured : {true, false}) {
        // The addresses are set through free functions and shared by the whole program, so they go
        // in before the adverts are built. Each pass has a world of its own and nothing built with
        // an address carries over to the pass without one.
        store_links::SetAddresses(configured
                                      ? CStoreAddresses{"https://example.org/games", "https://example.org"}
                                      : CStoreAddresses{});
        SceneContent content;
        engine::Preferences store = engine::Preferences::inMemory();
        engine::World world;
        world.makeCurrent();
        world.setPreferences(&store);
        BuildAdverts(world, content, "house");
        world.frame(kFrame);
        const engine::GameObject* root = world.find("HouseAdverts");
        ASSERT_NE(root, nullptr);
        const engine::GameObject* banner =
            root->findChild("HouseBanner")->findChild("Card")->findChild("Banner");
        const engine::GameObject* picture =
            root->findChild("HouseInterstitial1")->findChild("Card")->findChild("Picture");
        ASSERT_NE(banner, nullptr);
        ASSERT_NE(picture, nullptr);
        // The button component is there in both passes; only its interactable flag follows the
        // address.
        EXPECT_EQ(banner->getComponent<engine::UIButton>()->interactable(), configured);
        EXPECT_EQ(picture->getComponent<engine::UIButton>()->interactable(), configured);
    }
    // Puts the shared addresses back, so that tests run later in the same program do not inherit
    // the empty ones.
    store_links::ResetAddresses();
}

}  // namespace
