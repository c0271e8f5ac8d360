// The app as a player meets it, headless: the scenes from launch to the map, a level from its button to
// the won or lost dialog and on to the next level or a retry, the last-level rules, and quitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/dialogs/dialog_finale.hpp"
#include "app/dialogs/dialog_help.hpp"
#include "app/dialogs/dialog_lost.hpp"
#include "app/dialogs/dialog_options.hpp"
#include "app/dialogs/dialog_play.hpp"
#include "app/dialogs/dialog_quit.hpp"
#include "app/dialogs/dialog_won.hpp"
#include "app/flow/app.hpp"
#include "app/links/store_links.hpp"
#include "app/map/map.hpp"
#include "app/map/panel_top.hpp"
#include "app/session/app_session.hpp"
#include "app/texts/player_texts.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "game/levels/levels.hpp"
#include "model/brick_kinds.hpp"
#include "model/spaceship_types.hpp"
#include "progress/data.hpp"

namespace {

// Plays the whole app without a screen, a sixtieth of a second at a time, and checks which screens
// are up afterwards. A test fills in the session options, launches, runs frames and then reads the
// singletons, the store and the event text written by the session. Input comes from the options'
// script, from handlers called directly on the app and its dialogs, or from the back key's flag.
// Launch has to come first, because Step uses the session it makes.
constexpr float kFrame = 1.0f / 60.0f;

// False covers two cases: no T exists, or it is inactive, itself or through a parent. True also
// means that Instance() is not null.
template <class T>
bool Shown() {
    T* t = T::Instance();
    return t != nullptr && t->gameObject().activeInHierarchy();
}

class AppFlow : public ::testing::Test {
  protected:
    // The options are a copy, so pointing them at this fixture's event text leaves the caller's
    // unchanged. The world gets its preferences before the session starts, so the first scene can
    // already use them.
    void Launch(AppSessionOptions options = {}) {
        world.makeCurrent();
        world.setPreferences(&prefs);
        options.eventsCapture = &events;
        session = std::make_unique<CAppSession>(world, options);
        std::string error;
        ASSERT_TRUE(session->Start(error)) << error;
    }
    void Run(double seconds) {
        // Rounds to the nearest frame. As a float, kFrame is slightly more than 1/60, so 0.1 s
        // divides to about 5.9999997, which a plain cast would cut to 5 frames; adding 0.5 gives
        // 6.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Step();
    }
    /// Runs until `done` holds or `seconds` pass; true when it held.
    template <class Pred>
    bool RunUntil(Pred done, double seconds) {
        // The limit is cut down here, not rounded: 2 s gives 119 steps. The condition is tested
        // before each step, and once more after the loop for what the last step left.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // The session acts on both sides of the world's frame. Keep the order: Watch runs on what this
    // frame did, and RunUntil tests its condition only after that.
    void Step() {
        session->Frame();
        world.frame(kFrame);
        session->Watch();
    }
    [[nodiscard]] static bool AppStarted() {
        const CApp* app = CApp::Instance();
        return app != nullptr && app->started();
    }
    [[nodiscard]] bool PlayFieldShown() const {
        CGame* game = CGame::Instance();
        return game != nullptr && game->gameObject().activeInHierarchy();
    }
    [[nodiscard]] size_t EventAt(const std::string& needle) const { return events.find(needle); }

    // Members are destroyed from last to first: the session goes before the event text and the
    // world it was given, and the world before the preferences. A new member that the world or
    // session points at belongs above them.
    engine::Preferences prefs = engine::Preferences::inMemory();
    engine::World world;
    std::string events;
    std::unique_ptr<CAppSession> session;
};

TEST_F(AppFlow, LaunchGoesThroughTheScenesInOrderToTheMapWithItsTopPanelSlidingIn) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return world.activeSceneName() == "Game"; }, 2.0));
    const size_t consent = EventAt("\"scene\":\"Consent\"");
    const size_t splash = EventAt("\"scene\":\"Splash\"");
    const size_t loading = EventAt("\"scene\":\"Loading\"");
    const size_t game = EventAt("\"scene\":\"Game\"");
    // With Game known to be present, the three comparisons also prove the other scenes: a missing
    // one gives npos, the largest size_t, which cannot be less than the position after it.
    ASSERT_NE(game, std::string::npos) << events;
    EXPECT_LT(consent, splash);
    EXPECT_LT(splash, loading);
    EXPECT_LT(loading, game);
    // The loading screen holds for half a second of game time.
    EXPECT_GE(world.clock().time(), 0.5);

    Run(0.1);
    EXPECT_TRUE(Shown<CMap>());
    EXPECT_FALSE(PlayFieldShown());
    ASSERT_TRUE(Shown<CPanelMapTop>());
    CPanelMapTop* panel = CPanelMapTop::Instance();
    ASSERT_NE(panel, nullptr);
    // Read while the panel is still on its way. A second later it must have moved and rest exactly
    // on rVectorActive, so a panel that starts in place fails too.
    const float sliding = panel->gameObject().localPosition().y;
    Run(1.0);
    EXPECT_NE(panel->gameObject().localPosition().y, sliding) << "the map's top panel slides in";
    EXPECT_EQ(panel->gameObject().localPosition(), panel->rVectorActive);
    EXPECT_EQ(EventAt("advert_shown"), std::string::npos) << "launching offers no interstitial";
}

TEST_F(AppFlow, AWonLevelOpensTheWonDialogAndNextOpensTheNextLevelsPlayDialog) {
    AppSessionOptions options;
    options.autoplay = true;
    options.script = {"ButtonLevel1", "ButtonPlay"};
    Launch(options);
    ASSERT_TRUE(RunUntil([&] { return PlayFieldShown(); }, 5.0));
    EXPECT_FALSE(Shown<CMap>());
    EXPECT_TRUE(Shown<CPanelGameTop>());

    // An upper limit in game time, just under 18000 frames; the run stops at the step where a
    // result appears.
    ASSERT_TRUE(RunUntil([&] { return session->firstResult() != LevelResult::NONE; }, 300.0)) << events;
    EXPECT_EQ(session->firstResult(),
              LevelResult::WON);  // a first win sets the best score without beating one
    ASSERT_TRUE(RunUntil([&] { return Shown<CDialogWon>(); }, 2.0));
    EXPECT_FALSE(PlayFieldShown());
    EXPECT_TRUE(Shown<CMap>());
    CData* data = CData::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetHighestLevel(), 2);
    EXPECT_EQ(data->GetStars(1), session->resultStars());
    EXPECT_EQ(data->GetScore(1), session->resultScore());

    CDialogWon* won = CDialogWon::Instance();
    CDialogPlay* play = CDialogPlay::Instance();
    ASSERT_NE(won, nullptr);
    ASSERT_NE(play, nullptr);
    won->ButtonNext();
    EXPECT_EQ(data->GetCurrentLevel(), 2);
    Run(0.4);
    // Read at 0.4 s and compared at 0.9 s, on either side of the half-second delay. A dialog that
    // started only after a full second would not have moved yet and would fail.
    const float waiting = play->gameObject().position().x;
    Run(0.5);
    EXPECT_TRUE(Shown<CDialogPlay>());
    EXPECT_NE(play->gameObject().position().x, waiting)
        << "the play dialog of the next level slides in after half a second";
    Run(0.5);
    EXPECT_FALSE(Shown<CDialogWon>()) << "the won dialog closed itself";
}

TEST_F(AppFlow, EndingALevelShowsTheLostDialogAndRetryPlaysTheSameLevel) {
    AppSessionOptions options;
    // Used in this order: open level 1, start it, press ButtonClose twice, wait a second, then
    // pause and end the level, which counts as lost.
    options.script = {"ButtonLevel1", "ButtonPlay",  "ButtonClose",   "ButtonClose",
                      "wait:1",       "ButtonPause", "ButtonLevelEnd"};
    Launch(options);
    ASSERT_TRUE(RunUntil([&] { return Shown<CDialogLost>(); }, 30.0)) << events;
    EXPECT_EQ(session->firstResult(), LevelResult::LOST);
    EXPECT_FALSE(PlayFieldShown());

    CDialogLost* lost = CDialogLost::Instance();
    ASSERT_NE(lost, nullptr);
    ASSERT_NE(lost->reason, nullptr);
    EXPECT_EQ(lost->reason->text(), player_texts::kLostEnded) << "the dialog says what happened";
    // No frame runs between this call and the four checks after it, so the level has to replace
    // the map inside the call.
    lost->ButtonRetry();
    EXPECT_TRUE(PlayFieldShown()) << "the level is up before the dialog slides away";
    EXPECT_EQ(CGame::CurrentLevelNumber(), 1);
    EXPECT_FALSE(Shown<CMap>());
    EXPECT_TRUE(Shown<CPanelGameTop>());
    lost->ButtonClose();  // a second press of the same opening does nothing
    Run(0.1);
    EXPECT_TRUE(PlayFieldShown());
}

TEST_F(AppFlow, TheLastLevelsStopNextAndLevelHundredOpensNoWonDialog) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return AppStarted(); }, 2.0));
    CApp& app = *CApp::Instance();
    CData& data = *CData::Instance();

    struct Case {
        int32_t level;
        int32_t after;
        bool opens;
    };
    // Level 7 has a next one, so it moves on to 8 and the play dialog opens. Levels 60 and 100
    // stay the current level and show the finale instead.
    for (const Case c : {Case{7, 8, true}, Case{60, 60, false}, Case{100, 100, false}}) {
        data.SetCurrentLevel(c.level);
        app.MessageNext();
        Run(1.5);
        EXPECT_EQ(data.GetCurrentLevel(), c.after) << "next at level " << c.level;
        EXPECT_EQ(Shown<CDialogPlay>(), c.opens) << "next at level " << c.level;
        EXPECT_EQ(Shown<CDialogFinale>(), !c.opens) << "next past the last level ends the game";
        // Closes whatever this case opened, so that the next case does not find it still on show
        // and pass or fail because of it.
        if (CDialogPlay* play = CDialogPlay::Instance(); play != nullptr && Shown<CDialogPlay>())
            play->ButtonClose();
        if (CDialogFinale* finale = CDialogFinale::Instance(); finale != nullptr && Shown<CDialogFinale>())
            finale->ButtonMap();
        Run(0.5);
    }

    data.SetCurrentLevel(100);
    app.MessageWon();
    Run(1.5);
    EXPECT_TRUE(Shown<CMap>());
    EXPECT_FALSE(Shown<CDialogWon>());
    app.MessageLost();
    Run(1.5);
    EXPECT_TRUE(Shown<CDialogLost>()) << "a lost level 100 still opens the lost dialog";
}

TEST_F(AppFlow, TheLevelShortcutPlaysTheLevelAndEndsOnTheMap) {
    AppSessionOptions options;
    // There is no script here: the option alone has to bring up level 3, with no button pressed on
    // the map.
    options.nLevel = 3;
    options.autoplay = true;
    Launch(options);
    ASSERT_TRUE(RunUntil([&] { return PlayFieldShown(); }, 3.0));
    EXPECT_EQ(CGame::CurrentLevelNumber(), 3);
    ASSERT_TRUE(RunUntil([&] { return session->firstResult() != LevelResult::NONE; }, 300.0));
    EXPECT_EQ(session->resultLevel(), 3);
    Run(1.5);
    EXPECT_TRUE(Shown<CMap>());
    EXPECT_FALSE(PlayFieldShown());
}

TEST_F(AppFlow, TheQuitDialogAsksTheDeviceToQuit) {
    AppSessionOptions options;
    options.script = {"wait:1", "back", "ButtonQuit"};
    Launch(options);
    ASSERT_TRUE(RunUntil([&] { return session->quitRequested(); }, 10.0)) << events;
    EXPECT_TRUE(session->script().done());
}

TEST_F(AppFlow, TheMoreGamesIconAndTheHouseBannerOpenTheStorePages) {
    AppSessionOptions options;
    options.script = {"IconMore", "wait:2", "Banner"};
    Launch(options);
    // A cast to a reference throws if the world's device is of another class, so the test fails
    // here.
    auto& device = dynamic_cast<engine::HeadlessDevice&>(world.device());
    ASSERT_TRUE(RunUntil([&] { return session->script().done(); }, 10.0)) << events;
    Run(0.1);
    const std::vector<std::string> expected = {
        std::string(store_links::Address(store_links::LINK::PUBLISHER_SEARCH)),
        std::string(store_links::Address(store_links::LINK::DEVELOPER_PAGE))};
    // Compares the whole list, so the order counts and an extra page fails too: IconMore gives the
    // publisher search, then Banner the developer page.
    EXPECT_EQ(device.openedUrls(), expected);
}

// As a phone's back gesture: the back key closes whichever dialog is open on the map, and only on the bare
// map asks to quit.
TEST_F(AppFlow, TheBackKeyClosesTheOpenDialogFirstAndAsksToQuitOnlyFromTheBareMap) {
    AppSessionOptions options;
    options.adNetwork = "none";
    Launch(options);
    ASSERT_TRUE(RunUntil([&] { return AppStarted(); }, 2.0));
    CApp& app = *CApp::Instance();
    auto back = [&] {
        // The release is shown to a single step and then cleared, so the frames run afterwards
        // cannot take it for another press and close a second dialog.
        world.input().backReleased = true;
        Step();
        world.input().clearEdges();
    };
    // open is a member pointer and needs the app to be called on, while shown points to a plain
    // function, the Shown made for that dialog's class.
    struct Case {
        const char* dialog;
        void (CApp::*open)();
        bool (*shown)();
    };
    const Case cases[] = {
        {"play", &CApp::MessageLevel, &Shown<CDialogPlay>},
        {"won", &CApp::MessageWon, &Shown<CDialogWon>},
        {"hi-score", &CApp::MessageHiScore, &Shown<CDialogHiScore>},
        {"lost", &CApp::MessageLost, &Shown<CDialogLost>},
        {"options", &CApp::MessageIconOptions, &Shown<CDialogOptions>},
        {"quit", &CApp::MessageQuit, &Shown<CDialogQuit>},
    };
    for (const Case& c : cases) {
        (app.*c.open)();
        Run(1.5);
        ASSERT_TRUE(c.shown()) << c.dialog;
        back();
        Run(1.5);
        EXPECT_FALSE(c.shown()) << "back closes the " << c.dialog << " dialog";
        // The same press must not also count as one on the bare map. In the quit row this repeats
        // the check above.
        EXPECT_FALSE(Shown<CDialogQuit>()) << "and asks nothing more, over the " << c.dialog << " dialog";
    }
    // A dialog over another: back closes the top one only.
    app.MessageLost();
    Run(1.5);
    app.MessageQuit();
    Run(1.5);
    back();
    Run(1.0);
    EXPECT_FALSE(Shown<CDialogQuit>());
    EXPECT_TRUE(Shown<CDialogLost>());
    back();
    Run(1.0);
    EXPECT_FALSE(Shown<CDialogLost>());

    back();
    Run(1.5);
    EXPECT_TRUE(Shown<CDialogQuit>()) << "from the bare map, back asks to quit";
}

// The last level won, its next is the finale: the game is finished, the totals of every level, and the map
// (every level on it open) behind it.
TEST_F(AppFlow, NextAfterTheLastLevelShowsTheFinaleWithTheTotals) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return AppStarted(); }, 2.0));
    CData& data = *CData::Instance();
    const auto nLevels = static_cast<int32_t>(CLevels::data().Count());
    for (int32_t level = 1; level <= nLevels; ++level) {
        // The setters write to the current level, so it has to be chosen first. Level 5, for
        // example, gets 5 % 4 = 1 star and 1005 points, and the remainder ranges over 0 to 3
        // stars.
        data.SetCurrentLevel(level);
        data.SetStars(level % 4);
        data.SetScore(1000 + level);
    }
    // Adds up the same formulas without reading the store, so a level missing from the finale's
    // totals shows. Levels 1 to 4 give 1 + 2 + 3 + 0 = 6 stars.
    int32_t stars = 0;
    int64_t score = 0;
    for (int32_t level = 1; level <= nLevels; ++level) {
        stars += level % 4;
        score += 1000 + level;
    }
    // The filling loop left the last level as the current one, so this win belongs to it.
    CApp::Instance()->MessageWon();
    Run(1.5);
    ASSERT_TRUE(Shown<CDialogWon>());
    CDialogWon::Instance()->ButtonNext();
    Run(1.5);
    ASSERT_TRUE(Shown<CDialogFinale>());
    CDialogFinale& finale = *CDialogFinale::Instance();
    EXPECT_NE(finale.body->text().find(std::to_string(nLevels)), std::string::npos) << finale.body->text();
    EXPECT_EQ(finale.stars->text(), std::to_string(stars) + " of " + std::to_string(3 * nLevels));
    EXPECT_EQ(finale.score->text(), std::to_string(score));
    finale.ButtonMap();
    Run(1.0);
    EXPECT_FALSE(Shown<CDialogFinale>());
    EXPECT_TRUE(Shown<CMap>());
    EXPECT_EQ(data.GetCurrentLevel(), nLevels);
}

// The help page, from the map's top panel: the controls of every input and a legend drawn from the tables,
// one entry per brick kind (a stone's three stages as one) and per power-up ship.
TEST_F(AppFlow, TheHelpIconOpensAPageWithTheControlsAndALegendOfEveryBrickAndShip) {
    AppSessionOptions options;
    options.script = {"IconHelp"};
    Launch(options);
    ASSERT_TRUE(RunUntil([&] { return Shown<CDialogHelp>(); }, 5.0)) << events;
    const engine::GameObject& help = CDialogHelp::Instance()->gameObject();
    std::vector<engine::UIText*> texts;
    // Collects the texts at every depth below the dialog; the names of their objects then tell
    // legend entries from input headings.
    help.getComponentsInChildren(texts);
    std::vector<std::string> names;
    int inputs = 0;
    for (const engine::UIText* text : texts) {
        if (text->gameObject().name() == "LegendName") names.push_back(text->text());
        if (text->gameObject().name() == "HelpInput") ++inputs;
    }
    EXPECT_EQ(inputs, 4) << "touch, mouse, keys and pad";
    // The 2 comes off because a stone's three stages share one entry.
    const size_t kinds = static_cast<size_t>(CBrickKinds::COLOUR::TOTAL) - 1 - 2;
    ASSERT_EQ(names.size(), kinds + static_cast<size_t>(CSpaceshipTypes::kShipCount));
    for (const std::string_view expected : {"RED", "STONE", "ONE-WAY", "TIMER", "LASER", "+1 BALL", "REPAIR"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    world.input().backReleased = true;
    Step();
    world.input().clearEdges();
    Run(1.0);
    EXPECT_FALSE(Shown<CDialogHelp>()) << "back closes it";
}

}  // namespace
