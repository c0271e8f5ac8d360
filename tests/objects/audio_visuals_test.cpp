// Tests of the sound and music managers (sources, pitch, rotation, volumes) and of the backdrop, the flicker
// and the sprite list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/music_manager.hpp"
#include "audio/sound_manager.hpp"
#include "engine/audio_clip.hpp"
#include "engine/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/sprite.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "visuals/backdrop.hpp"
#include "visuals/flicker.hpp"
#include "visuals/sprites.hpp"

namespace {

// Runs the sound and music managers and three visual classes in a small world that is advanced by
// hand in frames of 0.02 s, so 50 frames make one second. The fixtures build each component with
// its references filled in, and the tests then call it directly or step frames and look at the
// sources, renderers and stored preferences. Volumes are read when a manager is created, whereas
// the music starts in the first frame after that. Preferences must therefore be set before the
// manager is made, while a track can still be swapped until the first frame.
constexpr float kFrame = 0.02f;

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        world.makeCurrent();
        // The managers look up their volumes while being created, so the store has to be attached
        // before a test makes one.
        world.setPreferences(&prefs);
        clip.name = "effect";
        clip.length = 0.5f;
    }

    CSoundManager& MakeSoundManager(int sources) {
        engine::GameObject& object = world.createObject("SoundManager");
        std::vector<engine::AudioSource*> list;
        for (int i = 0; i < sources; ++i) list.push_back(&object.addComponent<engine::AudioSource>());
        // The list is filled in through the callback, not after the call: the stored volume is
        // applied during creation and needs the sources by then.
        return object.addComponentWith<CSoundManager>([&](CSoundManager& s) { s.audioSources = list; });
    }

    CMusicManager& MakeMusicManager() {
        for (int i = 0; i < 5; ++i) {
            tracks[static_cast<size_t>(i)].name = "track" + std::to_string(i);
            // Lengths run from 3 to 7 s, so the time of the next start depends on which track is
            // playing.
            tracks[static_cast<size_t>(i)].length = 3.0f + static_cast<float>(i);
        }
        engine::GameObject& object = world.createObject("MusicManager");
        engine::AudioSource& source = object.addComponent<engine::AudioSource>();
        return object.addComponentWith<CMusicManager>([&](CMusicManager& m) {
            m.audioSource = &source;
            m.audioClipSpaceEpic = &tracks[0];
            m.audioClipAbsolutionCinematicTrailer = &tracks[1];
            m.audioClipEarth = &tracks[2];
            m.audioClipChosen = &tracks[3];
            m.audioClipEpicCinematicTrailer = &tracks[4];
        });
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }

    // Clips and tracks are declared before the world and so are destroyed after it, which keeps
    // the sources' pointers to them valid.
    engine::AudioClip clip;
    std::array<engine::AudioClip, 5> tracks{};
    engine::World world;
    engine::Preferences prefs = engine::Preferences::inMemory();
};

// ---- Sound effects ---------------------------------------------------------------------------------------

TEST_F(AudioTest, TheLowestFreeSourcePlaysAndAFifthRequestIsDropped) {
    CSoundManager& sound = MakeSoundManager(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sound.Play(&clip, false, false), sound.audioSources[static_cast<size_t>(i)]);
    // With each source busy the request is dropped; no playing sound is cut off for it.
    EXPECT_EQ(sound.Play(&clip, true, false), nullptr);
    for (const engine::AudioSource* source : sound.audioSources) EXPECT_TRUE(source->isPlaying());
    // Free two; the lower one is taken first.
    sound.audioSources[2]->stop();
    // Freed in the order 2, 1, so that taking the most recently freed source and taking the lowest
    // one both start at 1 but "first freed" would not.
    sound.audioSources[1]->stop();
    EXPECT_EQ(sound.Play(&clip, false, false), sound.audioSources[1]);
    EXPECT_EQ(sound.Play(&clip, false, false), sound.audioSources[2]);
    EXPECT_EQ(sound.Play(&clip, false, false), nullptr);
}

TEST_F(AudioTest, FinishedClipsFreeTheirSources) {
    CSoundManager& sound = MakeSoundManager(2);
    sound.Play(&clip, false, false);
    sound.Play(&clip, false, false);
    // Confirms that both sources are taken; otherwise the success after the wait would prove
    // nothing.
    ASSERT_EQ(sound.Play(&clip, false, false), nullptr);
    Frames(30);  // 0.6 s, longer than the clip
    EXPECT_EQ(sound.Play(&clip, false, false), sound.audioSources[0]);
}

TEST_F(AudioTest, PitchIsRandomInTheRangeOrExactlyOne) {
    CSoundManager& sound = MakeSoundManager(1);
    // The start values lie outside the range on the opposite sides, so the first draw replaces
    // both.
    float low = 2.0f;
    float high = 0.0f;
    for (int i = 0; i < 300; ++i) {
        // This overload names its source and takes it even while it is still playing, unlike the
        // overload that searches for a free one.
        engine::AudioSource* source = sound.Play(sound.audioSources[0], &clip, true, false);
        ASSERT_EQ(source, sound.audioSources[0]);
        ASSERT_GE(source->pitch(), 0.75f);
        ASSERT_LE(source->pitch(), 1.25f);
        low = std::min(low, source->pitch());
        high = std::max(high, source->pitch());
    }
    // If the draws are uniform, a tenth of them fall below 0.8, so 300 draws missing that part has
    // a chance of about 2 in 10^14. The same holds above 1.2.
    EXPECT_LT(low, 0.8f);
    EXPECT_GT(high, 1.2f);
    // The source still has a random pitch from the loop, so this also shows that the pitch is put
    // back to 1. The last argument switches looping on.
    sound.Play(sound.audioSources[0], &clip, false, true);
    EXPECT_EQ(sound.audioSources[0]->pitch(), 1.0f);
    EXPECT_TRUE(sound.audioSources[0]->loop());
    EXPECT_EQ(sound.audioSources[0]->clip(), &clip);
}

TEST_F(AudioTest, VolumesComeFromTheStoreAtCreationWithDefaults) {
    CSoundManager& sound = MakeSoundManager(3);
    CMusicManager& music = MakeMusicManager();
    // No frame has run yet, so the volume was set during creation.
    for (const engine::AudioSource* source : sound.audioSources) EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FLOAT_EQ(music.audioSource->volume(), 0.4f);
    sound.Volume(0.8f);
    music.Volume(0.1f);
    EXPECT_FLOAT_EQ(sound.audioSources[2]->volume(), 0.8f);
    EXPECT_FLOAT_EQ(music.audioSource->volume(), 0.1f);
    // Nothing is stored by the managers.
    EXPECT_FALSE(prefs.hasKey("Sound Volume"));
    EXPECT_FALSE(prefs.hasKey("Music Volume"));
}

TEST_F(AudioTest, StoredVolumesAreUsed) {
    // Must come before the managers are made; they read the store at creation.
    prefs.setFloat("Sound Volume", 0.2f);
    prefs.setFloat("Music Volume", 0.9f);
    CSoundManager& sound = MakeSoundManager(2);
    CMusicManager& music = MakeMusicManager();
    EXPECT_FLOAT_EQ(sound.audioSources[1]->volume(), 0.2f);
    EXPECT_FLOAT_EQ(music.audioSource->volume(), 0.9f);
}

// ---- Music -----------------------------------------------------------------------------------------------

TEST_F(AudioTest, FirstRunStartsWithTrackZeroAndStoresOne) {
    CMusicManager& music = MakeMusicManager();
    Frames(1);
    EXPECT_EQ(music.audioSource->clip(), &tracks[0]);
    EXPECT_TRUE(music.audioSource->isPlaying());
    // Looping is off because the manager itself schedules the next track through the pending
    // "Play" call.
    EXPECT_FALSE(music.audioSource->loop());
    // The stored number is the track to play next, not the current one. The fallback -1 would show
    // a missing key.
    EXPECT_EQ(prefs.getInt("Music Track", -1), 1);
    EXPECT_TRUE(music.isInvoking("Play"));
}

TEST_F(AudioTest, TheRotationContinuesFromTheStoreAndWraps) {
    // Pairs of stored track and the number stored afterwards. With five tracks, 4 is the last and
    // leads back to 0.
    const std::pair<int32_t, int32_t> cases[] = {{1, 2}, {4, 0}, {3, 4}};
    for (auto [stored, next] : cases) {
        prefs.setInt("Music Track", stored);
        CMusicManager& music = MakeMusicManager();
        Frames(1);
        EXPECT_EQ(music.audioSource->clip(), &tracks[static_cast<size_t>(stored)]);
        EXPECT_EQ(prefs.getInt("Music Track", -1), next);
        // The old manager is removed, with one more frame for the removal to take effect, before
        // the next case writes its own track number.
        music.gameObject().destroy();
        Frames(1);
    }
}

TEST_F(AudioTest, AStoredTrackOutsideTheRangePlaysNothingAndStillAdvances) {
    // The next number is (stored + 1) % 5, and the remainder keeps the sign of its left side: 7
    // gives 8 % 5 = 3, while -3 gives -2 % 5 = -2.
    const std::pair<int32_t, int32_t> cases[] = {{7, 3}, {-3, -2}};
    for (auto [stored, next] : cases) {
        prefs.setInt("Music Track", stored);
        CMusicManager& music = MakeMusicManager();
        Frames(1);
        EXPECT_FALSE(music.audioSource->isPlaying());
        EXPECT_FALSE(music.isInvoking("Play"));
        // The fallback is 99 because the results here can be negative, and it matches neither of
        // them.
        EXPECT_EQ(prefs.getInt("Music Track", 99), next);
        music.gameObject().destroy();
        Frames(1);
    }
}

TEST_F(AudioTest, TheNextTrackStartsTwoSecondsAfterTheEndOfThisOne) {
    CMusicManager& music = MakeMusicManager();
    Frames(1);  // track 0: 3 s long, so the next starts 5 s later
    // 4.9 s after the start: the 3 s track is over, but the pause of 2 s still runs.
    Frames(245);
    EXPECT_EQ(music.audioSource->clip(), &tracks[0]);
    EXPECT_FALSE(music.audioSource->isPlaying());
    // Another 0.2 s makes 5.1 s, just past the scheduled start at 5 s.
    Frames(10);
    EXPECT_EQ(music.audioSource->clip(), &tracks[1]);
    EXPECT_TRUE(music.audioSource->isPlaying());
    EXPECT_EQ(prefs.getInt("Music Track", -1), 2);
}

TEST_F(AudioTest, AMissingTrackPlaysNothingAndSchedulesNothing) {
    CMusicManager& music = MakeMusicManager();
    // Cleared after creation but before the first frame, which is when the track is picked.
    music.audioClipSpaceEpic = nullptr;
    Frames(1);
    EXPECT_FALSE(music.audioSource->isPlaying());
    EXPECT_FALSE(music.isInvoking("Play"));
    // The number still moves on, so a missing track does not block the rotation at the next start.
    EXPECT_EQ(prefs.getInt("Music Track", -1), 1);
}

// ---- Backdrop, flicker, sprite list ----------------------------------------------------------------------

class VisualsTest : public ::testing::Test {
  protected:
    VisualsTest() {
        world.makeCurrent();
        image0.name = "image0";
        image1.name = "image1";
        scene.name = "scene";
    }

    CBackdrop& MakeBackdrop() {
        engine::GameObject& object = world.createObject("Backdrop");
        engine::SpriteRenderer& renderer = object.addComponent<engine::SpriteRenderer>();
        // The renderer starts with a sprite that is neither of the backdrop's own, which makes
        // "left alone" distinguishable from "set to image 0".
        renderer.setSprite(&scene);
        return object.addComponentWith<CBackdrop>([&](CBackdrop& b) {
            b.spriteRenderer = &renderer;
            b.sprite0 = &image0;
            b.sprite1 = &image1;
        });
    }

    engine::Sprite image0;
    engine::Sprite image1;
    engine::Sprite scene;
    engine::World world;
};

TEST_F(VisualsTest, BackdropSwitchesOnlyOnAChangeAndRemembersOtherNumbers) {
    struct Step {
        int32_t image;
        const engine::Sprite* shown;
    };
    // The backdrop starts at number 0, so the first step changes nothing and the scene sprite
    // stays. 5 has no sprite: the number is remembered and the picture stays, and that is why the
    // following 0 counts as a change and sets image0.
    const Step steps[] = {{0, &scene}, {1, &image1}, {5, &image1}, {0, &image0}, {5, &image0}, {1, &image1}};
    CBackdrop& backdrop = MakeBackdrop();
    for (const Step& step : steps) {
        backdrop.SetImage(step.image);
        EXPECT_EQ(backdrop.image(), step.image);
        EXPECT_EQ(backdrop.spriteRenderer->sprite(), step.shown) << "image " << step.image;
    }
    // Selecting 1 again sets nothing: a sprite put there meanwhile stays.
    backdrop.spriteRenderer->setSprite(&scene);
    backdrop.SetImage(1);
    EXPECT_EQ(backdrop.spriteRenderer->sprite(), &scene);
}

TEST_F(VisualsTest, FlickerIsTransparentOneSecondAfterTheStartAndStaysSo) {
    engine::GameObject& object = world.createObject("Flicker");
    engine::SpriteRenderer& renderer = object.addComponent<engine::SpriteRenderer>();
    renderer.setColor({1.0f, 0.5f, 0.5f, 0.8f});
    CFlicker& flicker = object.addComponent<CFlicker>();
    world.frame(kFrame);
    // No renderer was handed over; the component found the one on its own object.
    EXPECT_EQ(flicker.spriteRenderer, &renderer);
    // With the first frame this makes 25 frames or 0.5 s, so half of the starting alpha of 0.8 is
    // left. The tolerance allows for a frame or two of offset.
    for (int i = 0; i < 24; ++i) world.frame(kFrame);
    EXPECT_NEAR(renderer.color().a, 0.4f, 0.05f);
    // 51 frames in total, or 1.02 s, just past the end of the fade.
    for (int i = 0; i < 26; ++i) world.frame(kFrame);
    EXPECT_FLOAT_EQ(renderer.color().a, 0.0f);
    for (int i = 0; i < 50; ++i) world.frame(kFrame);
    EXPECT_FLOAT_EQ(renderer.color().a, 0.0f);
    EXPECT_FLOAT_EQ(renderer.color().r, 1.0f);
}

TEST(SpritesTest, SortIsByNameInStringOrder) {
    // The list holds plain pointers, so this vector owns the sprites and also keeps their creation
    // order for the comparisons below.
    std::vector<std::unique_ptr<engine::Sprite>> owned;
    CSprites list;
    for (const char* name : {"b10", "b2", "a", "B", "a"}) {
        owned.push_back(std::make_unique<engine::Sprite>());
        owned.back()->name = name;
        list.sprites.push_back(owned.back().get());
    }
    list.Sort();
    std::vector<std::string> names;
    for (const engine::Sprite* s : list.sprites) names.push_back(s->name);
    // Plain character order: capitals come before small letters, and "b10" before "b2" because '1'
    // is less than '2'. Equal names are both kept.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "a", "b10", "b2"}));
    EXPECT_LT(CSprites::SortByName(owned[0].get(), owned[1].get()), 0);
    EXPECT_GT(CSprites::SortByName(owned[1].get(), owned[0].get()), 0);
    // Two different sprites with the same name compare as equal; the pointers play no part.
    EXPECT_EQ(CSprites::SortByName(owned[2].get(), owned[4].get()), 0);
    // A null sprite sorts before a named one.
    EXPECT_LT(CSprites::SortByName(nullptr, owned[2].get()), 0);
}

}  // namespace
