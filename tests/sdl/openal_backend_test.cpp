// OpenAL back end on OpenAL Soft's null output: sources map to voices, late samples join at the source's
// clock, a full pool stays silent without harm, and voices of vanished sources are freed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/sdl/openal_backend.hpp"
#include "engine/world.hpp"

namespace {

std::shared_ptr<const std::vector<float>> Tone(float seconds) {
    auto samples =
        std::make_shared<std::vector<float>>(static_cast<size_t>(seconds * engine::kAudioSampleRate));
    for (size_t i = 0; i < samples->size(); ++i) (*samples)[i] = (i / 50) % 2 ? 0.2f : -0.2f;
    return samples;
}

class OpenAlBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The null output mixes in real time without a sound card, so play states progress as on a device.
        setenv("ALSOFT_DRIVERS", "null", 1);
        backend = std::make_unique<engine::sdl::OpenAlBackend>();
        if (!backend->open()) GTEST_SKIP() << "OpenAL Soft has no null output here";
        world.setAudioBackend(backend.get());
        clip.name = "tone";
        clip.samples = Tone(2.f);
        clip.length = 2.f;
    }
    void TearDown() override { world.setAudioBackend(nullptr); }

    engine::AudioSource& Source() { return world.createObject("Source").addComponent<engine::AudioSource>(); }

    engine::World world;
    std::unique_ptr<engine::sdl::OpenAlBackend> backend;
    engine::AudioClip clip;
};

TEST_F(OpenAlBackendTest, PlayAndStopHoldAndFreeAVoice) {
    engine::AudioSource& source = Source();
    source.setClip(&clip);
    source.play();
    EXPECT_EQ(backend->voicesInUse(), 1);
    source.setPitch(1.2f);
    source.setVolume(0.3f);
    EXPECT_EQ(backend->voicesInUse(), 1);
    source.stop();
    EXPECT_EQ(backend->voicesInUse(), 0);
    // Playing again reuses the free voice; a second source takes another.
    source.play();
    engine::AudioSource& other = Source();
    other.setClip(&clip);
    other.play();
    EXPECT_EQ(backend->voicesInUse(), 2);
}

TEST_F(OpenAlBackendTest, SamplesThatArriveLateStartAtTheSourcesOwnClock) {
    engine::AudioClip music;
    music.name = "music";
    music.length = 2.f;  // known before the samples, as for the rendered tracks
    engine::AudioSource& source = Source();
    source.setClip(&music);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(backend->voicesInUse(), 0);
    for (int i = 0; i < 30; ++i) world.frame(1.f / 60.f);  // half a second of the source's clock
    backend->pump();
    EXPECT_EQ(backend->voicesInUse(), 0);

    music.samples = Tone(2.f);
    backend->pump();
    ASSERT_EQ(backend->voicesInUse(), 1);
    EXPECT_TRUE(backend->preload(music));
    music.samples.reset();  // the buffer is what plays from now on
    source.stop();
    source.play();
    EXPECT_EQ(backend->voicesInUse(), 1);
}

TEST_F(OpenAlBackendTest, AFullPoolLeavesFurtherSourcesSilentButPlaying) {
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < engine::sdl::OpenAlDevice::kVoices + 3; ++i) {
        engine::AudioSource& s = Source();
        s.setClip(&clip);
        s.play();
        sources.push_back(&s);
    }
    EXPECT_EQ(backend->voicesInUse(), engine::sdl::OpenAlDevice::kVoices);
    EXPECT_TRUE(sources.back()->isPlaying());  // the model's clock runs on without a voice
    sources.front()->stop();
    engine::AudioSource& late = Source();
    late.setClip(&clip);
    late.play();
    EXPECT_EQ(backend->voicesInUse(), engine::sdl::OpenAlDevice::kVoices);
}

TEST_F(OpenAlBackendTest, AShortClipEndsByItselfAndADestroyedSourceLetsGo) {
    engine::AudioClip blip;
    blip.samples = Tone(0.05f);
    blip.length = 0.05f;
    engine::AudioSource& source = Source();
    source.setClip(&blip);
    source.play();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(backend->voicesInUse(), 0);

    engine::AudioSource& doomed = Source();
    doomed.setClip(&clip);
    doomed.play();
    EXPECT_EQ(backend->voicesInUse(), 1);
    doomed.gameObject().destroy();
    world.frame(1.f / 60.f);
    backend->pump();
    EXPECT_EQ(backend->voicesInUse(), 0);
}

}  // namespace
