// The house network: loads on the game clock, a banner at the bottom that follows show and hide, and an
// interstitial drawn over everything that the close button and the back key always dismiss.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ads/advert_setup.hpp"
#include "app/ads/adverts.hpp"
#include "app/ads/house_adverts.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/world.hpp"

namespace {

constexpr float kFrame = 1.f / 60.f;

engine::Vec2 SizeOf(const engine::GameObject& object) {
    const auto* rect = object.getComponent<engine::RectTransform>();
    return rect != nullptr ? rect->size() : engine::Vec2{-1.f, -1.f};
}

/// Remembers whether the back key was still there when its update ran (after the adverts' own).
class BackWatcher : public engine::Component {
  public:
    void update() override { sawBack = sawBack || world().input().backReleased; }
    bool sawBack = false;
};

class HouseAdverts : public ::testing::Test {
  protected:
    HouseAdverts() {
        world.makeCurrent();
        world.setPreferences(&store);
        adverts = &BuildAdverts(world, content, "house");
        world.frame(kFrame);  // start
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) world.frame(kFrame);
    }
    engine::GameObject& Root() { return *world.find("HouseAdverts"); }
    engine::GameObject& Card(const char* holder) { return *Root().findChild(holder)->findChild("Card"); }
    engine::GameObject* LastRoot() { return world.roots().back(); }

    SceneContent content;
    engine::Preferences store = engine::Preferences::inMemory();
    engine::World world;
    CAdverts* adverts = nullptr;
};

TEST_F(HouseAdverts, LoadsCompleteAfterTheirWaitOnTheGameClockAndNotWhilePaused) {
    EXPECT_FALSE(adverts->interstitial1->IsLoaded());
    world.clock().setTimeScale(0.f);
    Run(5.f);
    EXPECT_FALSE(adverts->interstitial1->IsLoaded());
    world.clock().setTimeScale(1.f);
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
    EXPECT_NEAR(banner->position().y, -864.f + 75.f, 0.01f);

    adverts->BannerHide();
    EXPECT_FALSE(card.activeSelf());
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
    EXPECT_NEAR(size.y, 1080.f * 90.f / 728.f, 0.01f);
}

TEST_F(HouseAdverts, TheInterstitialDrawsOverTheNextSceneAndItsCloseButtonAlwaysDismissesIt) {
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
    EXPECT_TRUE(shade->raycastTarget());
    EXPECT_EQ(SizeOf(card), (engine::Vec2{1080.f, 1728.f}));

    engine::GameObject* close = card.findChild("ButtonClose");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->activeInHierarchy());
    EXPECT_TRUE(close->getComponent<engine::UIButton>()->click());
    EXPECT_FALSE(adverts->IsShowingInterstitial());
    EXPECT_FALSE(card.activeSelf());
}

TEST_F(HouseAdverts, TheBackKeyClosesTheInterstitialAndGoesNoFurther) {
    BackWatcher& later = world.createObject("Map").addComponent<BackWatcher>();
    Run(CHouseAdverts::LOAD_SECONDS + 0.1f);
    adverts->ShowInterstitial();
    ASSERT_TRUE(adverts->IsShowingInterstitial());
    world.input().backReleased = true;
    world.frame(kFrame);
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

    adverts->ShowInterstitial();  // nothing has loaded again yet
    EXPECT_FALSE(adverts->IsShowingInterstitial());
    Run(CHouseAdverts::LOAD_SECONDS + 0.1f);
    adverts->ShowInterstitial();
    EXPECT_TRUE(Card("HouseInterstitial2").activeSelf());
    EXPECT_FALSE(Card("HouseInterstitial1").activeSelf());
    EXPECT_EQ(adverts->toggle, CAdverts::TYPE::INTERSTITIAL1);
}

}  // namespace
