// The level map: the path's numbers, the nearest-neighbour order, the refresh from the store, the scroll to
// the current level, the level buttons' message order, the back key, and the top panels' slides.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/ads/adverts.hpp"
#include "app/ads/house_adverts.hpp"
#include "app/map/build_map.hpp"
#include "app/map/button_level.hpp"
#include "app/map/map.hpp"
#include "app/map/map_scroller.hpp"
#include "app/map/panel_top.hpp"
#include "app/widgets/widgets.hpp"
#include "engine/device.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_scroll_view.hpp"
#include "engine/ui_text.hpp"
#include "tests/app/app_fixture.hpp"

namespace {

using widgets::kCanvasPerUnit;

TEST(MapPath, FirstTenLevelsOfSixty) {
    const engine::Vec2 kTable[] = {{0.0f, -85.74f},     {3.4184f, -83.6653f},  {5.4f, -79.9907f},
                                   {3.4184f, -76.316f}, {0.0f, -74.2413f},     {-3.4184f, -72.1667f},
                                   {-5.4f, -68.492f},   {-3.4184f, -64.8173f}, {0.0f, -62.7427f},
                                   {3.4184f, -60.668f}};
    for (int i = 0; i < 10; ++i) {
        const engine::Vec2 p = CMapScroller::LevelPosition(i, 60);
        EXPECT_NEAR(p.x, kTable[i].x, 1e-4f) << "level " << i + 1;
        EXPECT_NEAR(p.y, kTable[i].y, 1e-4f) << "level " << i + 1;
    }
    // The path climbs in steps of 172.48 / n whatever the length.
    EXPECT_NEAR(CMapScroller::LevelPosition(8, 60).y - CMapScroller::LevelPosition(0, 60).y, 8 * 172.48f / 60,
                1e-3f);
    EXPECT_NEAR(CMapScroller::LevelPosition(4, 10).y - CMapScroller::LevelPosition(0, 10).y, 4 * 17.248f,
                1e-3f);
}

// ---- The nearest-neighbour chain --------------------------------------------------------------------------

class Chain : public ::testing::Test {
  protected:
    /// Buttons at `places` (map units, array order), then the scroller's layout at creation.
    CMapScroller& Lay(const std::vector<engine::Vec2>& places) {
        world.makeCurrent();
        engine::GameObject& content = world.createObject("MapScroller");
        std::vector<CButtonLevel*> buttons;
        for (size_t i = 0; i < places.size(); ++i) {
            engine::GameObject& b = world.createObject("Place" + std::to_string(i), &content);
            b.setPosition(places[i]);
            buttons.push_back(&b.addComponent<CButtonLevel>());
            origins[buttons.back()] = b.name();
        }
        return content.addComponentWith<CMapScroller>([&](CMapScroller& s) { s.buttonLevels = buttons; });
    }
    engine::World world;
    std::map<const CButtonLevel*, std::string> origins;  ///< the name each button had in the scene
};

TEST_F(Chain, FollowsThePathFromTheFirstElementWhateverTheSceneOrder) {
    // A short zig-zag laid out in scrambled order; element 0 is where the chain starts.
    const std::vector<engine::Vec2> path = {{0, 0}, {3, 2}, {0, 4}, {-3, 6}, {0, 8}, {3, 10}};
    const std::vector<size_t> order = {0, 4, 2, 5, 1, 3};
    std::vector<engine::Vec2> places;
    for (size_t k : order) places.push_back(path[k]);
    CMapScroller& scroller = Lay(places);
    for (size_t level = 0; level < path.size(); ++level) {
        const CButtonLevel& b = *scroller.buttonLevels[level];
        // Level k + 1 is the button the scene placed k-th along the path.
        const auto placed = std::find(order.begin(), order.end(), level) - order.begin();
        EXPECT_EQ(origins[&b], "Place" + std::to_string(placed));
        EXPECT_EQ(b.level(), static_cast<int32_t>(level + 1));
        EXPECT_EQ(b.gameObject().name(), "ButtonLevel" + std::to_string(level + 1));
        // Then placed on the real path, in that order.
        const engine::Vec2 at = b.gameObject().position() - CMapScroller::REST_POSITION;
        const engine::Vec2 want = CMapScroller::LevelPosition(static_cast<int>(level), 6);
        EXPECT_NEAR(at.x, want.x, 1e-4f);
        EXPECT_NEAR(at.y, want.y, 1e-4f);
    }
    EXPECT_EQ(scroller.gameObject().position().y, CMapScroller::REST_POSITION.y);
}

TEST_F(Chain, TiesKeepTheLowerIndexAndWithNoNeighbourTheNextElementSwapsIn) {
    // From A the buttons B and C are equally near: B, the lower index, wins. From C the last button is 41
    // units away (1681 squared, past the search start of 1000): no candidate, so C and the element after it
    // swap.
    CMapScroller& scroller = Lay({{0, 0}, {1, 0}, {-1, 0}, {40, 0}});
    const std::vector<std::string> kOrigins = {"Place0", "Place1", "Place3", "Place2"};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(scroller.buttonLevels[k]->level(), static_cast<int32_t>(k + 1));
        EXPECT_EQ(origins[scroller.buttonLevels[k]], kOrigins[k]) << "level " << k + 1;
    }
}

/// Stands in for the app controller's handler: what level is current when it runs.
struct LevelSpy : engine::Component {
    CData* data = nullptr;
    int32_t seen = 0;
    void MessageLevel() { seen = data->CurrentLevel(); }
    static constexpr engine::MessageHandler<LevelSpy> kMessages[] = {
        {"MessageLevel", &LevelSpy::MessageLevel}};
    ENGINE_MESSAGES(kMessages)
};

// ---- The built map ----------------------------------------------------------------------------------------

class Map : public astro::test::AppScene {
  protected:
    Map() : map(&BuildMap(world, *root, SceneContent{}, 60)) {}

    CButtonLevel& Button(int32_t nLevel) const {
        return *map->mapScroller->buttonLevels[static_cast<size_t>(nLevel - 1)];
    }
    static bool TextsShown(const CButtonLevel& b) {
        return b.level_number->enabled() && b.score_number->enabled();
    }
    float Scroll() const {
        const engine::GameObject* window = map->mapScroller->gameObject().parent();
        const auto* view = window != nullptr ? window->getComponent<engine::UIScrollView>() : nullptr;
        return view != nullptr ? view->verticalNormalizedPosition() : -1.0f;
    }
    float ContentHeight() const {
        const auto* rect = map->mapScroller->gameObject().getComponent<engine::RectTransform>();
        return rect != nullptr ? rect->size().y : 0.0f;
    }

    engine::CanvasRect WindowRect() const { return Rect(*map->mapScroller->gameObject().parent()); }
    bool InWindow(int32_t nLevel) const {
        const engine::CanvasRect window = WindowRect(), r = Rect(Button(nLevel).gameObject());
        return r.y >= window.y - 0.01f && r.top() <= window.top() + 0.01f;
    }
    static engine::CanvasRect Rect(const engine::GameObject& object) {
        const auto* rect = object.getComponent<engine::RectTransform>();
        return rect != nullptr ? rect->canvasRect() : engine::CanvasRect{};
    }
    static bool Overlap(const engine::CanvasRect& a, const engine::CanvasRect& b) {
        return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
    }

    CMap* map;
};

TEST_F(Map, SixtyButtonsNumberedAlongThePathOnTheCanvas) {
    const std::vector<CButtonLevel*>& buttons = map->mapScroller->buttonLevels;
    ASSERT_EQ(buttons.size(), 60u);
    for (int32_t nLevel = 1; nLevel <= 60; ++nLevel) {
        const CButtonLevel& b = Button(nLevel);
        EXPECT_EQ(b.level(), nLevel);
        EXPECT_EQ(b.level_number->text(), std::to_string(nLevel));
        EXPECT_EQ(b.gameObject().name(), "ButtonLevel" + std::to_string(nLevel));
        const engine::Vec2 want = CMapScroller::LevelPosition(nLevel - 1, 60) * kCanvasPerUnit;
        EXPECT_NEAR(b.gameObject().localPosition().x, want.x, 0.01f);
        EXPECT_NEAR(b.gameObject().localPosition().y, want.y, 0.01f);
    }
    // At rest the content's bottom sits on the window's bottom edge.
    EXPECT_NEAR(map->mapScroller->gameObject().position().y - ContentHeight() * 0.5f, -864.0f, 0.1f);
}

TEST_F(Map, FreshStartOpensOnlyLevelOneAndScrollsToIt) {
    map->Run();
    EXPECT_TRUE(Button(1).interactable());
    EXPECT_EQ(Button(1).sprite(), 0);
    EXPECT_TRUE(TextsShown(Button(1)));
    EXPECT_EQ(Button(1).score_number->text(), "0");
    for (int32_t nLevel = 2; nLevel <= 60; ++nLevel) {
        EXPECT_FALSE(Button(nLevel).interactable()) << nLevel;
        EXPECT_EQ(Button(nLevel).sprite(), CButtonLevel::LOCKED) << nLevel;
        EXPECT_FALSE(TextsShown(Button(nLevel))) << nLevel;
    }
    // Near the bottom: moved from there only far enough that no button is cut by the window's top edge.
    EXPECT_GT(Scroll(), 0.0f);
    EXPECT_LT(Scroll(), 0.02f);
    EXPECT_TRUE(InWindow(1));
    EXPECT_FALSE(Press("ButtonLevel2"));  // a locked level cannot be pressed
}

TEST_F(Map, AfterWinningLevelFiveWithTwoSpareBallsItShowsTwoStarsAndOpensSix) {
    for (int32_t nLevel = 1; nLevel <= 4; ++nLevel) StoreResult(nLevel, 3, 1000 + nLevel);
    StoreResult(5, 2, 1450);
    data->SetHighestLevel(6);  // the won sequence opens the next level
    map->Run();
    EXPECT_EQ(Button(5).sprite(), 2);
    EXPECT_EQ(Button(5).score_number->text(), "1450");
    EXPECT_TRUE(Button(6).interactable());
    EXPECT_EQ(Button(6).sprite(), 0);
    EXPECT_TRUE(TextsShown(Button(6)));
    EXPECT_FALSE(Button(7).interactable());
    EXPECT_EQ(Button(2).sprite(), 3);
    // Level 5 is current: the window goes to it, at most half a window from centring it.
    const float hc = 179.2f * kCanvasPerUnit, hv = WindowRect().h;
    const float y = CMapScroller::LevelPosition(4, 60).y * kCanvasPerUnit;
    EXPECT_NEAR(Scroll(), ((hc - hv) * 0.5f + y) / (hc - hv), hv * 0.5f / (hc - hv));
    EXPECT_TRUE(InWindow(5));
    EXPECT_GT(Scroll(), 0.0f);
}

TEST_F(Map, ScrollPositionClampsAtBothEnds) {
    data->SetHighestLevel(60);
    // Near the ends rather than at them: the content moves off an end only so far that no button is cut.
    const std::pair<int32_t, float> kCases[] = {{1, 0.0f}, {2, 0.0f}, {30, 0.5f}, {59, 1.0f}, {60, 1.0f}};
    for (const auto& [nLevel, want] : kCases) {
        data->SetCurrentLevel(nLevel);
        map->Run();
        EXPECT_NEAR(Scroll(), want, 0.04f) << nLevel;
        EXPECT_TRUE(InWindow(nLevel)) << nLevel;
    }
}

TEST_F(Map, AtRestNoButtonStandsUnderTheTopPanelOrIsCutByTheBannerForAnyLevelOrWindow) {
    CPanelMapTop& panel = BuildMapTopPanel(world, *root, SceneContent{});
    panel.gameObject().setActive(true);
    panel.ScrollOn(0.0f, 0.5f);
    Run(0.6f);
    std::vector<engine::CanvasRect> covers{Rect(panel.gameObject())};
    const engine::GameObject* more = panel.gameObject().findChild("IconMore");
    ASSERT_NE(more, nullptr);
    if (const engine::GameObject* hint = more->findChild("Hint")) covers.push_back(Rect(*hint));
    ASSERT_GT(covers[0].y, 0.0f);  // the panel has landed at the top
    // The banner at a phone's, the smallest window's, the desktop's first window's and wide windows' sizes,
    // and no banner at all.
    engine::HeadlessDevice device;
    std::vector<float> banners{0.0f};
    const struct {
        int w, h;
        float dpi;
    } kScreens[] = {
        {720, 1280, 320.f}, {360, 640, 96.f}, {540, 864, 96.f}, {1280, 720, 96.f}, {1920, 1080, 144.f}};
    for (const auto& screen : kScreens) {
        device.setScreen(screen.w, screen.h, screen.dpi);
        const CAdSize size = CAdverts::BannerSize(CAdverts::ScreenSizeFor(screen.dpi, screen.w));
        banners.push_back(CHouseAdverts::BannerCanvasSize(size, device).y);
    }
    data->SetHighestLevel(60);
    const engine::CanvasRect canvas = Rect(map->gameObject());
    for (const float banner : banners) {
        map->fCoverBottom = banner;
        int nCutAtTheBottom = 0;
        for (int32_t nLevel = 1; nLevel <= 60; ++nLevel) {
            data->SetCurrentLevel(nLevel);
            map->Run();
            const engine::CanvasRect window = Rect(*map->mapScroller->gameObject().parent());
            EXPECT_NEAR(window.y, canvas.y + banner, 0.01f);
            for (const CButtonLevel* button : map->mapScroller->buttonLevels) {
                const engine::CanvasRect r = Rect(button->gameObject());
                if (r.y >= window.top() || r.top() <= window.y) continue;  // not drawn
                const std::string where = "level " + std::to_string(nLevel) + " current, button " +
                                          std::to_string(button->level()) + ", banner " +
                                          std::to_string(banner);
                for (const engine::CanvasRect& cover : covers) EXPECT_FALSE(Overlap(r, cover)) << where;
                EXPECT_LE(r.top(), window.top() + 0.01f) << where;
                if (r.y < window.y - 0.01f) ++nCutAtTheBottom;
            }
            const engine::CanvasRect current = Rect(Button(nLevel).gameObject());
            EXPECT_GE(current.y, window.y - 0.01f) << nLevel;
            EXPECT_LE(current.top(), window.top() + 0.01f) << nLevel;
        }
        EXPECT_EQ(nCutAtTheBottom, 0) << "banner " << banner;
    }
}

TEST_F(Map, AStarCountOutsideTheRangeKeepsThePictureAndShowsTheTexts) {
    map->Run();
    const engine::Sprite* before = Button(1).image->sprite();
    Button(1).SetSprite(CButtonLevel::LOCKED);
    Button(1).SetSprite(7);
    EXPECT_TRUE(TextsShown(Button(1)));
    EXPECT_EQ(Button(1).image->sprite(), before);
    // A locked button keeps its last score, hidden, until it opens again.
    Button(1).SetScore(321);
    Button(1).SetSprite(CButtonLevel::LOCKED);
    EXPECT_EQ(Button(1).score_number->text(), "321");
    EXPECT_FALSE(TextsShown(Button(1)));
}

TEST_F(Map, PressingALevelMakesItCurrentBeforeTheAppHearsOfIt) {
    data->SetHighestLevel(9);
    map->Run();
    LevelSpy& spy = root->addComponentWith<LevelSpy>([&](LevelSpy& s) { s.data = data; });
    ASSERT_TRUE(Press("ButtonLevel8"));
    EXPECT_EQ(data->CurrentLevel(), 8);
    EXPECT_EQ(spy.seen, 8);
}

TEST_F(Map, BackKeyReleasedOnTheMapAsksToQuit) {
    world.input().backReleased = true;
    world.frame(kFrame);
    world.input().clearEdges();
    world.frame(kFrame);
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"MessageQuit"});
    map->gameObject().setActive(false);  // on the play field the map hears nothing
    world.input().backReleased = true;
    world.frame(kFrame);
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"MessageQuit"});
}

// ---- The top panels ---------------------------------------------------------------------------------------

TEST_F(Map, MapTopPanelDropsInAndLiftsOutThenHides) {
    CPanelMapTop& panel = BuildMapTopPanel(world, *root, SceneContent{});
    ASSERT_EQ(CPanelMapTop::Instance(), &panel);  // found while hidden
    EXPECT_FALSE(panel.gameObject().activeSelf());
    const float rest = 10.5f * kCanvasPerUnit, above = 14.0f * kCanvasPerUnit;
    panel.gameObject().setActive(true);
    panel.ScrollOn(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(panel.gameObject().position().y, above);
    Run(0.3f);
    EXPECT_LT(panel.gameObject().position().y, above);
    Run(0.3f);
    EXPECT_FLOAT_EQ(panel.gameObject().position().y, rest);
    ASSERT_TRUE(Press("IconOptions"));
    ASSERT_TRUE(Press("IconMore"));
    panel.ScrollOff(0.3f);
    Run(0.2f);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    Run(0.2f);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(panel.gameObject().position().y, above);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"MessageIconOptions", "MessageIconMore"}));
}

TEST_F(Map, GameTopPanelLeavingBeforeItLandedStaysGone) {
    engine::GameObject& object = world.createObject("GameTop", root);
    object.setPosition({0.0f, 790.0f});
    CPanelGameTop& panel = AttachGameTopPanel(object);
    EXPECT_EQ(&Found<CPanelGameTop>(), &panel);
    EXPECT_FLOAT_EQ(panel.rVectorActive.y, 790.0f);  // where the scene laid its counters out
    panel.ScrollOn(0.0f, 0.5f);
    Run(0.1f);
    panel.ScrollOff(0.3f);
    Run(1.0f);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_FLOAT_EQ(object.position().y, 14.0f * kCanvasPerUnit);
}

}  // namespace
