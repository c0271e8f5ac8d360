// OpenAL audio back end: plays the engine's audio sources through the device's fixed voice pool.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_backend.hpp"
#include "engine/audio_stream.hpp"
#include "engine/handle.hpp"
#include "engine/sdl/openal_device.hpp"

namespace engine {
struct AudioClip;
}

namespace engine::sdl {

/// Maps each playing AudioSource to one OpenAL voice; a clip's samples become a buffer the first time it
/// plays (or at preload), after which the clip's own samples are no longer read. A clip with a stream and no
/// samples is streamed instead: its voice cycles a few blocks of kStreamBlock samples, refilled by pump(),
/// and gives them back when it stops. Play state stays with the source: when no voice is free, or the clip's
/// samples or stream are not there yet, the source still "plays" silently, and pump() starts it at its
/// playhead once they arrive.
class OpenAlBackend : public AudioBackend {
  public:
    /// Samples in one streamed block (a quarter of a second).
    static constexpr size_t kStreamBlock = 11025;

    OpenAlBackend() = default;
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    /// Opens the device. Without one it reports on stderr once and stays silent.
    bool open();
    /// True when sound can be heard.
    [[nodiscard]] bool audible() const { return device_.ready(); }
    /// True while a device that went away is being opened again.
    [[nodiscard]] bool reconnecting() const { return lost_; }

    void play(AudioSource& source) override;
    void stop(AudioSource& source) override;
    void update(AudioSource& source) override;

    /// Uploads a clip's samples now; true when the clip has a buffer (then its samples may be freed).
    bool preload(const AudioClip& clip);
    /// Once a frame: frees voices whose source has gone, starts sources whose samples have arrived and
    /// refills streaming voices. A device that went away is closed and the default device opened again,
    /// twice a second until one is there; then every source still playing sounds again from its playhead
    /// (the music where it was).
    void pump();
    /// Voices sounding now.
    [[nodiscard]] int voicesInUse() const;
    /// Voices streaming now (sounding or about to).
    [[nodiscard]] int voicesStreaming() const;

  private:
    struct Voice {
        const AudioSource* owner = nullptr;
        ObjectHandle object;  // tells when the owner's object has gone
        const AudioClip* clip = nullptr;
        bool waiting = false;  // the clip had no samples (or its stream was not ready) yet
        std::unique_ptr<AudioStream> stream;
        std::vector<float> block;  // the streamed block being gathered
        size_t blockFill = 0;
    };
    uint32_t bufferOf(const AudioClip* clip);
    int voiceOf(const AudioSource& source) const;
    int claimVoice(const AudioSource& source);
    bool start(int voice, const AudioClip* clip, const AudioSource& source, float offset);
    bool startStream(int voice, const AudioClip& clip, const AudioSource& source, float offset);
    void feed(int voice, const AudioSource& source);
    void release(int voice);
    void reconnect();

    OpenAlDevice device_;
    std::array<Voice, OpenAlDevice::kVoices> voices_{};
    bool lost_ = false;    // the device went away; sources keep their state while it is reopened
    bool outage_ = false;  // said so, and not yet said that sound is back
    std::chrono::steady_clock::time_point nextTry_{};
    std::chrono::steady_clock::time_point backSince_{};
};

}  // namespace engine::sdl
