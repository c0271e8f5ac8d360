// The dialogs' contents: the play dialog's stored results, the won and hi-score count-up with its stars, the
// options sliders, and the quit and log-out buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/dialogs/build_dialogs.hpp"
#include "app/dialogs/dialog_logout.hpp"
#include "app/dialogs/dialog_options.hpp"
#include "app/dialogs/dialog_play.hpp"
#include "app/dialogs/dialog_quit.hpp"
#include "app/dialogs/dialog_won.hpp"
#include "app/dialogs/star.hpp"
#include "app/dialogs/ui_particles.hpp"
#include "engine/device.hpp"
#include "engine/particle_effect.hpp"
#include "engine/ui_slider.hpp"
#include "tests/app/app_fixture.hpp"

namespace {

// Checks what the dialogs show and do once open: stored results, the score count with its stars,
// the volume sliders, and the buttons that send messages or ask to quit. Data goes in through the
// counters, the level data or the preferences before an opening; frames are then run and texts,
// star sprites, audio sources and message names read back. The fixture's Open hides the base one
// and asks for a pause, so a dialog that honoured it would stop the clock on which the timed
// checks depend. The count-up tests are typed and run once for each result dialog.
class Dialogs : public astro::test::AppScene {
  protected:
    Dialogs() { BuildDialogs(world, *root, SceneContent{}); }

    /// The app controller always opens unpaused; these dialogs must ignore a pause asked for anyway.
    template <class T>
    static T& Open(float fDelay, float fSpeed) {
        return AppScene::Open<T>(fDelay, fSpeed, true);
    }
    // A star counts as full when it has a sprite and as empty when it has none.
    static std::vector<bool> Full(CStar* a, CStar* b, CStar* c) {
        return {a->sprite(), b->sprite(), c->sprite()};
    }
};

TEST_F(Dialogs, PlayDialogShowsTheStoredStarsAndBestScoreOfTheCurrentLevel) {
    struct Case {
        int32_t stars, score;
        std::vector<bool> full;
    };
    // The order matters: two stars come before none and three before one, so a star left full by
    // the previous opening would be caught.
    const Case kCases[] = {{2, 1450, {true, true, false}},
                           {0, 0, {false, false, false}},
                           {3, 9990, {true, true, true}},
                           {1, 20, {true, false, false}}};
    // Levels 7 to 10 take one result each, so no case meets a best score stored by another.
    int32_t nLevel = 7;
    for (const Case& c : kCases) {
        StoreResult(nLevel, c.stars, c.score);
        CDialogPlay& play = Open<CDialogPlay>(0.0f, 0.3f);
        EXPECT_EQ(play.title->text(), "Level " + std::to_string(nLevel));
        EXPECT_EQ(Full(play.star1, play.star2, play.star3), c.full) << c.stars;
        EXPECT_EQ(play.score->text(), std::to_string(c.score));
        Run(0.4f);
        ASSERT_TRUE(Press("ButtonClose"));
        Run(0.4f);
        ++nLevel;
    }
    // A level never won, opened after one with three stars: nothing is carried over.
    data->SetCurrentLevel(30);
    CDialogPlay& play = Open<CDialogPlay>(0.0f, 0.3f);
    EXPECT_EQ(Full(play.star1, play.star2, play.star3), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(play.score->text(), "0");
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
}

/// The won and hi-score dialogs count the same way; the fixture runs each.
template <class T>
class CountUp : public Dialogs {
  protected:
    /// Opens after a level left `nScore` and `nBalls` on the counters; records the score text every frame.
    T& OpenAfter(int32_t nScore, int32_t nBalls) {
        // Both counters are set before the opening, so the dialog finds the finished level's
        // values whenever it reads them.
        score->SetInit(nScore);
        balls->SetInit(nBalls);
        data->SetCurrentLevel(12);
        return Dialogs::Open<T>(0.0f, 0.5f);
    }
    // Samples the text before each frame and keeps a value only when it differs from the last one
    // kept. The first entry is therefore the text on entry, equal neighbours merge, and a number
    // that came back later would be listed again.
    std::vector<int> Watch(T& dialog, float seconds) {
        std::vector<int> shown;
        // Rounded, because the float division may land just under a whole number and cutting it
        // would lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            const int value = std::stoi(dialog.score->text());
            if (shown.empty() || shown.back() != value) shown.push_back(value);
            world.frame(kFrame);
        }
        return shown;
    }
    /// Game time (from opening) at which each star turned full, or -1.
    std::vector<double> FillTimes(T& dialog, float seconds) {
        std::vector<double> at(3, -1.0);
        const double t0 = world.clock().time();
        CStar* stars[] = {dialog.star1, dialog.star2, dialog.star3};
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            world.frame(kFrame);
            for (int k = 0; k < 3; ++k) {
                // A negative entry means not yet full, so only the first moment is kept. It is
                // read after the frame and can be up to one frame late.
                if (at[static_cast<size_t>(k)] < 0.0 && stars[k]->sprite())
                    at[static_cast<size_t>(k)] = world.clock().time() - t0;
            }
        }
        return at;
    }
};
using ResultDialogs = ::testing::Types<CDialogWon, CDialogHiScore>;
// Each typed test below runs once with CDialogWon and once with CDialogHiScore. Their fixture
// depends on the type parameter, which is why its members are reached through this.
TYPED_TEST_SUITE(CountUp, ResultDialogs);

TYPED_TEST(CountUp, ScoreCountsInHundredthsEveryTwentiethOfASecondAndEndsOnTheScore) {
    TypeParam& dialog = this->OpenAfter(2000, 3);
    EXPECT_EQ(dialog.title->text(), "Level 12");
    const std::vector<int> shown = this->Watch(dialog, 5.5f);
    std::vector<int> expected;
    // 2000 goes up in steps of 20: 0, 20, 40 and so on to 1980, then 2000, which makes 101 values.
    // A hundred steps of a twentieth of a second take 5 s, so watching for 5.5 s leaves some to
    // spare.
    for (int i = 0; i < 100; ++i) expected.push_back(20 * i);
    expected.push_back(2000);
    EXPECT_EQ(shown, expected);
}

TYPED_TEST(CountUp, OddScoresTruncateEachStep) {
    TypeParam& dialog = this->OpenAfter(1234, 0);
    const std::vector<int> shown = this->Watch(dialog, 5.5f);
    // Scores of 100 or more change the number at every step. A smaller one would repeat some
    // values, and Watch would merge them into fewer than 101 entries.
    ASSERT_EQ(shown.size(), 101u);
    EXPECT_EQ(shown[1], 12);    // 1234 / 100
    EXPECT_EQ(shown[33], 407);  // 40722 / 100
    // 1234 * 99 = 122166, and a hundredth of that cut to a whole number is 1221. The last step
    // gives the score itself, with nothing lost.
    EXPECT_EQ(shown[99], 1221);
    EXPECT_EQ(shown[100], 1234);
}

// Gold bricks of a custom level score past what 32 bits multiply by 100: the count must still climb to the
// score, and below that point show exactly what it always showed.
TYPED_TEST(CountUp, BigScoresCountUpWithoutGoingNegative) {
    TypeParam& dialog = this->OpenAfter(157'000'000, 3);
    // 157,000,000 * 13 still fits in 32 bits and * 14 does not, so all but the first steps of this
    // count need wider arithmetic. Halfway, 157,000,000 * 50 / 100 is 78,500,000.
    const std::vector<int> shown = this->Watch(dialog, 5.5f);
    ASSERT_EQ(shown.size(), 101u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown[50], 78'500'000);
    EXPECT_EQ(shown.back(), 157'000'000);

    struct Case {
        int32_t score, step, shown;
    };
    // 21,691,754 * 99 is 2,147,483,646, one below the 32-bit maximum, while step 100 gives
    // 2,169,175,400 and no longer fits. The first expectation repeats the float division so that
    // its rounding is part of what is compared. The last case takes the largest score there is and
    // must return it unchanged.
    const Case cases[] = {
        {21'691'754, 99,
         static_cast<int32_t>(static_cast<float>(21'691'754 * 99) / 100.0f)},  // last in 32 bits
        {21'691'754, 100, 21'691'754},
        {1234, 33, 407},
        {2'147'483'647, 100, 2'147'483'647},
    };
    // CountValue is static, so the arithmetic is checked for single steps without opening a dialog
    // or running frames.
    for (const Case& c : cases) EXPECT_EQ(TypeParam::CountValue(c.score, c.step), c.shown) << c.score;
}

TYPED_TEST(CountUp, EachSpareBallIsAStarThatBurstsThenFillsInTurn) {
    struct Case {
        int32_t balls;
        std::vector<double> filled;  // seconds after opening; -1 never
    };
    // Stars fill 1.5 s apart, at 2.1, 3.6 and 5.1 s. With one ball only the first fills, and with
    // none the dialog shows no full star at all.
    const Case kCases[] = {{3, {2.1, 3.6, 5.1}}, {1, {2.1, -1.0, -1.0}}, {0, {-1.0, -1.0, -1.0}}};
    for (const Case& c : kCases) {
        TypeParam& dialog = this->OpenAfter(500, c.balls);
        // Half a second past the last fill at 5.1 s, so an entry of -1 means that the star never
        // filled and not that watching stopped too soon.
        const std::vector<double> at = this->FillTimes(dialog, 5.6f);
        for (size_t k = 0; k < 3; ++k) {
            if (c.filled[k] < 0.0)
                EXPECT_LT(at[k], 0.0) << c.balls << " balls, star " << k + 1;
            else
                EXPECT_NEAR(at[k], c.filled[k], 0.03) << c.balls << " balls, star " << k + 1;
        }
        EXPECT_EQ(dialog.score->text(), "500");  // the score counts up with or without stars
        ASSERT_TRUE(this->Press("ButtonClose"));
        this->Run(0.5f);
    }
}

TYPED_TEST(CountUp, TheCountTicksSoftlyAndEachStarWonChimes) {
    struct Case {
        int32_t score;
        int32_t balls;
        int chimes;
        // False for a score of 0, where the number shown never changes and there is nothing to
        // tick for.
        bool ticks;
    };
    for (const Case c : {Case{2000, 3, 3, true}, Case{2000, 1, 1, true}, Case{0, 0, 0, false}}) {
        TypeParam& dialog = this->OpenAfter(c.score, c.balls);
        int chimes = 0;
        int ticks = 0;
        // Holds the clip each source was playing after the previous frame, null for a silent one.
        // A start is counted when a source changes to the clip, so one restarted on the same
        // source without a silent frame between is missed.
        std::vector<const engine::AudioClip*> was(this->sound->audioSources.size(), nullptr);
        for (int i = 0; i < static_cast<int>(std::lround(5.6f / this->kFrame)); ++i) {
            this->world.frame(this->kFrame);
            for (size_t k = 0; k < was.size(); ++k) {
                const engine::AudioSource* source = this->sound->audioSources[k];
                const engine::AudioClip* now = source->isPlaying() ? source->clip() : nullptr;
                if (now != was[k] && now == &this->chime) ++chimes;
                if (now != was[k] && now == &this->tick) ++ticks;
                was[k] = now;
            }
        }
        EXPECT_EQ(chimes, c.chimes) << c.balls << " balls";
        // Since starts can be missed, this asks for more than 20 ticks and not for one per step.
        EXPECT_EQ(ticks > 20, c.ticks) << ticks << " ticks for a score of " << c.score;
        ASSERT_TRUE(this->Press("ButtonClose"));
        this->Run(0.5f);
        (void)dialog;
    }
}

TYPED_TEST(CountUp, TheBurstPlaysWhenTheStarIsWon) {
    TypeParam& dialog = this->OpenAfter(100, 1);
    engine::ParticleEffect* burst = dialog.star1->pickupStar;
    ASSERT_NE(burst, nullptr);
    // The burst is due about 1.5 s after the opening: nothing at 1.45 s, particles at 1.55 s, and
    // the star itself full only at 2.1 s.
    this->Run(1.45f);
    EXPECT_TRUE(burst->particles().empty());
    this->Run(0.1f);
    EXPECT_FALSE(burst->particles().empty());
    EXPECT_FALSE(dialog.star1->sprite());  // full only 0.6 s after the burst
    // The particles show as pictures on the dialog, spread around the star, and all fade away.
    const CUiParticles* shown = burst->gameObject().getComponent<CUiParticles>();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(burst->drawnInWorld) << "drawn in the play field too, canvas units read as world units";
    int visible = 0;
    float reach = 0.0f;
    for (const CUiParticles::Slot& slot : shown->Slots()) {
        // A slot without a live particle stays in the list with alpha zero, so the visible slots
        // must match the particle count exactly.
        if (slot.image->color().a <= 0.0f) continue;
        ++visible;
        reach = std::max(reach, slot.image->gameObject().localPosition().length());
    }
    EXPECT_EQ(visible, static_cast<int>(burst->particles().size()));
    // Measured in local units from the slot's parent; it shows that the pictures spread out and do
    // not sit piled on one point.
    EXPECT_GT(reach, 20.0f);
    this->Run(1.5f);
    for (const CUiParticles::Slot& slot : shown->Slots()) EXPECT_LE(slot.image->color().a, 0.0f);
}

TYPED_TEST(CountUp, ClosingEarlyStopsTheCountWhenTheSlideOutEnds) {
    TypeParam& dialog = this->OpenAfter(1000, 3);
    this->Run(1.0f);
    ASSERT_TRUE(this->Press("ButtonNext"));
    this->Run(0.1f);
    const std::string during = dialog.score->text();
    EXPECT_NE(during, "0");
    this->Run(0.4f);
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    // A full count takes 5 s and this one was closed about 1 s in, so it is unfinished. If it
    // still ran after the hiding, the text would move on during the second below.
    const std::string stopped = dialog.score->text();
    dialog.gameObject().setActive(true);  // only to look: nothing counts any more
    this->Run(1.0f);
    EXPECT_EQ(dialog.score->text(), stopped);
    EXPECT_EQ(this->recorder->Names(), std::vector<std::string>{"MessageNext"});
}

TYPED_TEST(CountUp, OpeningAgainWhileUpRestartsOneCount) {
    TypeParam& dialog = this->OpenAfter(1000, 1);
    this->Run(1.8f);  // star 1 has burst and is filling
    // Opened with no closing in between and with no spare balls, so the new opening has to cancel
    // the star that is still filling as well as the old count.
    this->OpenAfter(300, 0);
    const std::vector<int> shown = this->Watch(dialog, 5.5f);
    // 300 goes up in steps of 3; an old count towards 1000 still running would mix multiples of 10
    // into the list.
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i) expected.push_back(3 * i);
    expected.push_back(300);
    EXPECT_EQ(shown, expected);  // one count, never the old one's values
    EXPECT_FALSE(dialog.star1->sprite());
}

TEST_F(Dialogs, ResultButtonsSendRetryOrNext) {
    score->SetInit(10);
    Open<CDialogWon>(0.0f, 0.3f);
    Run(0.4f);
    ASSERT_TRUE(Press("ButtonRetry"));
    // Both result dialogs have a ButtonNext, so the first is given time to leave before the second
    // is opened and pressed by name.
    Run(0.4f);
    Open<CDialogHiScore>(0.0f, 0.3f);
    Run(0.4f);
    ASSERT_TRUE(Press("ButtonNext"));
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"MessageRetry", "MessageNext"}));
}

// ---- Options ----------------------------------------------------------------------------------------------

TEST_F(Dialogs, OptionsLoadTheStoredVolumesWithoutPlayingAnything) {
    // Stored before the opening, because that is when the sliders take their values.
    prefs.setFloat("Sound Volume", 0.8f);
    CDialogOptions& options = Open<CDialogOptions>(0.0f, 0.3f);
    EXPECT_FLOAT_EQ(options.sliderSounds->value(), 0.8f);
    // Never stored: the slider shows the volume the music plays at.
    EXPECT_FLOAT_EQ(options.sliderMusic->value(), 0.4f);
    EXPECT_FLOAT_EQ(music->audioSource->volume(), options.sliderMusic->value());
    // Setting a slider from the stored volume must not count as a change, since a change plays the
    // sample.
    for (const engine::AudioSource* source : sound->audioSources) EXPECT_FALSE(source->isPlaying());
}

TEST_F(Dialogs, EveryChangeOfTheSoundSliderPlaysTheSampleAtTheNewVolumeAndStoresIt) {
    CDialogOptions& options = Open<CDialogOptions>(0.0f, 0.3f);
    Run(0.4f);
    for (const float v : {0.25f, 0.9f}) {
        options.sliderSounds->setValue(v);
        // The fallback of -1 is no volume used here, so a key that was never written cannot pass
        // for a stored one.
        EXPECT_FLOAT_EQ(prefs.getFloat("Sound Volume", -1.0f), v);
        int playing = 0;
        for (const engine::AudioSource* source : sound->audioSources) {
            // Silent sources must take the new volume too, not only the one that plays the sample.
            EXPECT_FLOAT_EQ(source->volume(), v);
            if (source->isPlaying()) {
                ++playing;
                EXPECT_EQ(source->clip(), &hitBat);
                EXPECT_FALSE(source->loop());
            }
        }
        // No frame runs between the two changes, so the first sample is still playing when the
        // second starts on another source.
        EXPECT_EQ(playing, v == 0.25f ? 1 : 2);  // one more sample per change
    }
}

TEST_F(Dialogs, MusicSliderSetsTheMusicVolumeAndCloseSavesBothToDisk) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "options_prefs.db";
    // A file left by an earlier run would bring its own volumes into the test.
    std::filesystem::remove(file);
    std::ostringstream err;
    engine::Preferences disk = engine::Preferences::open(file, err);
    world.setPreferences(&disk);
    CDialogOptions& options = Open<CDialogOptions>(0.0f, 0.3f);
    Run(0.4f);
    options.sliderMusic->setValue(0.2f);
    options.sliderSounds->setValue(0.7f);
    const engine::AudioSource* musicSource = music->audioSource;
    ASSERT_NE(musicSource, nullptr);
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.2f);
    for (const engine::AudioSource* source : sound->audioSources) EXPECT_FLOAT_EQ(source->volume(), 0.7f);
    // The file is read again with no frame in between, so the saving has to happen within the
    // press.
    ASSERT_TRUE(Press("ButtonClose"));
    // The world was given a pointer to disk, which is local to this test, so it goes back to the
    // fixture's store before disk is destroyed.
    world.setPreferences(&prefs);
    // Opened a second time, so the checks read what reached the file and not values held in
    // memory.
    engine::Preferences reopened = engine::Preferences::open(file, err);
    EXPECT_FLOAT_EQ(reopened.getFloat("Music Volume", -1.0f), 0.2f);
    EXPECT_FLOAT_EQ(reopened.getFloat("Sound Volume", -1.0f), 0.7f);
    EXPECT_TRUE(err.str().empty()) << err.str();
}

// ---- Quit and log-out -------------------------------------------------------------------------------------

// The quit and log-out dialogs open exactly as asked, so these open them unpaused, as the app does.
TEST_F(Dialogs, OnlyTheQuitButtonAsksThePlatformToQuitAndTheDialogStillSlidesOut) {
    // These two go first, because a request already made by ButtonQuit would hide whether they
    // make one as well.
    for (const char* button : {"ButtonResume", "ButtonClose"}) {
        AppScene::Open<CDialogQuit>(0.0f, 0.3f);
        Run(0.4f);
        ASSERT_TRUE(Press(button));
        Run(0.4f);
        EXPECT_FALSE(world.device().quitRequested()) << button;
    }
    CDialogQuit& quit = AppScene::Open<CDialogQuit>(1.0f, 0.3f);
    // The 1 s delay and the 0.3 s slide end at 1.3 s, so the button is pressed on a dialog at
    // rest.
    Run(1.4f);
    ASSERT_TRUE(Press("ButtonQuit"));
    EXPECT_TRUE(world.device().quitRequested());
    Run(0.4f);
    EXPECT_FALSE(quit.gameObject().activeSelf());
}

TEST_F(Dialogs, LogoutSendsItsMessageOnlyFromTheLogoutButton) {
    for (const char* button : {"ButtonCancel", "ButtonClose", "ButtonLogout"}) {
        AppScene::Open<CDialogLogout>(0.0f, 0.3f);
        Run(0.4f);
        ASSERT_TRUE(Press(button));
        Run(0.4f);
    }
    // The recorder gathers over all three openings, so a single name also proves that Cancel and
    // Close sent nothing.
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"MessageLogOut"});
}

}  // namespace
