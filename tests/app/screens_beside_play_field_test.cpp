// The map, the top panels and the dialogs built beside the real play field under one app root, as the app's
// scene holds them: their lookups find one another and the play field's counters and sound.
#include <gtest/gtest.h>

#include "app/dialogs/build_dialogs.hpp"
#include "app/dialogs/dialog_options.hpp"
#include "app/dialogs/dialog_play.hpp"
#include "app/dialogs/dialog_won.hpp"
#include "app/map/build_map.hpp"
#include "app/map/map.hpp"
#include "app/map/map_scroller.hpp"
#include "app/map/panel_top.hpp"
#include "audio/sound_manager.hpp"
#include "engine/audio_source.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_slider.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "game/game.hpp"
#include "game/scene/game_scene.hpp"
#include "game/scene/scene_assets.hpp"
#include "panels/number.hpp"
#include "progress/data.hpp"

namespace {

// Builds the play field, the map, its top panel and the dialogs in one world under a shared "App"
// object, then checks that they reach one another through their static Instance lookups. The
// constructor does the wiring anew for each test. Open switches a dialog on and starts it
// scrolling, and Run steps the world by hand, so timed sequences play out without waiting. Results
// are read from labels, stars and audio sources.
class BesidePlayField : public ::testing::Test {
  protected:
    BesidePlayField() {
        world.makeCurrent();
        world.setPreferences(&prefs);
        world.createObject("Data").addComponent<CData>();
        engine::GameObject& app = world.createObject("App");
        CSceneAssets& assets = app.addComponent<CSceneAssets>();
        assets.content = &content;
        game = &BuildPlayFieldUnder(world, app, assets);
        map = &BuildMap(world, app, content);
        BuildMapTopPanel(world, app, content);
        BuildDialogs(world, app, content);
        // The attach call takes a reference, so the panel is checked for null before it is
        // dereferenced.
        engine::GameObject* panel = world.find("GameTopPanel");
        if (panel != nullptr) AttachGameTopPanel(*panel);
    }
    template <class T>
    static T* Open() {
        // A missing dialog comes back as null, which lets the calling test stop at its own
        // ASSERT_NE.
        T* dialog = T::Instance();
        if (dialog == nullptr) return nullptr;
        dialog->gameObject().setActive(true);
        dialog->ScrollOn(0.0f, 0.3f, false);
        return dialog;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame instead of truncating a float just under a whole
        // number: 5.2 seconds gives 520 frames of 0.01.
        for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) world.frame(0.01f);
    }

    // Members are destroyed in reverse order, so prefs and content, which the world and its assets
    // point to, outlive the world.
    engine::Preferences prefs = engine::Preferences::inMemory();
    SceneContent content;
    engine::World world;
    CGame* game = nullptr;
    CMap* map = nullptr;
};

TEST_F(BesidePlayField, EveryScreenIsFoundByItsLookup) {
    EXPECT_NE(CPanelMapTop::Instance(), nullptr);
    EXPECT_NE(CPanelGameTop::Instance(), nullptr);
    EXPECT_EQ(CMap::Instance(), map);
    EXPECT_EQ(map->mapScroller->buttonLevels.size(), 60u);  // one per level of the built-in table
    EXPECT_NE(CDialogPlay::Instance(), nullptr);
    EXPECT_NE(CDialogWon::Instance(), nullptr);
    EXPECT_NE(CDialogOptions::Instance(), nullptr);
}

TEST_F(BesidePlayField, WonDialogCountsUpTheScoreThePlayFieldLeft) {
    CScore* score = CScore::Instance();
    CBalls* balls = CBalls::Instance();
    ASSERT_NE(score, nullptr);
    ASSERT_NE(balls, nullptr);
    score->SetInit(740);
    balls->SetInit(2);
    game->gameObject().setActive(false);  // the app leaves the play field before the dialog opens
    CDialogWon* won = Open<CDialogWon>();
    ASSERT_NE(won, nullptr);
    Run(5.2f);
    EXPECT_EQ(won->score->text(), "740");
    EXPECT_TRUE(won->star1->sprite());
    EXPECT_TRUE(won->star2->sprite());
    EXPECT_FALSE(won->star3->sprite());
}

TEST_F(BesidePlayField, SoundSliderPlaysTheScenesBallOnBatClip) {
    CSoundManager* sound = CSoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->audioClipBallHitBat, nullptr);
    CDialogOptions* options = Open<CDialogOptions>();
    ASSERT_NE(options, nullptr);
    // No frame runs after this, so the clip has to start within setValue itself.
    options->sliderSounds->setValue(0.3f);
    // Exactly one source may play the clip: zero means the slider was silent, two that it sounded
    // twice.
    int playing = 0;
    for (const engine::AudioSource* source : sound->audioSources) {
        if (source->isPlaying() && source->clip() == sound->audioClipBallHitBat) ++playing;
    }
    EXPECT_EQ(playing, 1);
}

}  // namespace
