// OpenAL back end on OpenAL Soft's null output: sources map to voices, late samples join at the source's
// clock, a full pool stays silent without harm, voices of vanished sources are freed, and streamed clips
// cycle a few blocks that a stop or a switch gives back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/audio_source.hpp"
#include "engine/audio_stream.hpp"
#include "engine/game_object.hpp"
#include "engine/heap_count.hpp"
#include "engine/sdl/openal_backend.hpp"
#include "engine/world.hpp"

namespace {

std::shared_ptr<const std::vector<float>> Tone(float seconds) {
    auto samples =
        std::make_shared<std::vector<float>>(static_cast<size_t>(seconds * engine::kAudioSampleRate));
    for (size_t i = 0; i < samples->size(); ++i) (*samples)[i] = (i / 50) % 2 ? 0.2f : -0.2f;
    return samples;
}

// Streams of a square tone that the test hands out as a renderer would: reads stop at `available`. A stream
// keeps its source alive, as the back end may hold a stream longer than the test holds the clip.
struct ToneSource : engine::AudioStreamSource, std::enable_shared_from_this<ToneSource> {
    struct Stream : engine::AudioStream {
        std::shared_ptr<ToneSource> source;
        size_t next;
        Stream(std::shared_ptr<ToneSource> s, size_t start) : source(std::move(s)), next(start) {
            ++source->alive;
        }
        ~Stream() override { --source->alive; }
        size_t read(float* out, size_t n) override {
            const size_t end = std::min({source->length, source->available, next + n});
            const size_t k = end > next ? end - next : 0;
            for (size_t i = 0; i < k; ++i) out[i] = (next + i) / 50 % 2 ? 0.2f : -0.2f;
            next += k;
            source->read += k;
            return k;
        }
        bool ended() const override { return next >= source->length; }
    };
    bool ready() const override { return isReady; }
    std::unique_ptr<engine::AudioStream> open(size_t start) override {
        if (!isReady) return nullptr;
        starts.push_back(start);
        return std::make_unique<Stream>(shared_from_this(), start);
    }

    bool isReady = true;
    size_t length = 2 * engine::kAudioSampleRate;
    size_t available = SIZE_MAX;
    size_t read = 0;  // samples read by all streams
    int alive = 0;    // streams alive
    std::vector<size_t> starts;
};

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
    engine::AudioClip Streamed(const std::shared_ptr<ToneSource>& tone) {
        engine::AudioClip c;
        c.name = "streamed";
        c.length = static_cast<float>(tone->length) / engine::kAudioSampleRate;
        c.stream = tone;
        return c;
    }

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

// A brick's sound plays many times a level; a voice that already holds the clip plays it again without a
// heap allocation (OpenAL Soft allocates when a buffer is attached to a voice).
TEST_F(OpenAlBackendTest, PlayingAClipAgainAllocatesNothing) {
    if (!engine::heapCounted()) GTEST_SKIP() << "this build does not count heap allocations";
    engine::AudioClip blip;
    blip.samples = Tone(0.02f);
    blip.length = 0.02f;
    engine::AudioSource& first = Source();
    engine::AudioSource& second = Source();
    first.setClip(&clip);
    second.setClip(&blip);
    // Both sound at once, and each source plays the other's clip now and then, as pooled sound sources do.
    const auto round = [&](int i) {
        first.setClip(i % 2 ? &clip : &blip);
        second.setClip(i % 2 ? &blip : &clip);
        first.play();
        second.play();
        first.stop();
        second.stop();
    };
    // OpenAL Soft fills its own pools of play requests the first times.
    for (int i = 0; i < 20; ++i) round(i);
    const uint64_t before = engine::heapAllocations();
    for (int i = 0; i < 500; ++i) round(i);
    EXPECT_EQ(engine::heapAllocations() - before, 0u);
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

constexpr size_t kBlock = engine::sdl::OpenAlBackend::kStreamBlock;

TEST_F(OpenAlBackendTest, AStreamedClipCyclesAFewBlocksAndAStopOrASwitchGivesThemBack) {
    auto tone = std::make_shared<ToneSource>();
    engine::AudioClip music = Streamed(tone);
    engine::AudioSource& source = Source();
    source.setClip(&music);
    source.play();
    EXPECT_EQ(backend->voicesInUse(), 1);
    EXPECT_EQ(backend->voicesStreaming(), 1);
    ASSERT_EQ(tone->starts, std::vector<size_t>{0});
    // A second of blocks is queued at once; more is read only as blocks are played.
    EXPECT_EQ(tone->read, engine::sdl::OpenAlDevice::kQueueBuffers * kBlock);
    backend->pump();
    EXPECT_EQ(tone->read, engine::sdl::OpenAlDevice::kQueueBuffers * kBlock);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    backend->pump();
    EXPECT_GT(tone->read, engine::sdl::OpenAlDevice::kQueueBuffers * kBlock);

    // The rotation's next track replaces the stream on the same voice.
    auto next = std::make_shared<ToneSource>();
    engine::AudioClip second = Streamed(next);
    source.setClip(&second);
    source.play();
    EXPECT_EQ(tone->alive, 0);
    EXPECT_EQ(next->alive, 1);
    EXPECT_EQ(backend->voicesStreaming(), 1);
    EXPECT_EQ(backend->voicesInUse(), 1);
    source.stop();
    EXPECT_EQ(next->alive, 0);
    EXPECT_EQ(backend->voicesStreaming(), 0);
    EXPECT_EQ(backend->voicesInUse(), 0);

    // A whole clip after a stream on the same voice plays as before.
    source.setClip(&clip);
    source.play();
    EXPECT_EQ(backend->voicesInUse(), 1);
    EXPECT_EQ(backend->voicesStreaming(), 0);
}

TEST_F(OpenAlBackendTest, AStreamThatRunsDryPlaysOnWhenSamplesCome) {
    auto tone = std::make_shared<ToneSource>();
    tone->available = kBlock;  // a renderer that has made one block so far
    engine::AudioClip music = Streamed(tone);
    engine::AudioSource& source = Source();
    source.setClip(&music);
    source.play();
    EXPECT_EQ(backend->voicesInUse(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(450));  // the quarter second block has played
    backend->pump();
    EXPECT_EQ(backend->voicesInUse(), 0);
    EXPECT_EQ(backend->voicesStreaming(), 1);  // still the source's, waiting for samples
    tone->available = SIZE_MAX;
    backend->pump();
    EXPECT_EQ(backend->voicesInUse(), 1);
    EXPECT_EQ(tone->starts.size(), 1u);  // the same stream goes on
}

TEST_F(OpenAlBackendTest, AStreamNotReadyYetStartsAtTheSourcesOwnClock) {
    auto tone = std::make_shared<ToneSource>();
    tone->isReady = false;
    engine::AudioClip music = Streamed(tone);
    engine::AudioSource& source = Source();
    source.setClip(&music);
    source.play();
    EXPECT_EQ(backend->voicesInUse(), 0);
    for (int i = 0; i < 30; ++i) world.frame(1.f / 60.f);  // half a second of the source's clock
    backend->pump();
    EXPECT_TRUE(tone->starts.empty());
    tone->isReady = true;
    backend->pump();
    ASSERT_EQ(tone->starts.size(), 1u);
    EXPECT_NEAR(static_cast<double>(tone->starts[0]), 0.5 * engine::kAudioSampleRate, 2.0);
    EXPECT_EQ(backend->voicesInUse(), 1);
}

// A sound server that stops or restarts takes the device with it. OpenAL Soft's wave output stands in: it
// writes to a disk that is full (its connection drops as soon as it mixes), and the device opened again
// writes to a file. The music sounds again from where its source's clock is. OpenAL Soft reads its
// configuration when it is loaded, so this runs in a process of its own, started by the test below.
TEST(OpenAlReconnectInChild, ADeviceThatGoesAwayIsOpenedAgainAndTheMusicGoesOnWhereItWas) {
    namespace fs = std::filesystem;
    const char* folder = std::getenv("ASTRO_RECONNECT_DIR");
    if (folder == nullptr) GTEST_SKIP() << "run by OpenAlReconnect.ThroughADeviceWhoseConnectionDrops";
    const fs::path dir = folder;
    const fs::path output = dir / "out.wav";
    engine::sdl::OpenAlBackend backend;
    ASSERT_TRUE(backend.open());
    // The next device opened writes where a player would hear it.
    fs::remove(output);
    std::ofstream(dir / "heard.wav").flush();
    fs::create_symlink(dir / "heard.wav", output);

    engine::World world;
    world.setAudioBackend(&backend);
    auto tone = std::make_shared<ToneSource>();
    tone->length = 10 * engine::kAudioSampleRate;
    engine::AudioClip music;
    music.name = "music";
    music.length = 10.f;
    music.stream = tone;
    engine::AudioSource& source = world.createObject("Music").addComponent<engine::AudioSource>();
    source.setClip(&music);
    source.play();
    ASSERT_EQ(tone->starts.size(), 1u);
    // A second of music on the source's clock before the drop is seen.
    for (int i = 0; i < 60; ++i) world.frame(1.f / 60.f);
    for (int i = 0; i < 200 && tone->starts.size() < 2; ++i) {
        world.frame(1.f / 60.f);
        backend.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(tone->starts.size(), 2u) << "the device never dropped, or never came back";
    EXPECT_FALSE(backend.reconnecting());
    EXPECT_EQ(backend.voicesInUse(), 1);
    // Opened again at the source's playhead, not from the top.
    EXPECT_GT(source.playhead(), 0.9f);
    EXPECT_NEAR(static_cast<double>(tone->starts.back()),
                static_cast<double>(source.playhead()) * engine::kAudioSampleRate,
                0.05 * engine::kAudioSampleRate);
    // And it is heard: the new device writes samples.
    for (int i = 0; i < 50 && fs::file_size(dir / "heard.wav") <= 44; ++i) {
        backend.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GT(fs::file_size(dir / "heard.wav"), 44u);
    world.setAudioBackend(nullptr);
}

TEST(OpenAlReconnect, ThroughADeviceWhoseConnectionDrops) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("astro_reconnect_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::create_symlink("/dev/full", dir / "out.wav");
    std::ofstream(dir / "alsoft.conf")
        << "[general]\ndrivers=wave\n[wave]\nfile=" << (dir / "out.wav").string() << "\n";
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const std::string command = "env -u ALSOFT_DRIVERS ALSOFT_CONF=" + (dir / "alsoft.conf").string() +
                                " ASTRO_RECONNECT_DIR=" + dir.string() + " " + self.string() +
                                " --gtest_filter=OpenAlReconnectInChild.* > " + (dir / "log").string() +
                                " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "log");
    std::stringstream output;
    output << in.rdbuf();
    fs::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output.str();
    EXPECT_NE(output.str().find("[  PASSED  ] 1 test"), std::string::npos) << output.str();
    // One line when it goes, one when it is back.
    EXPECT_NE(output.str().find("astrobrick: the sound device went away; opening it again\n"),
              std::string::npos);
}

TEST_F(OpenAlBackendTest, ALoopingStreamStartsAgainFromTheTopWithoutAGap) {
    auto tone = std::make_shared<ToneSource>();
    tone->length = 2 * kBlock + 100;
    engine::AudioClip music = Streamed(tone);
    engine::AudioSource& source = Source();
    source.setClip(&music);
    source.setLoop(true);
    source.play();
    // The end of the clip and the top of the next round share a block.
    EXPECT_EQ(tone->starts, (std::vector<size_t>{0, 0}));
    EXPECT_EQ(tone->alive, 1);
    EXPECT_EQ(tone->read, engine::sdl::OpenAlDevice::kQueueBuffers * kBlock);
    source.setLoop(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    backend->pump();
    EXPECT_EQ(backend->voicesStreaming(), 1);
}

}  // namespace
