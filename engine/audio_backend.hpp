// AudioBackend: what a sound device must offer; without one the world is silent but keeps time.
#pragma once

namespace engine {

class AudioSource;

/// Implemented by the real back end. Play state and timing stay with AudioSource (the same in headless runs
/// and with a device); the back end only makes the sound.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// The source started its clip from the beginning.
    virtual void play(AudioSource& source) = 0;
    /// The source stopped (by request, at the clip's end, on deactivation or destruction).
    virtual void stop(AudioSource& source) = 0;
    /// Volume, pitch or loop of a playing source changed.
    virtual void update(AudioSource& source) = 0;
};

}  // namespace engine
