// Keys and pads in the whole app, headless: the bat steered the same way at any frame rate, launch and
// laser on the launch control, whichever of pointer and keys moved last drives, the back and pause keys on
// each screen, the focus order of every dialog and of the map, and the mute key.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/dialogs/dialog_logout.hpp"
#include "app/dialogs/dialog_lost.hpp"
#include "app/dialogs/dialog_options.hpp"
#include "app/dialogs/dialog_play.hpp"
#include "app/dialogs/dialog_quit.hpp"
#include "app/dialogs/dialog_won.hpp"
#include "app/flow/app.hpp"
#include "app/flow/key_steering.hpp"
#include "app/flow/mute_key.hpp"
#include "app/map/button_level.hpp"
#include "app/map/map_scroller.hpp"
#include "app/session/app_session.hpp"
#include "audio/music_manager.hpp"
#include "audio/sound_manager.hpp"
#include "engine/audio_source.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_slider.hpp"
#include "engine/ui_system.hpp"
#include "engine/world.hpp"
#include "game/bat.hpp"
#include "game/game.hpp"
#include "panels/message.hpp"
#include "progress/data.hpp"

namespace {

using engine::FocusMove;
using engine::GameObject;

class KeysAndPads : public ::testing::Test {
  protected:
    void Launch(int32_t nLevel, bool bAutoplay = false, CBot::HANDS sHands = CBot::HANDS::POINTER) {
        world.makeCurrent();
        world.setPreferences(&prefs);
        AppSessionOptions options;
        options.nLevel = nLevel;
        options.autoplay = bAutoplay;
        options.hands = sHands;
        options.eventsCapture = &events;
        session = std::make_unique<CAppSession>(world, options);
        std::string error;
        ASSERT_TRUE(session->Start(error)) << error;
    }
    void Step(float dt = 1.0f / 60.0f) {
        session->Frame();
        world.frame(dt);
        session->Watch();
    }
    void Run(double seconds, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) Step(dt);
    }
    template <class Pred>
    bool RunUntil(Pred done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    bool Running() {
        CGame* game = CGame::Instance();
        return game != nullptr && game->isActiveAndEnabled() && game->state() == CGame::STATE::RUNNING;
    }
    /// Level 12 has no opening messages: play begins about a second in.
    void StartPlaying() {
        Launch(12);
        ASSERT_TRUE(RunUntil([&] { return Running(); }, 5.0));
        Step();
    }
    /// Opens dialog T as the app does; returns its object.
    template <class T>
    static GameObject* Open() {
        T* dialog = T::Instance();
        if (dialog == nullptr) return nullptr;
        dialog->gameObject().setActive(true);
        dialog->ScrollOn(0.0f, 0.3f, false);
        return &dialog->gameObject();
    }
    static bool AppStarted() {
        const CApp* app = CApp::Instance();
        return app != nullptr && app->started();
    }
    float BatX() { return CGame::Instance()->GetBat()->gameObject().position().x; }
    void Key(FocusMove move) {
        world.input().focusMove = move;
        world.input().keyUsed = true;
        Step();
    }
    void Press(bool down) {
        engine::InputState& in = world.input();
        in.confirmPressed = down && !in.confirmHeld;
        in.confirmHeld = down;
        in.actionPressed = down && !in.actionHeld;
        in.actionReleased = !down && in.actionHeld;
        in.actionHeld = down;
        in.keyUsed = true;
        Step();
    }
    void Tap() {
        Press(true);
        Press(false);
    }
    void Back() {
        world.input().backReleased = true;
        world.input().keyUsed = true;
        Step();
    }
    void Pause() {
        world.input().pauseReleased = true;
        world.input().keyUsed = true;
        Step();
    }
    int Count(const std::string& needle) const {
        int n = 0;
        for (size_t at = events.find(needle); at != std::string::npos; at = events.find(needle, at + 1)) ++n;
        return n;
    }
    std::string Focused() {
        GameObject* o = world.ui().focused();
        return o != nullptr ? o->name() : "";
    }
    static bool Shown(std::string_view message) {
        const CGame* game = CGame::Instance();
        const CMessage* m = game != nullptr ? game->Message(message) : nullptr;
        return m != nullptr && m->gameObject().activeInHierarchy();
    }
    bool PausedShown() {
        CGame* game = CGame::Instance();
        const CMessage* paused = game->Message("MessagePaused");
        return paused != nullptr && paused->gameObject().activeInHierarchy();
    }

    // The order of these members matters. They are destroyed in reverse, so the session goes
    // first, while the world, the preferences and the `events` string it was given are still
    // alive.
    engine::Preferences prefs = engine::Preferences::inMemory();
    engine::World world;
    std::string events;
    std::unique_ptr<CAppSession> session;
};

TEST(KeySteer, TravelIsTheSameHoweverTheTimeIsSplitAndTheBatStopsAndTurnsAtOnce) {
    // Half a second from rest: 0.2 s speeding up to 16 (1.6 units), then 0.3 s at 16 (4.8 units).
    for (int frames : {1, 7, 15, 30, 72, 500}) {
        // A fresh object for each split, since `fSpeed` carries over between calls. With one frame
        // the single call must cover both the speeding up and the steady part.
        CKeySteer steer;
        float travel = 0.0f;
        for (int i = 0; i < frames; ++i) travel += steer.Advance(1.0f, 0.5f / static_cast<float>(frames));
        EXPECT_NEAR(travel, 6.4f, 1e-4f) << frames << " frames";
        EXPECT_FLOAT_EQ(steer.fSpeed, CKeySteer::TOP_SPEED);
    }
    CKeySteer steer;
    steer.Advance(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(steer.Advance(0.0f, 0.1f), 0.0f) << "let go: no glide";
    steer.Advance(1.0f, 1.0f);
    // After a second at full right the speed is 16. Braking at the pace of the speeding up, 80
    // units/s², would still drift right for 0.2 s, so a negative result within 0.05 s shows that
    // the old speed is dropped.
    EXPECT_LT(steer.Advance(-1.0f, 0.05f), 0.0f) << "the other way: it turns at once";
    steer.Advance(1.0f, 1.0f);
    // Half the stick means 8 units a second, and 0.1 s of that is 0.8. Any gradual slowing from 16
    // would give more.
    EXPECT_NEAR(steer.Advance(0.5f, 0.1f), 0.8f, 1e-5f) << "a stick eased back: half speed at once";
}

TEST_F(KeysAndPads, AHeldKeyMovesTheBatTheSameDistanceASecondAt30_60And144Fps) {
    StartPlaying();
    CGame* game = CGame::Instance();
    std::vector<float> travel;
    for (int fps : {30, 60, 144}) {
        const float dt = 1.0f / static_cast<float>(fps);
        // Starts well left of centre so that 6.4 units of travel end near x = 1.4, clear of the
        // walls; a bat stopped by a wall would make all rates agree for the wrong reason.
        game->UpdateBatsPositions({-5.0f, 0.0f});
        Step(dt);
        const float from = BatX();
        world.input().steer = 1.0f;
        // 15, 30 and 72 frames, half a second at each rate.
        for (int i = 0; i < fps / 2; ++i) Step(dt);
        world.input().steer = 0.0f;
        travel.push_back(BatX() - from);
        // A frame with no steering brings the speed back to zero, so the next rate also starts
        // from rest.
        Step(dt);
    }
    for (size_t i = 0; i < travel.size(); ++i) EXPECT_NEAR(travel[i], 6.4f, 0.02f) << "rate " << i;
    EXPECT_EQ(Count("\"type\":\"ball_released\""), 0) << "steering alone launches nothing";
}

TEST_F(KeysAndPads, TheLaunchControlLaunchesOnReleaseAndTheBatStopsAtTheWall) {
    StartPlaying();
    world.input().steer = -1.0f;
    // Two seconds would carry a free bat about 30 units (1.6 while speeding up, then 1.8 s at 16),
    // far past the wall. If that surplus were stored, the single frame to the right below would
    // not move the bat.
    Run(2.0);
    world.input().steer = 0.0f;
    const float wall = BatX();
    EXPECT_GT(wall, -7.0f) << "the bat keeps inside the field";
    world.input().steer = 1.0f;
    Step();
    EXPECT_GT(BatX(), wall) << "and leaves the wall at once: the keys do not pile up travel beyond it";
    world.input().steer = 0.0f;
    Press(true);
    Run(0.3);
    EXPECT_EQ(Count("\"type\":\"ball_released\""), 0) << "a press fires (laser bat only); the ball waits";
    Press(false);
    EXPECT_EQ(Count("\"type\":\"ball_released\""), 1);
}

TEST_F(KeysAndPads, WhicheverOfPointerAndKeysMovedLastDrivesTheBat) {
    StartPlaying();
    const engine::Camera* camera = world.mainCamera();
    ASSERT_NE(camera, nullptr);
    auto screenAt = [&](float x) { return camera->worldToScreen({x, -6.6f}); };
    engine::InputState& in = world.input();
    in.pointerScreen = screenAt(3.0f);
    in.pointerHeld = true;
    in.pointerPressed = true;
    Step();
    EXPECT_NEAR(BatX(), 3.0f, 0.05f);
    in.steer = -1.0f;
    // A quarter second from rest covers 1.6 + 0.05 × 16 = 2.4 units, taking the bat from 3.0 to
    // about 0.6, well under the 1.5 checked below.
    Run(0.25);
    in.steer = 0.0f;
    Step();
    const float keyed = BatX();
    EXPECT_LT(keyed, 1.5f) << "the key took over though the pointer is still held";
    Run(0.2);
    EXPECT_FLOAT_EQ(BatX(), keyed) << "the still pointer does not pull the bat back";
    in.pointerScreen = screenAt(-2.0f);
    Step();
    EXPECT_NEAR(BatX(), -2.0f, 0.05f) << "moving the pointer takes it back";
}

TEST_F(KeysAndPads, BackAndPauseKeysPauseAndResumeAndTheResumingPressDoesNotLaunch) {
    StartPlaying();
    for (bool pauseKey : {false, true}) {
        pauseKey ? Pause() : Back();
        EXPECT_EQ(CGame::Instance()->state(), CGame::STATE::PAUSED);
        // Lets the message finish sliding in before the clock is checked, because the clock is
        // stopped at the end of the slide and not at the key.
        Run(0.5);
        EXPECT_TRUE(PausedShown());
        EXPECT_EQ(world.clock().timeScale(), 0.0f) << "the game clock stands still under the pause message";
        pauseKey ? Pause() : Back();
        EXPECT_TRUE(Running());
        Run(0.5);
        EXPECT_FALSE(PausedShown());
    }
    // Paused by the key, resumed by Space on the focused RESUME: the key's release is not a launch.
    Back();
    Run(0.5);
    EXPECT_EQ(Focused(), "ButtonLevelResume");
    // RESUME acts on the press, so play is already running when the key comes up 0.2 s later. That
    // release must be ignored because its press belonged to the message.
    Press(true);
    EXPECT_TRUE(Running());
    Run(0.2);
    Press(false);
    Run(0.2);
    EXPECT_EQ(Count("\"type\":\"ball_released\""), 0);
    Tap();
    EXPECT_EQ(Count("\"type\":\"ball_released\""), 1) << "the next press is the game's";
}

TEST_F(KeysAndPads, PauseAndResumeAtOnceLeavesTheGameRunning) {
    StartPlaying();
    Pause();
    Back();  // the next frame, while the pause message is still sliding in
    // Long enough for the interrupted slide-in to have ended, so a leftover step at its end would
    // show up here.
    Run(1.0);
    EXPECT_TRUE(Running());
    EXPECT_EQ(world.clock().timeScale(), 1.0f)
        << "the slide-in's end must not stop the clock after the resume";
    EXPECT_FALSE(PausedShown());
    // Both keys in one frame count once: paused, not paused and resumed.
    world.input().pauseReleased = true;
    world.input().backReleased = true;
    Step();
    Run(0.5);
    EXPECT_TRUE(PausedShown());
}

TEST_F(KeysAndPads, DuringTheOpeningMessagesTheKeysCloseThemAndNeitherPauseNorLaunch) {
    Launch(1);  // tip, then the red bricks
    ASSERT_TRUE(RunUntil([&] { return Shown("MessageTip1"); }, 5.0));
    Run(0.4);
    Back();
    Pause();
    EXPECT_FALSE(PausedShown()) << "the pause does nothing before play begins";
    EXPECT_EQ(Focused(), "ButtonClose")
        << "the keys' focus: the tip's own button, not the pause icon above it";
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Shown("MessageBricksRed"); }, 3.0));
    Run(0.4);
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Running(); }, 3.0));
    Run(0.3);
    EXPECT_EQ(Count("\"type\":\"ball_released\""), 0) << "the Space that closed the last message";
}

// Enter pressed again before the tip is up leaves the focus on the pause icon, which the tip does not cover;
// the tip still takes it, so the next Enter closes the tip instead of pressing the icon.
TEST_F(KeysAndPads, ATipThatComesUpBesideTheFocusedPauseIconTakesTheFocus) {
    Launch(1);
    ASSERT_TRUE(RunUntil([&] { return Count("\"type\":\"level_started\"") > 0; }, 5.0));
    Run(0.5);  // the map's top panel has gone
    Tap();     // shows the focus
    Run(0.1);
    Tap();  // presses the pause icon: nothing before play begins
    ASSERT_EQ(Focused(), "ButtonPause");
    ASSERT_TRUE(RunUntil([&] { return Shown("MessageTip1"); }, 5.0));
    Run(0.4);
    EXPECT_EQ(Focused(), "ButtonClose");
    Tap();
    EXPECT_TRUE(RunUntil([&] { return Shown("MessageBricksRed"); }, 3.0)) << "Enter closed the tip";
}

// Enter pressed on and on after PLAY, while the map's top panel lifts out: nothing of the map is pressed.
TEST_F(KeysAndPads, EnterPressedOnAfterPlayPressesNothingOfTheLeavingMap) {
    Launch(0);
    ASSERT_TRUE(RunUntil([&] { return AppStarted(); }, 5.0));
    Run(0.6);
    Tap();  // shows the focus on level 1
    Tap();  // its play dialog
    Run(0.6);
    ASSERT_EQ(Focused(), "ButtonPlay");
    Tap();
    std::string seen = Focused();
    for (int i = 0; i < 6; ++i) {
        Run(0.05);
        Tap();
        seen += " " + Focused();
    }
    Run(0.5);
    EXPECT_EQ(Count("\"name\":\"MessageIconOptions\""), 0) << "the focus went " << seen;
    EXPECT_EQ(Count("\"name\":\"MessagePlay\""), 1) << "the focus went " << seen;
}

// The map's top panel lifts out for 0.3 s as a level starts; its icons pressed meanwhile open nothing over
// the level.
TEST_F(KeysAndPads, TheMapPanelsIconsOpenNothingOnceALevelHasStarted) {
    Launch(1);
    ASSERT_TRUE(RunUntil([&] { return Count("\"type\":\"level_started\"") > 0; }, 5.0));
    Tap();  // shows the focus: the gear, top left, still on its way out
    const std::string first = Focused();
    Tap();
    Run(0.5);
    EXPECT_EQ(Count("\"dialog\":\"DialogOptions\""), 0) << "the focus was on " << first;
    EXPECT_EQ(Count("\"dialog\":\"DialogHelp\""), 0) << "the focus was on " << first;
}

// From the map through two levels and back with nothing but the keys, or a pad: the bot steers and launches
// with them and works every screen with Enter (pad A) alone.
class KeysAlone : public KeysAndPads, public ::testing::WithParamInterface<CBot::HANDS> {};

TEST_P(KeysAlone, GoFromTheMapThroughTwoLevelsAndBack) {
    Launch(0, true, GetParam());
    ASSERT_TRUE(RunUntil([&] { return Count("\"type\":\"level_started\",\"level\":3") > 0; }, 300.0))
        << events;
    EXPECT_EQ(Count("\"type\":\"level_ending\",\"won\":true"), 2);
    EXPECT_EQ(Count("\"name\":\"MessageLevel\""), 1) << "level 1 from the map";
    EXPECT_EQ(Count("\"name\":\"MessageNext\""), 2) << "NEXT on each won dialog";
    EXPECT_GE(Count("\"type\":\"ball_released\""), 2);
    EXPECT_EQ(world.input().lastDevice,
              GetParam() == CBot::HANDS::KEYS ? engine::InputDevice::Keyboard : engine::InputDevice::Pad);
    EXPECT_FALSE(world.input().pointerHeld);
}

INSTANTIATE_TEST_SUITE_P(Hands, KeysAlone, ::testing::Values(CBot::HANDS::KEYS, CBot::HANDS::PAD),
                         [](const auto& hands) { return hands.param == CBot::HANDS::KEYS ? "Keys" : "Pad"; });

// Each dialog's first control, and a Tab cycle that holds exactly the dialog's own controls.
TEST_F(KeysAndPads, EveryDialogStartsOnItsMainControlAndTabStaysInsideIt) {
    Launch(0);
    ASSERT_TRUE(RunUntil([&] { return AppStarted(); }, 5.0));
    Run(1.0);
    struct Case {
        GameObject* (*open)();
        std::string first;
    };
    const Case cases[] = {{&Open<CDialogPlay>, "ButtonPlay"},      {&Open<CDialogWon>, "ButtonNext"},
                          {&Open<CDialogHiScore>, "ButtonNext"},   {&Open<CDialogLost>, "ButtonRetry"},
                          {&Open<CDialogOptions>, "SliderSounds"}, {&Open<CDialogQuit>, "ButtonResume"},
                          {&Open<CDialogLogout>, "ButtonCancel"}};
    // One key press before any dialog opens, so that each of them comes up with the keys already
    // in use.
    Key(FocusMove::Next);  // the keys have come
    for (const Case& c : cases) {
        GameObject* dialog = c.open();
        ASSERT_NE(dialog, nullptr);
        SCOPED_TRACE(dialog->name());
        std::set<std::string> own;
        std::vector<GameObject*> stack{dialog};
        // Walks the dialog's whole object tree and collects the names of its buttons and sliders,
        // so the expected set follows the dialog as built. Names are kept in a set, so two
        // controls sharing one would count once.
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->getComponent<engine::UIButton>() != nullptr ||
                o->getComponent<engine::UISlider>() != nullptr)
                own.insert(o->name());
            for (GameObject* child : o->children()) stack.push_back(child);
        }
        // Outlasts the 0.3 s passed to `ScrollOn`.
        Run(0.6);
        EXPECT_EQ(Focused(), c.first);
        std::set<std::string> cycle;
        // One stop more than the dialog has controls, to make room for the banner: with three
        // controls, four stops. The focus is read before each Tab so that the starting control is
        // included.
        for (size_t i = 0; i < own.size() + 1; ++i) {
            cycle.insert(Focused());
            Key(FocusMove::Next);
        }
        // The advert banner sits over every dialog's shadow, for a finger as for the keys.
        cycle.erase("Banner");
        EXPECT_EQ(cycle, own) << "Tab reaches every control of the dialog and nothing behind it";
        // Closed before the next case, so that no earlier dialog is left open beneath it.
        dialog->setActive(false);
        Run(0.1);
    }
}

TEST_F(KeysAndPads, TheMapFocusClimbsLevelByLevelScrollsWithItAndStopsAtTheLockedLevels) {
    Launch(0);
    ASSERT_TRUE(RunUntil([&] { return AppStarted(); }, 5.0));
    CData::Instance()->SetHighestLevel(30);
    CMapScroller* scroller = CMapScroller::Instance();
    // The buttons take their locked state from the store only on a refresh, so raising the highest
    // level needs this call to open levels 2 to 30.
    scroller->UpdateButtons();
    Run(1.0);
    // With nothing focused yet, the first move only brings the focus out on the current level;
    // that is why the climb below starts at 2.
    Key(FocusMove::Up);
    EXPECT_EQ(Focused(), "ButtonLevel1") << "the map starts on the current level";
    // Gives -1 when nothing is focused or the focus is on something other than a level button,
    // such as a panel icon.
    auto levelOf = [&] {
        GameObject* o = world.ui().focused();
        const CButtonLevel* button = o != nullptr ? o->getComponent<CButtonLevel>() : nullptr;
        return button != nullptr ? button->level() : -1;
    };
    for (int level = 2; level <= 30; ++level) {
        Key(FocusMove::Up);
        ASSERT_EQ(levelOf(), level);
        // One more frame for the map to scroll after the focus has moved, before the visible part
        // of the button is measured.
        Step();
        const auto rect = world.ui().rectOf(*world.ui().focused());
        ASSERT_TRUE(rect.has_value());
        EXPECT_GT(rect->visible.h, 0.0f) << "level " << level << " scrolled into view";
    }
    Key(FocusMove::Up);
    EXPECT_EQ(levelOf(), 30) << "level 31 is locked";
    Key(FocusMove::Down);
    EXPECT_EQ(levelOf(), 29);
    // The top panel's icons are on the Tab cycle too.
    bool optionsReached = false;
    for (int i = 0; i < 40 && !optionsReached; ++i) {
        Key(FocusMove::Next);
        optionsReached = Focused() == "IconOptions";
    }
    EXPECT_TRUE(optionsReached);
    // Back on a level, the press opens its play dialog, whose PLAY starts it.
    Key(FocusMove::Down);
    // The first Down may land on another icon, so up to five more are tried until a level has the
    // focus. Which level that is does not matter, so it is read and compared with the store after
    // the press.
    for (int i = 0; i < 5 && levelOf() < 0; ++i) Key(FocusMove::Down);
    const int32_t chosen = levelOf();
    Tap();
    EXPECT_EQ(CData::Instance()->CurrentLevel(), chosen);
    Run(0.6);
    EXPECT_EQ(Focused(), "ButtonPlay");
    Tap();
    EXPECT_EQ(Count("\"name\":\"MessagePlay\""), 1);
}

TEST_F(KeysAndPads, TheBackKeyOnTheMapAsksToQuitAndTheQuitDialogTakesTheFocus) {
    Launch(0);
    ASSERT_TRUE(RunUntil([&] { return AppStarted(); }, 5.0));
    Run(1.0);
    // Opening it by hand yields the object to watch. It is closed again so that only the back key
    // can account for it being active later.
    GameObject* quit = Open<CDialogQuit>();  // found once, then closed again
    ASSERT_NE(quit, nullptr);
    quit->setActive(false);
    Back();
    Run(1.5);
    EXPECT_TRUE(quit->activeInHierarchy());
    EXPECT_EQ(Focused(), "ButtonResume") << "the back key brings the keys' focus with it";
    Tap();
    Run(0.5);
    EXPECT_FALSE(quit->activeInHierarchy());
    EXPECT_FALSE(session->quitRequested());
}

TEST_F(KeysAndPads, TheMuteKeySilencesBothAtOnceKeepsTheStoredVolumesAndTellsThePlayer) {
    Launch(0);
    ASSERT_TRUE(RunUntil([&] { return AppStarted(); }, 5.0));
    CSoundManager* sound = CSoundManager::Instance();
    CMusicManager* music = CMusicManager::Instance();
    CMuteKey* key = CApp::Instance()->gameObject().getComponent<CMuteKey>();
    ASSERT_TRUE(sound != nullptr && music != nullptr && key != nullptr);
    const float soundBefore = sound->audioSources.front()->volume();
    const float musicBefore = music->audioSource->volume();
    ASSERT_GT(soundBefore, 0.0f);
    world.input().muteToggled = true;
    Step();
    for (engine::AudioSource* source : sound->audioSources) EXPECT_EQ(source->volume(), 0.0f);
    EXPECT_EQ(music->audioSource->volume(), 0.0f);
    EXPECT_TRUE(key->notice->activeInHierarchy());
    // Clear of the bat (its top edge, in canvas units from the centre, which is the play field's centre).
    const auto* rect = key->notice->getComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const float noticeTop = key->notice->position().y + rect->size().y * 0.5f;
    constexpr float kCanvasPerUnit = 1080.0f / 14.0f;  // the canvas is the play field's 14 units wide
    EXPECT_LT(noticeTop, (CGame::BAT_Y - 0.5f) * kCanvasPerUnit) << "the notice covers the bat";
    EXPECT_FALSE(prefs.hasKey("Sound Volume")) << "nothing stored";
    // A volume set while muted is kept for later and stays silent now.
    sound->Volume(0.8f);
    EXPECT_EQ(sound->audioSources.front()->volume(), 0.0f);
    Run(CMuteKey::NOTICE_SECONDS + 0.1);
    EXPECT_FALSE(key->notice->activeInHierarchy()) << "the notice goes after a moment";
    world.input().muteToggled = true;
    Step();
    EXPECT_FLOAT_EQ(sound->audioSources.front()->volume(), 0.8f);
    EXPECT_FLOAT_EQ(music->audioSource->volume(), musicBefore);
}

TEST_F(KeysAndPads, MutedStaysMutedInTheNextRunWithoutANotice) {
    // The key's state goes to the store; a run that starts with it there starts silent.
    prefs.setInt(CMuteKey::MUTED_KEY, 1);
    Launch(0);
    ASSERT_TRUE(RunUntil([&] { return AppStarted(); }, 5.0));
    CSoundManager* sound = CSoundManager::Instance();
    CMusicManager* music = CMusicManager::Instance();
    CMuteKey* key = CApp::Instance()->gameObject().getComponent<CMuteKey>();
    ASSERT_TRUE(sound != nullptr && music != nullptr && key != nullptr);
    EXPECT_TRUE(key->muted());
    for (engine::AudioSource* source : sound->audioSources) EXPECT_EQ(source->volume(), 0.0f);
    EXPECT_EQ(music->audioSource->volume(), 0.0f);
    EXPECT_FALSE(key->notice->activeInHierarchy());
    world.input().muteToggled = true;
    Step();
    EXPECT_GT(music->audioSource->volume(), 0.0f);
    EXPECT_EQ(prefs.getInt(CMuteKey::MUTED_KEY, -1), 0);
}

}  // namespace
