// OpenAL audio back end: plays the engine's audio sources through the device's fixed voice pool.
#pragma once

#include <array>
#include <string>

#include "engine/audio_backend.hpp"
#include "engine/handle.hpp"
#include "engine/sdl/openal_device.hpp"

namespace engine {
struct AudioClip;
}

namespace engine::sdl {

/// Maps each playing AudioSource to one OpenAL voice; a clip's samples become a buffer the first time it
/// plays (or at preload), after which the clip's own samples are no longer read. Play state stays with the
/// source: when no voice is free, or the clip's samples are not there yet, the source still "plays" silently,
/// and pump() starts it at its playhead once samples arrive.
class OpenAlBackend : public AudioBackend {
  public:
    OpenAlBackend() = default;

    /// Opens the device. Without one it reports on stderr once and stays silent.
    bool open();
    /// True when sound can be heard.
    [[nodiscard]] bool audible() const { return device_.ready(); }

    void play(AudioSource& source) override;
    void stop(AudioSource& source) override;
    void update(AudioSource& source) override;

    /// Uploads a clip's samples now; true when the clip has a buffer (then its samples may be freed).
    bool preload(const AudioClip& clip);
    /// Once a frame: frees voices whose source has gone and starts sources whose samples have arrived.
    void pump();
    /// Voices sounding now.
    [[nodiscard]] int voicesInUse() const;

  private:
    struct Voice {
        const AudioSource* owner = nullptr;
        ObjectHandle object;  // tells when the owner's object has gone
        const AudioClip* clip = nullptr;
        bool waiting = false;  // the clip had no samples yet
    };
    uint32_t bufferOf(const AudioClip* clip);
    int voiceOf(const AudioSource& source) const;
    int claimVoice(const AudioSource& source);
    bool start(int voice, const AudioSource& source, float offset);

    OpenAlDevice device_;
    std::array<Voice, OpenAlDevice::kVoices> voices_{};
};

}  // namespace engine::sdl
